# The viewer's colours on terminals with 256, 8 and no colours: the
# terminal's own colours with reverse video for the status line, the bar and
# the key bar; in the PC's palette (KORVANE_THEME=pc) the PC colours in ANSI
# order, bright ones as colours 8-15 or bold; and on a terminal without
# colour the monochrome adapter's presentation; a document's 256 colours and
# RGB as such where the terminal has them.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'first line\nsecond line\n' > "$E2E_DIR/doc.txt"

# Starts korvane on TERM and checks the ANSI codes that open rows 0 (the
# status line), 1 (the bar), 2 (text) and 24 (the key bar).
check_colours() {
    local term=$1 status=$2 bar=$3 text=$4 key_bar=$5
    E2E_TERM=$term
    e2e_start "$E2E_DIR/doc.txt"
    e2e_wait_for "F1=HELP"
    local row expected
    for row in 0 1 2 24; do
        case $row in
            0) expected=$status ;;
            1) expected=$bar ;;
            2) expected=$text ;;
            24) expected=$key_bar ;;
        esac
        e2e_expect_row_colour "$row" "$expected"
    done
    e2e_quit
    e2e_stop
}

# The terminal's colours: the text in none of its own, the rest reversed.
check_colours xterm-256color '\e[7m' '\e[7m' '' '\e[7m'
check_colours screen '\e[7m' '\e[7m' '' '\e[7m'
# The PC's palette. 256 colours: black on green, bright white on red,
# bright white on blue.
E2E_ENV=(KORVANE_THEME=pc)
check_colours xterm-256color '\e[30m\e[42m' '\e[97m\e[41m' '\e[97m\e[44m' '\e[30m\e[42m'
# 8 colours: the bright foregrounds as bold.
check_colours screen '\e[30m\e[42m' '\e[1m\e[37m\e[41m' '\e[1m\e[37m\e[44m' '\e[30m\e[42m'
E2E_ENV=()
# No colour: the monochrome set (intense status line, bar and key bar,
# normal text), as on the monochrome adapter.
check_colours vt100 '\e[1m' '\e[1m' '' '\e[1m'
check_colours xterm-mono '\e[1m' '\e[1m' '' '\e[1m'
# NO_COLOR asks a colour terminal for the monochrome screen.
E2E_ENV=(NO_COLOR=1)
check_colours xterm-256color '\e[1m' '\e[1m' '' '\e[1m'
E2E_ENV=()

# A document's colours of 256 and of red, green and blue: as such where the
# terminal has them (xterm-direct, or COLORTERM=truecolor through it), else
# the nearest of its 256.
printf 'plain \e[38;2;255;135;0morange\e[m \e[38;5;33mblue\e[m\n' > "$E2E_DIR/rgb.txt"
expect_rgb() {
    local term=$1 orange=$2 blue=$3
    E2E_TERM=$term
    e2e_start "$E2E_DIR/rgb.txt"
    e2e_wait_for "F1=HELP"
    e2e_expect_row_ansi_holds 1 "${orange}orange"
    e2e_expect_row_ansi_holds 1 "${blue}blue"
    e2e_quit
    e2e_stop
}
expect_rgb xterm-256color '\e[38;5;208m' '\e[38;5;33m'
if infocmp xterm-direct >/dev/null 2>&1; then
    expect_rgb xterm-direct '\e[38;2;255;135;0m' '\e[38;2;0;135;255m'
    E2E_ENV=(COLORTERM=truecolor)
    expect_rgb xterm-256color '\e[38;2;255;135;0m' '\e[38;2;0;135;255m'
    E2E_ENV=()
else
    echo "SKIP: no terminfo entry xterm-direct; direct colour is not tried (Debian: ncurses-term)"
fi

# The blinking TAG indicator of the status line (ALT-T) blinks.
E2E_TERM=xterm-256color
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys M-t
# Blink (5) alone or among other codes, as curses joins them.
tag_blinks() {
    local row
    row=$(e2e_row_ansi 0)
    [[ $row == *'\e[5m'*TAG* || $row == *';5m'*TAG* ]]
}
e2e_wait_until "TAG does not blink" tag_blinks
e2e_keys Escape
e2e_wait_exit 0
e2e_pass
