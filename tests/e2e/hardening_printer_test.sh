# Print commands that misbehave on a real terminal: one that never reads
# and never ends, and one that does not exist. The viewer answers keys
# again once the job's short time limits have passed, and nothing that the
# commands write to their standard error reaches the screen.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# More than a pipe holds, so that the job stalls.
awk 'BEGIN { for (n = 1; n <= 3000; n++) printf "line %04d %040d\n", n, 0 }' > "$E2E_DIR/doc.txt"

E2E_ENV=("KORVANE_PRINTER=|echo PRINTER-NOISE >&2; exec sleep 60")
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys P Down
e2e_wait_row 0 "L#2 "
e2e_screen_lacks "PRINTER-NOISE" || e2e_fail "the print command's stderr reached the screen"
e2e_keys Down
e2e_wait_row 0 "L#3 "
e2e_quit
e2e_stop

E2E_ENV=("KORVANE_PRINTER=|no-such-print-command-anywhere")
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys P Down
e2e_wait_row 0 "L#2 "
e2e_screen_lacks "not found" || e2e_fail "the shell's complaint reached the screen"
e2e_quit
[[ ! -s $E2E_DIR/stderr.txt ]] || e2e_fail "korvane wrote to stderr: $(e2e_stderr)"
e2e_pass
