#!/bin/bash
# F3 finds a text ignoring case, F4 goes on from the next line, a missing
# text is reported and a key closes the message; X'hhhh' matches bytes.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
{
    seq -f 'hay %g' 1 30
    echo 'a NEEDLE here'
    seq -f 'hay %g' 31 60
    echo 'another needle'
    echo 'last line'
} > "$E2E_DIR/doc.txt"

e2e_start doc.txt
e2e_wait_for "F1=HELP"
e2e_keys F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_type "needle"
e2e_keys Enter
e2e_expect_row 1 "a NEEDLE here"
e2e_keys F4
e2e_expect_row 1 "another needle"
e2e_keys F4
e2e_wait_for "String not found"
e2e_keys x
e2e_wait_gone "String not found"
e2e_expect_row 1 "another needle"

# Exact bytes: the lower-case needle only
e2e_keys Home F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_keys C-End
e2e_type "X'6E6565646C65'"
e2e_keys Enter
e2e_expect_row 1 "another needle"

e2e_keys Home F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_keys C-End
e2e_type "zebra"
e2e_keys Enter
e2e_wait_gone "ENTER STRING TO SEARCH FOR"
e2e_wait_for "String not found"
e2e_keys x
e2e_wait_gone "String not found"
e2e_expect_row 1 "hay 1"
e2e_keys Escape
e2e_wait_exit 0
e2e_pass
