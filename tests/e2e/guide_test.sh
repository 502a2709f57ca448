#!/bin/bash
# The bundled guide opens with its index when asked (as make run asks), and
# its KEYS REFERENCE topic opens the keys reference, which lies beside it
# (not in the current directory), and whose own index leads back to the
# guide.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
cp -r "$(dirname "$0")/../../docs" "$E2E_DIR/docs"
# Wide enough for the whole path on the status line.
E2E_COLS=120

e2e_start --index "$E2E_DIR/docs/guide.txt"
e2e_wait_for "DOCUMENT INDEX"
e2e_wait_for "EDITING IN A PROMPT"
e2e_keys s Enter
e2e_wait_gone "DOCUMENT INDEX"
e2e_expect_row 1 "^SEARCHING"
e2e_keys M-i
e2e_wait_for "DOCUMENT INDEX"
e2e_keys k Down Enter
e2e_wait_for "KORVANE KEYS REFERENCE"
e2e_expect_row_holds 0 "docs/keys.txt"
e2e_keys M-i
e2e_wait_for "DOCUMENT INDEX"
e2e_keys b Enter
e2e_wait_for "THE KORVANE USER'S GUIDE"
e2e_expect_row_holds 0 "docs/guide.txt"
e2e_keys Escape
e2e_wait_exit 0
e2e_pass
