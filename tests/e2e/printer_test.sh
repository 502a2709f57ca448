# Printing on a real terminal: KORVANE_PRINTER='|command' gets every byte of
# a print job as the program wrote it, and the screen stays the viewer's.
# Printers that misbehave (a command that never reads and never ends, one
# that does not exist, a FIFO whose reader stopped reading) cost the job,
# never the viewer: it answers keys again once the job's short time limits
# have passed, and nothing that a command writes to its standard error
# reaches the screen.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'first line\nsecond line\n' > "$E2E_DIR/doc.txt"
# More than a pipe holds, so that a job to a printer that takes nothing stalls.
awk 'BEGIN { for (n = 1; n <= 3000; n++) printf "line %04d %040d\n", n, 0 }' > "$E2E_DIR/long.txt"

printed_is() { [[ $(od -c < "$E2E_DIR/printed") == "$1" ]]; }

# The job ends when the viewer next waits for a key: the command has then
# been waited for, and its file holds every byte.
E2E_ENV=("KORVANE_PRINTER=|cat > $E2E_DIR/printed")
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys P
expected=$(printf 'first line\nsecond line\n' | od -c)
e2e_wait_until "the printer got other bytes" printed_is "$expected"
e2e_expect_row 1 "first line"
e2e_expect_row 24 "F1=HELP"
e2e_quit
e2e_stop

# The classic presentation sends the PC's bytes: a form feed first, then
# each line with LF and CR.
rm -f "$E2E_DIR/printed"
e2e_start --classic "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys P
expected=$(printf '\ffirst line\n\rsecond line\n\r' | od -c)
e2e_wait_until "the printer got other bytes" printed_is "$expected"
e2e_quit
e2e_stop

# Starts korvane on the long document with this printer, prints it all,
# and expects the viewer to take keys again.
expect_print_survived() {
    E2E_ENV=("KORVANE_PRINTER=$1")
    e2e_start "$E2E_DIR/long.txt"
    e2e_wait_for "F1=HELP"
    e2e_keys P Down
    e2e_expect_row 0 "L#2 "
    e2e_keys Down
    e2e_expect_row 0 "L#3 "
}

expect_print_survived "|echo PRINTER-NOISE >&2; exec sleep 60"
e2e_screen_lacks "PRINTER-NOISE" || e2e_fail "the print command's stderr reached the screen"
e2e_quit
e2e_stop

expect_print_survived "|no-such-print-command-anywhere"
e2e_screen_lacks "not found" || e2e_fail "the shell's complaint reached the screen"
e2e_quit
[[ ! -s $E2E_DIR/stderr.txt ]] || e2e_fail "korvane wrote to stderr: $(e2e_stderr)"
e2e_stop

# A FIFO whose reader holds it open and reads nothing, as a printer out of
# paper would.
mkfifo "$E2E_DIR/printer.fifo"
exec {reader}<> "$E2E_DIR/printer.fifo"
expect_print_survived "$E2E_DIR/printer.fifo"
e2e_quit
exec {reader}>&-
e2e_pass
