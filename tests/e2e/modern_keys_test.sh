# The keys that the modern presentation adds, on a real terminal: ALT-L 50%
# on a file of 10,000 lines, ? and N upward with the found text in its own
# colour, the pager keys, q quitting with code 0 and the terminal restored; the mouse with --mouse (reported only while korvane
# holds the terminal, the wheel and a click); --classic ignoring every new
# key and the mouse.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

seq -f 'line %05g' 1 10000 > "$E2E_DIR/doc.txt"
NEW_KEYS=(q / '?' n N Space b g G j k M-l S-F3 S-F4)
mouse_flags() { e2e_tmux display-message -p -t e2e '#{mouse_standard_flag}#{mouse_sgr_flag}'; }
mouse_flags_are() { [[ $(mouse_flags) == "$1" ]]; }
# An SGR mouse report as the terminal sends it: button, column and row from 1.
mouse() { e2e_tmux send-keys -t e2e -l -- $'\e'"[<$1;$2;$3M"; }
# Row 1, the bar's, shows this text as the match the search found: black on
# yellow, bold and underlined; or as another match, black on yellow.
FOUND='\e[0;1;4m\e[30m\e[43m'
MATCH='\e[30m\e[43m'
found_text_is() { [[ $(e2e_row_ansi 1) == *"$FOUND$1"* ]]; }
match_is() { [[ $(e2e_row_ansi 1) == *"$MATCH$1"* ]]; }

# ALT-L: 50% is line 5000, on row 1 with the bar.
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
mouse_flags_are 00 || e2e_fail "the mouse is reported without --mouse"
e2e_keys M-l
e2e_wait_for "ENTER LINE NUMBER OR PERCENT"
e2e_type "50%"
e2e_keys Enter
e2e_expect_row 1 "line 05000"
e2e_expect_row 0 "L#5000 "
# ? searches upwards, n repeats it upwards, N the other way.
e2e_keys '?'
e2e_wait_for "SEARCH BACKWARD"
e2e_type "999"
e2e_keys Enter
e2e_expect_row 1 "line 04999"
e2e_wait_until "the found text is never marked" found_text_is 999
e2e_keys n
e2e_expect_row 1 "line 03999"
e2e_keys N
e2e_expect_row 1 "line 04999"
# After / (downward, from the current line on) N goes upward.
e2e_keys /
e2e_wait_for "SEARCH FORWARD"
e2e_keys Enter
e2e_expect_row 0 "L#4999 "
e2e_keys N
e2e_expect_row 1 "line 03999"
e2e_wait_until "the found text is never marked" found_text_is 999
e2e_keys n
e2e_expect_row 1 "line 04999"
# Down moves the bar off it: the found one's mark goes, the match's stays.
e2e_keys Down
e2e_expect_row 0 "L#5000 "
e2e_wait_until "the found one's mark stays after a move" eval '! found_text_is 999'
e2e_wait_until "the match is no longer marked" match_is 999
e2e_keys M-l
e2e_wait_for "ENTER LINE NUMBER OR PERCENT"
e2e_type "123"
e2e_keys Enter
e2e_expect_row 1 "line 00123"
# The pager keys: space a page on, b back, G to the end, g to the top, j and k.
e2e_keys Space
e2e_expect_row 1 "line 00145"
e2e_keys b
e2e_expect_row 1 "line 00123"
e2e_keys G
e2e_expect_row 1 "line 09978"
e2e_keys g j j k
e2e_expect_row 0 "L#2 "
e2e_keys q
e2e_wait_exit 0
e2e_expect_tty_restored
e2e_stop

# --mouse: reported while korvane holds the terminal, not while a child runs
# nor after exit; the wheel moves the bar three lines, a click puts it on
# the row clicked.
E2E_ENV=(SHELL=/bin/sh PS1='child$ ')
e2e_start --mouse "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_wait_until "the mouse is never reported" mouse_flags_are 11
mouse 65 10 10
mouse 65 10 10
e2e_expect_row 0 "L#7 "
mouse 64 10 10
e2e_expect_row 0 "L#4 "
# Row 12 of the terminal, counted from 1, is text row 11.
mouse 0 20 12
e2e_expect_row 0 "L#11 "
e2e_keys F10
e2e_wait_for 'child$'
mouse_flags_are 00 || e2e_fail "the mouse is still reported while the shell runs"
e2e_type exit
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_wait_until "the mouse is not reported again" mouse_flags_are 11
e2e_quit
e2e_wait_until "the mouse is still reported after exit" mouse_flags_are 00
e2e_stop

# --classic: none of the new keys does anything, nor the mouse.
E2E_ENV=()
e2e_start --classic --mouse "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys Down Down
e2e_expect_row 0 "L#3 "
mouse_flags_are 00 || e2e_fail "the classic presentation asks for the mouse"
e2e_keys "${NEW_KEYS[@]}"
mouse 65 10 10
mouse 0 20 12
# A key after them all shows that they were read.
e2e_keys Down
e2e_expect_row 0 "L#4 "
e2e_expect_row 1 "line 00001"
e2e_quit
e2e_pass
