#!/bin/bash
# F1 shows the help window over the viewer; any key closes it and the
# viewer's screen is back.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
seq -f 'line %g' 1 40 > "$E2E_DIR/doc.txt"

e2e_start doc.txt
e2e_wait_for "F1=HELP"
e2e_keys F1
e2e_wait_for "KORVANE HELP WINDOW"
e2e_wait_for "PRESS ANY KEY TO CONTINUE"
e2e_wait_for "ALT-I    = SHOW INDEX"
e2e_wait_for "CUR-LEFT  = SCROLL LEFT"
e2e_keys x
e2e_wait_gone "KORVANE HELP WINDOW"
e2e_expect_row 0 "L#1"
e2e_expect_row 1 "line 1"
e2e_expect_row 5 "line 5"
e2e_keys Escape
e2e_wait_exit 0
e2e_pass
