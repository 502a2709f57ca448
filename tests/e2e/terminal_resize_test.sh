# Resizing the terminal under the classic presentation, whose screen is the
# PC's 80x25 whatever the terminal's size: smaller shows the part that fits
# and a notice on the last row, never anything outside; growing back redraws
# every cell; a larger terminal shows the screen at its top-left. Tiny sizes
# and storms of resizes, also with a pop-up open and while a shell runs,
# leave the screen whole once the terminal is large again.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

for n in $(seq 1 40); do printf 'line %02d %s\n' "$n" "$(printf 'x%.0s' $(seq 60))"; done \
    > "$E2E_DIR/doc.txt"

# The screen after growing back is the one from before the resizes.
expect_screen_back() {
    e2e_expect_row 24 "F1=HELP"
    e2e_wait_until "the screen differs from before the resizes" \
        test "$(e2e_screen)" == "$1"
}

e2e_start --classic "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
full_screen=$(e2e_screen)

e2e_resize 60 20
e2e_expect_row 19 "Korvane needs a terminal of 80x25 (this one is 60x20)"
e2e_expect_row 0 "L#1 "
e2e_expect_row_is 18 "line 18 $(printf 'x%.0s' $(seq 52))"

# Keys work while small; the screen keeps up.
e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_keys Up
e2e_expect_row 0 "L#1 "

e2e_resize 80 25
expect_screen_back "$full_screen"

# Larger: the 80x25 screen at the top-left, blank beyond it.
e2e_resize 100 30
e2e_expect_row 24 "F1=HELP"
e2e_expect_row 0 "L#1 "
e2e_wait_until "row 26 is not blank" e2e_row_blank 26
blank_right_of_80() { [[ $(e2e_screen | cut -c81- | tr -d ' \n') == "" ]]; }
e2e_wait_until "text right of column 80" blank_right_of_80
e2e_resize 80 25
expect_screen_back "$full_screen"

# Tiny sizes, a storm of resizes, and back.
for size in "10 3" "1 1" "2 1" "80 1" "1 25" "79 24"; do e2e_resize $size; done
e2e_resize 10 3
e2e_expect_row 2 "Korvane ne"
# A storm: the sizes follow each other without waiting for the terminal.
for n in $(seq 1 30); do e2e_tmux resize-window -t e2e -x $((20 + n)) -y $((5 + n % 20)); done
e2e_resize 80 25
expect_screen_back "$full_screen"
e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_keys Up
e2e_expect_row 0 "L#1 "

# A pop-up open while the terminal shrinks and grows: it is still open,
# and closing it brings the viewer's screen back.
e2e_keys F1
e2e_wait_for "RUMBO HELP WINDOW"
# The window's last row, so that the screen kept is the whole window.
e2e_wait_for "PRESS ANY KEY TO CONTINUE"
help_screen=$(e2e_screen)
e2e_resize 10 3
e2e_expect_row 2 "Korvane ne"
e2e_resize 80 25
expect_screen_back "$help_screen"
e2e_keys Escape
e2e_wait_gone "RUMBO HELP WINDOW"
expect_screen_back "$full_screen"
e2e_quit
e2e_stop

# The terminal resized under the shell: when the shell ends the viewer is
# drawn at the new size, and whole once the terminal is large again.
E2E_ENV=(SHELL=/bin/sh PS1='child$ ')
e2e_start --classic "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
full_screen=$(e2e_screen)
e2e_keys F10
e2e_wait_for 'child$'
e2e_resize 60 20
e2e_type exit
e2e_keys Enter
e2e_expect_row 19 "Korvane needs a terminal of 80x25 (this one is 60x20)"
e2e_resize 80 25
expect_screen_back "$full_screen"
e2e_quit
e2e_pass
