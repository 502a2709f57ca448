# Resizing the terminal: smaller shows the part that fits and a notice on
# the last row, never anything outside; growing back redraws every cell;
# a larger terminal shows the screen at its top-left.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

for n in $(seq 1 40); do printf 'line %02d %s\n' "$n" "$(printf 'x%.0s' $(seq 60))"; done \
    > "$E2E_DIR/doc.txt"

e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
full_screen=$(e2e_screen)

e2e_resize 60 20
e2e_wait_row 19 "Korvane needs a terminal of 80x25 (this one is 60x20)"
e2e_expect_row 0 "L#1 "
e2e_expect_row 18 "line 18 xxxx"
[[ $(e2e_row 18) == "line 18 $(printf 'x%.0s' $(seq 52))" ]] ||
    e2e_fail "row 18 is not the first 60 columns: $(e2e_row 18)"

# Keys work while small; the screen keeps up.
e2e_keys Down
e2e_wait_row 0 "L#2 "
e2e_keys Up
e2e_wait_row 0 "L#1 "

e2e_resize 80 25
e2e_wait_row 24 "F1=HELP"
[[ $(e2e_screen) == "$full_screen" ]] || {
    diff <(echo "$full_screen") <(e2e_screen) >&2
    e2e_fail "the screen after growing back differs from before"
}

# Larger: the 80x25 screen at the top-left, blank beyond it.
e2e_resize 100 30
e2e_wait_for "F1=HELP"
e2e_expect_row 24 "F1=HELP"
e2e_expect_row 0 "L#1 "
[[ $(e2e_row 26) =~ ^\ *$ ]] || e2e_fail "row 26 is not blank: $(e2e_row 26)"
[[ $(e2e_screen | cut -c81- | tr -d ' \n') == "" ]] || e2e_fail "text right of column 80"

e2e_quit
e2e_pass
