# Signals from outside: SIGTERM, SIGHUP and SIGINT end korvane through its
# exit path (128 + the signal, the terminal restored); SIGTSTP gives the
# terminal back and SIGCONT takes it again; a fatal signal still restores
# the terminal before the process dies of it.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'first line\nsecond line\nthird line\n' > "$E2E_DIR/doc.txt"
E2E_BEFORE=$'before korvane\n'

# Sends signal to korvane and expects it to end with code, its terminal
# restored and the shell's screen back.
check_ending_signal() {
    local signal=$1 code=$2
    e2e_start "$E2E_DIR/doc.txt"
    e2e_wait_for "F1=HELP"
    kill "-$signal" "$(e2e_korvane_pid)"
    e2e_wait_exit "$code"
    e2e_wait_row 0 "before korvane"
    e2e_expect_tty_restored
    e2e_stop
}

check_ending_signal TERM 143
check_ending_signal HUP 129
check_ending_signal INT 130
check_ending_signal QUIT 131
# SIGSEGV: the default action after the terminal is put back (bash gives
# 128 + 11 for a process killed by the signal).
check_ending_signal SEGV 139

# SIGTSTP in a shell with job control: stopped, with the shell's screen
# and modes; fg: back, redrawn, reading keys.
e2e_start_shell
e2e_type 'stty -a > stty.shell'
e2e_keys Enter
e2e_type "$(printf '%q %q' "$E2E_KORVANE" "$E2E_DIR/doc.txt")"
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_keys Down
e2e_wait_row 0 "L#2 "
pid=$(e2e_korvane_pid)
kill -TSTP "$pid"
e2e_wait_for "Stopped"
e2e_expect_row 0 'shell$ '
[[ $(ps -o state= -p "$pid") == T* ]] || e2e_fail "korvane is not stopped"
e2e_type 'stty -a > stty.stopped'
e2e_keys Enter
e2e_wait_for 'shell$ stty -a > stty.stopped'
sleep 0.3
diff "$E2E_DIR/stty.shell" "$E2E_DIR/stty.stopped" >&2 ||
    e2e_fail "the stopped korvane left the terminal in other modes"
e2e_type 'fg'
e2e_keys Enter
e2e_wait_row 0 "L#2 "
e2e_expect_row 24 "F1=HELP"
e2e_keys Down
e2e_wait_row 0 "L#3 "
e2e_keys Escape
e2e_wait_for 'shell$ fg'
e2e_pass
