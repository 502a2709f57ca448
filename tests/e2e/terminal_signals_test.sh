# Signals from outside: SIGTERM, SIGHUP, SIGINT and SIGQUIT end korvane
# through its exit path (128 + the signal, the terminal restored), and wait
# for a shell that runs; SIGTSTP gives the terminal back and SIGCONT takes
# it again; a fatal signal still restores the terminal before the process
# dies of it; a terminal that goes away ends korvane.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'first line\nsecond line\nthird line\n' > "$E2E_DIR/doc.txt"
E2E_BEFORE=$'before korvane\n'

# The shell's screen and modes are back.
expect_terminal_back() {
    e2e_expect_row 0 "before korvane"
    e2e_expect_tty_restored
}

# Sends signal to korvane and expects it to end with 128 + the signal, its
# terminal restored and the shell's screen back. For the fatal signals this
# is the default action after the terminal is put back (bash gives 128 +
# the signal for a process killed by it).
check_ending_signal() {
    local signal=$1
    e2e_start "$E2E_DIR/doc.txt"
    e2e_wait_for "F1=HELP"
    kill "-$signal" "$(e2e_korvane_pid)"
    e2e_wait_exit "$((128 + $(kill -l "$signal")))"
    expect_terminal_back
    e2e_stop
}

for signal in TERM HUP INT QUIT SEGV ABRT BUS FPE; do check_ending_signal $signal; done

# An ending signal while the shell runs waits for the shell; the terminal
# is then restored.
E2E_ENV=(SHELL=/bin/sh PS1='child$ ')
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys F10
e2e_wait_for 'child$'
kill -TERM "$(e2e_korvane_pid)"
e2e_type 'echo "still here"'
e2e_keys Enter
e2e_wait_for "still here"
e2e_type exit
e2e_keys Enter
e2e_wait_exit 143
expect_terminal_back
e2e_stop
E2E_ENV=()

# The terminal goes away: korvane ends instead of lingering.
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
pid=$(e2e_korvane_pid)
e2e_stop
e2e_wait_until "korvane still runs after its terminal went away" \
    bash -c "! kill -0 $pid 2>/dev/null"

# SIGTSTP in a shell with job control: stopped, with the shell's screen
# and modes; fg: back, redrawn, reading keys.
e2e_start_shell
e2e_type 'stty -a > stty.shell'
e2e_keys Enter
e2e_type "$(printf '%q %q' "$E2E_KORVANE" "$E2E_DIR/doc.txt")"
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_keys Down
e2e_expect_row 0 "L#2 "
pid=$(e2e_korvane_pid)
kill -TSTP "$pid"
e2e_wait_for "Stopped"
e2e_expect_row 0 'shell$ '
[[ $(ps -o state= -p "$pid") == T* ]] || e2e_fail "korvane is not stopped"
e2e_expect_shell_modes_then_fg "L#2 "
e2e_keys Down
e2e_expect_row 0 "L#3 "

# SIGSTOP, which no handler sees, then fg: korvane learns of the stop only
# from SIGCONT, and takes the terminal in its own modes again, not in the
# shell's line mode.
kill -STOP "$pid"
e2e_wait_for "Stopped"
e2e_type 'fg'
e2e_keys Enter
e2e_expect_row 0 "L#3 "
e2e_wait_terminal_taken
e2e_keys Up
e2e_expect_row 0 "L#2 "
e2e_keys Escape
e2e_wait_until "korvane did not end after the SIGSTOP" bash -c "! kill -0 $pid 2>/dev/null"
e2e_pass
