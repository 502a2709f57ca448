#!/bin/bash
# Started without a file name: the splash screen asks for one, and the file
# typed there is viewed.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
printf 'first line\nsecond line\n' > "$E2E_DIR/typed.txt"
# e2e_start hands korvane an empty argument when given none; this starts it
# with no argument at all.
printf '#!/bin/sh\nexec %q\n' "$E2E_KORVANE" > "$E2E_DIR/korvane-without-arguments"
chmod +x "$E2E_DIR/korvane-without-arguments"
E2E_KORVANE=$E2E_DIR/korvane-without-arguments

e2e_start
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_wait_for "KORVANE VERSION 1.0"
e2e_wait_for "DUNMARSH"
e2e_type "typed.txt"
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_expect_row 1 "first line"
e2e_expect_row_holds 0 "FILE=typed.txt"
e2e_keys Escape
e2e_wait_exit 0
e2e_pass
