# The modern presentation takes the terminal's size: 80x24 shows 22 text
# rows and the key bar on its last row, and the bar reaches every text row;
# 132x43 shows 41 text rows across 132 columns; a resize keeps the current
# line current and on the screen, also with the help window open; 60x15
# has every screen fitted to it; a terminal below the smallest screen, 40x10,
# shows the part that fits and the notice. The
# classic presentation keeps the PC's 80x25 at the top-left of a larger
# terminal.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

KEY_BAR="F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=SHELL ALT-I=INDEX"
CLASSIC_KEY_BAR="F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=GOTO-DOS ALT-I=INDEX"
BAR='\e[7m'
TEXT=''
for n in $(seq 1 200); do printf 'line %03d %s|\n' "$n" "$(printf 'x%.0s' $(seq 140))"; done \
    > "$E2E_DIR/doc.txt"
# The first columns of a line, as the PC cut it; as the modern
# presentation cuts it, the last of them the marker of the line going on.
first_columns() { printf 'line %03d %s' "$1" "$(printf 'x%.0s' $(seq $(($2 - 9))))"; }
cut_row() { printf '%s>' "$(first_columns "$1" $(($2 - 1)))"; }

# 80x24: rows 1 to 22 hold the text, row 23 the key bar.
E2E_COLS=80 E2E_ROWS=24
e2e_start "$E2E_DIR/doc.txt"
e2e_expect_row 23 "$KEY_BAR"
e2e_expect_row 22 "line 022 "
e2e_expect_row 0 "L#1 "
# Down 21 times brings the bar to the last text row, without a scroll.
e2e_keys $(printf 'Down %.0s' $(seq 21))
e2e_expect_row 0 "L#22 "
e2e_expect_row_colour 22 "$BAR"
e2e_expect_row 1 "line 001 "
# Then the text scrolls under it.
e2e_keys Down
e2e_expect_row 0 "L#23 "
e2e_expect_row 22 "line 023 "
e2e_expect_row_colour 22 "$BAR"
e2e_expect_row 1 "line 002 "
e2e_expect_row 23 "$KEY_BAR"
# A page is 21 lines: the last line of the window heads the next.
e2e_keys PPage Home NPage
e2e_expect_row 1 "line 022 "
e2e_quit
e2e_stop

# 132x43: 41 text rows of 132 columns.
E2E_COLS=132 E2E_ROWS=43
e2e_start "$E2E_DIR/doc.txt"
e2e_expect_row 42 "$KEY_BAR"
e2e_expect_row_is 1 "$(cut_row 1 132)"
e2e_expect_row_is 41 "$(cut_row 41 132)"
e2e_expect_row_holds 0 "#REC=200  FILE="
e2e_quit
e2e_stop

# A resize from 80x25 to 120x40 and back keeps the current line.
E2E_COLS=80 E2E_ROWS=25
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "$KEY_BAR"
e2e_keys $(printf 'Down %.0s' $(seq 30))
e2e_expect_row 0 "L#31 "
e2e_expect_row 23 "line 031 "
e2e_resize 120 40
e2e_expect_row 39 "$KEY_BAR"
e2e_expect_row 0 "L#31 "
e2e_expect_row 23 "line 031 "
e2e_expect_row_colour 23 "$BAR"
e2e_expect_row_is 38 "$(cut_row 46 120)"
e2e_resize 80 25
e2e_expect_row 24 "$KEY_BAR"
e2e_expect_row 0 "L#31 "
e2e_expect_row 23 "line 031 "
e2e_expect_row_colour 23 "$BAR"
# Smaller than its row: the bar stays on the last text row.
e2e_resize 80 20
e2e_expect_row 19 "$KEY_BAR"
e2e_expect_row 18 "line 031 "
e2e_expect_row_colour 18 "$BAR"
e2e_expect_row 0 "L#31 "

# The help window stays open through a resize, drawn again over the new
# screen; any key then closes it onto that screen.
e2e_keys F1
e2e_wait_for "KORVANE HELP WINDOW"
e2e_resize 100 30
e2e_expect_row 29 "$KEY_BAR"
e2e_expect_row 0 "╒══════════════════[KORVANE HELP WINDOW]"
e2e_expect_row 25 "line 038 "
e2e_keys Up
e2e_wait_gone "KORVANE HELP WINDOW"
e2e_expect_row 0 "L#31 "
e2e_expect_row_colour 18 "$BAR"

# Below the smallest screen, 40x10: the part that fits, and the notice.
e2e_resize 39 9
e2e_expect_row 8 "Korvane needs 40x10"
e2e_expect_row 0 "L#31 "
# The bar came to the 40x10 screen's last text row, and stays on it.
e2e_resize 80 25
e2e_expect_row 24 "$KEY_BAR"
e2e_expect_row 8 "line 031 "
e2e_expect_row_colour 8 "$BAR"
e2e_expect_row_colour 9 "$TEXT"
e2e_quit
e2e_stop

# 60x15 is a screen of its own: 13 text rows, the key bar's labels
# shortened to fit, the help window paged through its keys, a prompt as
# wide as the pane.
E2E_COLS=60 E2E_ROWS=15
e2e_start "$E2E_DIR/doc.txt"
e2e_expect_row 14 "F1=HELP F2=NEW-FILE F3=FIND F4=AGAIN F10=SHELL ALT-I=INDEX"
e2e_expect_row 0 "L#1      C#0   #REC=200  FILE="
e2e_expect_row 13 "line 013 "
e2e_keys $(printf 'Down %.0s' $(seq 13))
e2e_expect_row 0 "L#14 "
e2e_expect_row 13 "line 014 "
e2e_expect_row_colour 13 "$BAR"
e2e_keys F1
e2e_wait_for "KORVANE HELP WINDOW"
e2e_expect_row 1 "│ESC      =  EXIT"
e2e_keys NPage
e2e_wait_for "ALT-I    = SHOW INDEX"
e2e_keys Escape
e2e_wait_gone "KORVANE HELP WINDOW"
e2e_expect_row 13 "line 014 "
e2e_keys F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_type "line 150"
e2e_expect_row 2 "│line 150                                                  │"
e2e_keys Enter
e2e_expect_row 1 "line 150 "
e2e_quit
e2e_stop

# --classic at 120x40: the PC's 80x25 at the top-left, blank around it.
E2E_COLS=120 E2E_ROWS=40
e2e_start --classic "$E2E_DIR/doc.txt"
e2e_expect_row 24 "$CLASSIC_KEY_BAR"
e2e_expect_row_is 23 "$(first_columns 23 80)"
e2e_wait_until "row 25 is not blank" e2e_row_blank 25
blank_right_of_80() { [[ $(e2e_screen | cut -c81- | tr -d ' \n') == "" ]]; }
e2e_wait_until "text right of column 80" blank_right_of_80
# And it stays so when the terminal is resized.
e2e_resize 132 43
e2e_expect_row 24 "$CLASSIC_KEY_BAR"
e2e_wait_until "row 30 is not blank" e2e_row_blank 30
e2e_resize 120 40
e2e_quit
e2e_pass
