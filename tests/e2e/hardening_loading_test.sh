# Input that does not end, or does not come: a FIFO is loaded until its
# writer closes it; a FIFO that is held open, or that nobody opens, keeps
# the loader waiting, and an ending signal then still restores the terminal
# and ends korvane with 128 + the signal, while a resize waits for the
# screen; /dev/zero is one endless line; a directory does not open.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
E2E_BEFORE=$'before korvane\n'

# Starts korvane on name and waits until it runs (and, given time, blocks).
start_loading() {
    e2e_start "$1"
    e2e_korvane_pid > /dev/null
    sleep 0.5
    e2e_korvane_pid > /dev/null
}

# The window shows the shell's screen again and the modes are back.
expect_terminal_back() {
    e2e_wait_row 0 "before korvane"
    e2e_expect_tty_restored
}

# A writer that sends three lines with pauses, then closes.
mkfifo "$E2E_DIR/slow.fifo"
timeout 20 bash -c 'printf "one\n"; sleep 0.3; printf "two\n"; sleep 0.3; printf "three\n"' \
    > "$E2E_DIR/slow.fifo" &
e2e_start "$E2E_DIR/slow.fifo"
e2e_wait_for "F1=HELP"
e2e_wait_row 0 "L#1      C#0   #REC=3 "
e2e_expect_row 3 "three"
e2e_quit
e2e_stop

# Held open by this script: the loader waits for more, for good.
mkfifo "$E2E_DIR/held.fifo"
exec {held}<> "$E2E_DIR/held.fifo"
printf 'some text\n' >&"$held"
for signal in TERM HUP INT QUIT; do
    start_loading "$E2E_DIR/held.fifo"
    kill "-$signal" "$(e2e_korvane_pid)"
    e2e_wait_exit "$((128 + $(kill -l "$signal")))"
    expect_terminal_back
    e2e_stop
done
exec {held}>&-

# The terminal resized while the loader waits: once the writer closes, the
# document is shown at the new size, and whole when the terminal grows back.
# (The FIFO is opened after tmux starts, so that tmux holds no writer.)
start_loading "$E2E_DIR/held.fifo"
exec {held}<> "$E2E_DIR/held.fifo"
printf 'held text\n' >&"$held"
e2e_resize 60 20
sleep 0.3
exec {held}>&-
e2e_wait_row 19 "Korvane needs a terminal of 80x25 (this one is 60x20)"
e2e_expect_row 1 "held text"
e2e_resize 80 25
e2e_wait_row 24 "F1=HELP"
e2e_quit
e2e_stop

# Nobody writes: the open itself waits.
mkfifo "$E2E_DIR/unopened.fifo"
start_loading "$E2E_DIR/unopened.fifo"
kill -TERM "$(e2e_korvane_pid)"
e2e_wait_exit 143
expect_terminal_back
e2e_stop

# /dev/zero: one line without end, too long; the message stays after exit.
# (The modern presentation takes lines of up to 4 GiB: that many zeros are
# read first, which a sanitizer build takes its time over.)
e2e_start /dev/zero
E2E_TIMEOUT=60 e2e_wait_for "Program terminating"
e2e_keys Enter
e2e_wait_exit 1
expect_terminal_back
grep -q "Record in file exceeds maximum allowable record size" "$E2E_DIR/stderr.txt" ||
    e2e_fail "no message on stderr: $(e2e_stderr)"
e2e_stop

# A directory: the open fails.
mkdir "$E2E_DIR/folder"
e2e_start "$E2E_DIR/folder"
e2e_wait_for "Press any key to exit"
e2e_keys Enter
e2e_wait_exit 1
expect_terminal_back
grep -q "Unable to open .*FOLDER - Palsk ending" "$E2E_DIR/stderr.txt" ||
    e2e_fail "no message on stderr: $(e2e_stderr)"
e2e_pass
