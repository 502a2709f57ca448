#!/bin/bash
# The modern presentation's start as a pager's: a name that does not open
# is said on standard error as cat says it, with code 1 and the terminal
# never touched; a terminal that cannot place the cursor (TERM=dumb) gets
# the text as it is; -F writes documents that fit and ends at once; -X
# leaves the last screen on the terminal after q.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
E2E_BEFORE=$'before korvane\n'

expect_untouched() {
    e2e_expect_row 0 "before korvane"
    e2e_expect_tty_restored
}

# A file that is not there, and a directory.
mkdir "$E2E_DIR/folder"
for name in missing.txt folder; do
    e2e_start "$E2E_DIR/$name"
    e2e_wait_exit 1
    reason="No such file or directory"
    [[ $name == folder ]] && reason="Is a directory"
    [[ $(e2e_stderr) == "korvane: cannot open $E2E_DIR/$name: $reason" ]] ||
        e2e_fail "$name: $(e2e_stderr)"
    expect_untouched
    e2e_screen_lacks "F1=HELP" || e2e_fail "$name: the viewer showed"
    e2e_stop
done

# TERM=dumb: the documents written as they are, colours and all, a control
# sequence other than colour left out; one warning line; code 0.
printf 'first\n\e[1;31mbold red\e[m\e]0;TITLE\a end\n' > "$E2E_DIR/doc.txt"
printf 'piped text\n' > "$E2E_DIR/piped.txt"
E2E_TERM=dumb
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_exit 0
e2e_expect_row 1 "first"
e2e_expect_row 2 "bold red end"
e2e_expect_row_ansi_holds 2 '\e[1m\e[31mbold red'
[[ $(e2e_stderr) == "korvane: terminal type 'dumb' cannot place the cursor; writing the text as it is" ]] ||
    e2e_fail "TERM=dumb: $(e2e_stderr)"
e2e_stop
E2E_STDIN=$E2E_DIR/piped.txt
e2e_start
e2e_wait_exit 0
e2e_expect_row 1 "piped text"
e2e_stop
E2E_STDIN=
E2E_TERM=xterm-256color

# -F: a document that fits is written, the shell's screen kept above it; a
# pipe that has ended too, and several documents that together fit, one
# after another as cat writes them. One that does not fit is shown.
e2e_start -F "$E2E_DIR/doc.txt"
e2e_wait_exit 0
expect_untouched
e2e_expect_row 1 "first"
e2e_stop
e2e_start -F "$E2E_DIR/doc.txt" "$E2E_DIR/piped.txt"
e2e_wait_exit 0
expect_untouched
e2e_expect_row 2 "bold red end"
e2e_expect_row 3 "piped text"
e2e_stop
E2E_STDIN=$E2E_DIR/piped.txt
E2E_ENV=(LESS=FRX)
e2e_start
e2e_wait_exit 0
e2e_expect_row 1 "piped text"
e2e_stop
E2E_STDIN=
E2E_ENV=()
seq 1 100 > "$E2E_DIR/long.txt"
e2e_start -F "$E2E_DIR/long.txt"
e2e_wait_for "F1=HELP"
e2e_expect_row 1 "1"
e2e_quit
expect_untouched
e2e_stop

# -X: the last screen stays after q, the cursor on its last row, which the
# key bar no longer holds.
e2e_start -X "$E2E_DIR/long.txt"
e2e_wait_for "F1=HELP"
e2e_keys Space
e2e_expect_row 1 "23"
e2e_keys q
e2e_wait_exit 0
e2e_expect_row 1 "23"
e2e_expect_row 23 "45"
e2e_wait_gone "F1=HELP"
e2e_expect_cursor 0,24
e2e_expect_tty_restored
e2e_stop
e2e_pass
