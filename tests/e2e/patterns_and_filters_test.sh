#!/bin/bash
# Regular expressions and the filter view on a real terminal, over a log of
# 1,000,000 lines: /err.*timeout found as it is typed, ESC back to the
# start, Enter keeping it marked and n going on; &ERROR showing only those
# lines with their own numbers, & alone the whole log again on the line that
# was current; --classic without either, F3 its case-blind literal search.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# A timeout every 100,000 lines in small letters, an ERROR every 1,000.
awk 'BEGIN {
    for (n = 1; n <= 1000000; n++) {
        if (n % 100000 == 0) print n " error: read timeout after 30 s"
        else if (n % 1000 == 500) print n " ERROR disk full"
        else print n " INFO request ok"
    }
}' > "$E2E_DIR/big.log"

e2e_start big.log
e2e_wait_for "F1=HELP"
e2e_keys /
e2e_wait_for "[SEARCH FORWARD]"
e2e_type "err.*timeout"
e2e_expect_row 1 "100000 error: read timeout"
e2e_keys Escape
e2e_wait_gone "[SEARCH FORWARD]"
e2e_expect_row 1 "1 INFO request ok"

e2e_keys /
e2e_wait_for "[SEARCH FORWARD]"
e2e_type "err.*timeout"
e2e_keys Enter
e2e_wait_gone "[SEARCH FORWARD]"
e2e_expect_row 1 "100000 error: read timeout"
# The match in the found text's look: black on yellow, from its first letter.
e2e_expect_row_ansi_holds 1 '\e[43merror: read timeout'
e2e_keys n
e2e_expect_row 1 "200000 error: read timeout"
e2e_expect_row 0 "L#200000 "

e2e_keys '&'
e2e_wait_for "[SHOW ONLY MATCHING LINES]"
e2e_keys C-End
e2e_type "ERROR"
e2e_keys Enter
e2e_wait_gone "[SHOW ONLY MATCHING LINES]"
# Line 200000 is not shown: the next one that is becomes current.
e2e_expect_row 0 "L#200500 C#0   #REC=1000 "
e2e_expect_row_holds 0 "FILTERED"
e2e_expect_row 1 "200500 ERROR disk full"
e2e_expect_row 2 "201500 ERROR disk full"
e2e_keys End
e2e_expect_row 23 "999500 ERROR disk full"

e2e_keys Home Down Down
e2e_expect_row 0 "L#2500 "
e2e_keys '&'
e2e_wait_for "[SHOW ONLY MATCHING LINES]"
e2e_keys C-End Enter
e2e_wait_gone "[SHOW ONLY MATCHING LINES]"
e2e_expect_row 0 "L#2500   C#0   #REC=1000000 "
e2e_wait_gone "FILTERED"
e2e_expect_row 1 "2500 ERROR disk full"
e2e_expect_row 2 "2501 INFO request ok"
e2e_quit
e2e_stop

# --classic: / and & are no commands; F3 finds the text whatever its case.
e2e_start --classic big.log
e2e_wait_for "F1=HELP"
e2e_keys / '&' Down
e2e_expect_row 0 "L#2 "
e2e_keys F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_type "error"
e2e_keys Enter
e2e_wait_gone "ENTER STRING TO SEARCH FOR"
e2e_expect_row 1 "500 ERROR disk full"
e2e_quit
e2e_pass
