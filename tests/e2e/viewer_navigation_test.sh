#!/bin/bash
# The viewer on a real terminal: the first screen of a document of a few
# hundred lines, then Down, PgDn, End, Right, tagging with ALT-T and Down,
# and ESC (the shell's screen back), each checked against the screen and
# the bar's look in the terminal's colours.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

for n in $(seq 1 300); do printf 'line %d of the document\n' "$n"; done > "$E2E_DIR/doc.txt"

readonly BAR='\e[7m'           # reverse video
readonly TEXT=''               # the terminal's own colours
readonly TAGGED='\e[30m\e[46m' # black on cyan

E2E_BEFORE=$'the shell before korvane\n'
e2e_start doc.txt
e2e_wait_for "F1=HELP"
e2e_expect_row 0 "L#1      C#0   #REC=300  FILE="
e2e_expect_row 1 "line 1 of the document"
e2e_expect_row 23 "line 23 of the document"
e2e_expect_row 24 "F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=SHELL ALT-I=INDEX"
e2e_expect_row_holds 0 "FILE=doc.txt"
e2e_expect_row_colour 1 "$BAR"
e2e_expect_row_colour 2 "$TEXT"

e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_expect_row_colour 1 "$TEXT"
e2e_expect_row_colour 2 "$BAR"

e2e_keys NPage
e2e_expect_row 1 "line 23 of the document"
e2e_expect_row 0 "L#23 "
e2e_expect_row 23 "line 45 of the document"
e2e_expect_row_colour 1 "$BAR"

e2e_keys End
e2e_expect_row 1 "line 278 of the document"
e2e_expect_row 23 "line 300 of the document"
e2e_expect_row 0 "L#278 "

# Shifted, each row's text left of the screen is marked at its edge.
e2e_keys Right
e2e_expect_row 1 "<78 of the document"
e2e_expect_row 23 "<00 of the document"

e2e_keys Left M-t Down Down
e2e_expect_row 0 "L#280 "
e2e_expect_row_holds 0 TAG
e2e_expect_row 1 "line 278 of the document"
e2e_expect_row_colour 1 "$TAGGED"
e2e_expect_row_colour 2 "$TAGGED"
e2e_expect_row_colour 3 "$TAGGED"
e2e_expect_row_colour 4 "$TEXT"

e2e_keys Escape
e2e_wait_exit 0
e2e_expect_tty_restored
e2e_expect_row 0 "the shell before korvane"
e2e_screen | grep -qF "line 278" && e2e_fail "the viewer's screen stayed after exit"
e2e_pass
