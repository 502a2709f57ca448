# Input that does not end, or does not come: a FIFO is loaded until its
# writer closes it; a FIFO that is held open shows what came so far (the
# classic presentation's loader waits), one that nobody opens keeps the
# open waiting, and an ending signal then still restores the terminal and
# ends korvane with 128 + the signal; a resize lays the screen out anew. Loads that fail: /dev/zero is one endless line; a directory does
# not open; a file whose read fails ends the load with the file's name and
# the error. Each failure's message stays on the terminal after exit.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
E2E_BEFORE=$'before korvane\n'

# The window shows the shell's screen again and the modes are back.
expect_terminal_back() {
    e2e_expect_row 0 "before korvane"
    e2e_expect_tty_restored
}

# Starts korvane on name, which fails to load: the message ends with
# last_line on the screen, a key ends korvane with code 1, and standard
# error holds the message.
expect_load_failure() {
    local name=$1 last_line=$2 message=$3
    e2e_start "$name"
    e2e_wait_for "$last_line"
    e2e_keys Enter
    e2e_wait_exit 1
    expect_terminal_back
    grep -qF -- "$message" "$E2E_DIR/stderr.txt" ||
        e2e_fail "stderr does not hold \"$message\": $(e2e_stderr)"
    e2e_stop
}

# A writer that sends three lines with pauses, then closes.
mkfifo "$E2E_DIR/slow.fifo"
timeout 60 bash -c 'printf "one\n"; sleep 0.3; printf "two\n"; sleep 0.3; printf "three\n"' \
    > "$E2E_DIR/slow.fifo" &
e2e_start "$E2E_DIR/slow.fifo"
e2e_wait_for "F1=HELP"
e2e_expect_row 0 "L#1      C#0   #REC=3 "
e2e_expect_row 3 "three"
e2e_quit
e2e_stop

# Held open by this script: the text so far is shown while more may come
# (the classic presentation's loader waits, for good, and shows LOADING..).
mkfifo "$E2E_DIR/held.fifo"
exec {held}<> "$E2E_DIR/held.fifo"
for signal in TERM HUP INT QUIT; do
    printf 'some text\n' >&"$held"
    e2e_start "$E2E_DIR/held.fifo"
    e2e_wait_for "some text"
    kill "-$signal" "$(e2e_korvane_pid)"
    e2e_wait_exit "$((128 + $(kill -l "$signal")))"
    expect_terminal_back
    e2e_stop
done
e2e_start --classic "$E2E_DIR/held.fifo"
e2e_wait_for "LOADING.."
kill -TERM "$(e2e_korvane_pid)"
e2e_wait_exit 143
expect_terminal_back
e2e_stop
exec {held}>&-

# The terminal resized while more may come: the document is laid out at
# the new size (the smallest screen, 40x10, of which the terminal shows what
# fits), and whole when the terminal grows back.
# (The FIFO is opened after korvane waits in its open, so that tmux holds no
# writer.)
e2e_start "$E2E_DIR/held.fifo"
e2e_wait_terminal_taken
exec {held}<> "$E2E_DIR/held.fifo"
printf 'held text\n' >&"$held"
e2e_wait_for "held text"
e2e_resize 39 9
exec {held}>&-
e2e_expect_row 8 "Korvane needs 40x10"
e2e_expect_row 1 "held text"
e2e_resize 80 25
e2e_expect_row 24 "F1=HELP"
e2e_quit
e2e_stop

# Nobody writes: the open itself waits.
mkfifo "$E2E_DIR/unopened.fifo"
e2e_start "$E2E_DIR/unopened.fifo"
e2e_wait_terminal_taken
kill -TERM "$(e2e_korvane_pid)"
e2e_wait_exit 143
expect_terminal_back
e2e_stop

# (In the classic presentation: the modern one takes lines up to 4 GiB.)
E2E_ENV=(KORVANE_CLASSIC=1)
expect_load_failure /dev/zero "Program terminating" \
    "Record in file exceeds maximum allowable record size"
E2E_ENV=()

# (The modern presentation says at start that a directory does not open.)
mkdir "$E2E_DIR/folder"
E2E_ENV=(KORVANE_CLASSIC=1)
expect_load_failure "$E2E_DIR/folder" "Press any key to exit" \
    "Unable to open $(tr a-z A-Z <<< "$E2E_DIR")/FOLDER - Palsk ending"
E2E_ENV=()

# Reading /proc/self/mem from its start fails with EIO: an error, not an
# empty document.
expect_load_failure /proc/self/mem "Press any key to exit" \
    "korvane: cannot read /proc/self/mem: Input/output error"

# Memory that the system refuses (a limit of 200 MB of address space, which
# a mapping of the file cannot have, so that it is read as a stream): the
# reading stops there as at the budget, with MEMORY FULL and what came
# viewable, and q ends korvane with 0; the classic presentation, whose load
# ends the program when memory runs out, says so in its own message and
# ends with 1. The terminal is restored either way, never an abort. (The
# address sanitizer cannot start under such a limit.)
moved_from_the_first_line() { [[ $(e2e_row 0) != "L#1 "* ]]; }
if [[ -z ${ASAN_OPTIONS:-} ]]; then
    yes 'a line of text that fills the memory' | head -c 300M > "$E2E_DIR/big.txt"
    printf '#!/bin/bash\nulimit -v 200000\nexec %q "$@"\n' "$E2E_KORVANE" > "$E2E_DIR/limited"
    chmod +x "$E2E_DIR/limited"
    korvane=$E2E_KORVANE
    E2E_KORVANE=$E2E_DIR/limited
    e2e_start "$E2E_DIR/big.txt"
    e2e_wait_for "MEMORY FULL"
    e2e_expect_row 1 "a line of text that fills the memory"
    e2e_keys End
    e2e_wait_until "End did not move over what came" moved_from_the_first_line
    e2e_keys q
    e2e_wait_exit 0
    expect_terminal_back
    e2e_stop
    E2E_ENV=(KORVANE_CLASSIC=1)
    e2e_start "$E2E_DIR/big.txt"
    e2e_wait_for "INSUFFICIENT MEMORY - PRESS ANY KEY"
    e2e_keys Enter
    e2e_wait_exit 1
    expect_terminal_back
    e2e_stop
    E2E_ENV=()
    E2E_KORVANE=$korvane
    rm -f "$E2E_DIR/big.txt"
fi
e2e_pass
