#!/bin/bash
# A document with topics opens with its index when asked (and shows its
# caret lines as text); a choice goes to the topic's own line, ALT-I shows
# the index again, and a linked file opens another document by the name as
# written.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
{
    echo 'opening text'
    echo '^zulu'
    echo 'zulu section'
    seq -f 'filler %g' 1 40
    echo '^alpha'
    echo 'alpha section'
    seq -f 'filler %g' 41 80
    echo '^other file@other.txt'
} > "$E2E_DIR/doc.txt"
printf 'the other document\n' > "$E2E_DIR/other.txt"

e2e_start --index doc.txt
e2e_wait_for "DOCUMENT INDEX"
e2e_expect_row 2 "^zulu"
e2e_wait_for "SELECT TOPIC USING CURSOR KEYS"
e2e_expect_row 17 "│ALPHA"
e2e_keys Down Down
e2e_keys Enter
e2e_wait_gone "DOCUMENT INDEX"
e2e_expect_row 1 "^zulu"
e2e_expect_row 2 "zulu section"

e2e_keys M-i
e2e_wait_for "DOCUMENT INDEX"
e2e_keys Escape
e2e_wait_gone "DOCUMENT INDEX"
e2e_expect_row 1 "^zulu"

e2e_keys M-i
e2e_wait_for "DOCUMENT INDEX"
e2e_keys o Enter
e2e_expect_row 1 "the other document"
e2e_expect_row_holds 0 "FILE=other.txt"
e2e_keys Escape
e2e_wait_exit 0
e2e_pass
