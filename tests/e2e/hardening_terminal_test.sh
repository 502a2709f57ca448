# The real terminal under stress: tiny sizes and storms of resizes, also
# with a pop-up open and while a shell runs; a flood of keys and a paste;
# an ending signal while the shell runs; the fatal signals; an interpreter
# that cannot start; a terminal that goes away. Every time the screen comes
# back whole, or the terminal is restored and korvane is gone.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

awk 'BEGIN { for (n = 1; n <= 500; n++) printf "line %03d %060d\n", n, n }' > "$E2E_DIR/doc.txt"
E2E_BEFORE=$'before korvane\n'

# The screen after growing back is the one from before the resizes.
expect_screen_back() {
    e2e_wait_row 24 "F1=HELP"
    e2e_wait_until "the screen differs from before the resizes" \
        test "$(e2e_screen)" == "$1"
}

# Tiny sizes, a storm of resizes, and back.
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
full_screen=$(e2e_screen)
for size in "10 3" "1 1" "2 1" "80 1" "1 25" "79 24"; do
    e2e_resize $size
    sleep 0.1
done
e2e_resize 10 3
e2e_wait_row 2 "Korvane ne"
for n in $(seq 1 30); do e2e_resize $((20 + n)) $((5 + n % 20)); done
e2e_resize 80 25
expect_screen_back "$full_screen"
e2e_keys Down
e2e_wait_row 0 "L#2 "
e2e_keys Up
e2e_wait_row 0 "L#1 "

# A pop-up open while the terminal shrinks and grows: it is still open,
# and closing it brings the viewer's screen back.
e2e_keys F1
e2e_wait_for "RUMBO HELP WINDOW"
help_screen=$(e2e_screen)
e2e_resize 10 3
sleep 0.2
e2e_resize 80 25
expect_screen_back "$help_screen"
e2e_keys Escape
e2e_wait_gone "RUMBO HELP WINDOW"
expect_screen_back "$full_screen"

# A flood of keys at once: 300 Downs, then a paste of text that no command
# takes; the viewer works through them and still answers.
e2e_tmux send-keys -t e2e -N 300 Down
e2e_wait_row 0 "L#301 "
e2e_tmux send-keys -t e2e -l -- "$(head -c 4000 /dev/zero | tr '\0' 'q')"
e2e_keys Home
e2e_wait_row 0 "L#1 "
e2e_quit
e2e_stop

# The terminal resized under the shell: when the shell ends the viewer is
# drawn at the new size, and whole once the terminal is large again.
E2E_ENV=(SHELL=/bin/sh PS1='child$ ')
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
full_screen=$(e2e_screen)
e2e_keys F10
e2e_wait_for 'child$'
e2e_resize 60 20
e2e_type exit
e2e_keys Enter
e2e_wait_row 19 "Korvane needs a terminal of 80x25 (this one is 60x20)"
e2e_resize 80 25
expect_screen_back "$full_screen"

# An ending signal while the shell runs waits for the shell; the terminal
# is then restored.
e2e_keys F10
e2e_wait_for 'child$'
kill -TERM "$(e2e_korvane_pid)"
e2e_type 'echo "still here"'
e2e_keys Enter
e2e_wait_for "still here"
e2e_type exit
e2e_keys Enter
e2e_wait_exit 143
e2e_wait_row 0 "before korvane"
e2e_expect_tty_restored
e2e_stop

# The fatal signals: the terminal is put back and korvane dies of the signal.
for signal in ABRT BUS FPE; do
    e2e_start "$E2E_DIR/doc.txt"
    e2e_wait_for "F1=HELP"
    kill "-$signal" "$(e2e_korvane_pid)"
    e2e_wait_exit "$((128 + $(kill -l "$signal")))"
    e2e_wait_row 0 "before korvane"
    e2e_expect_tty_restored
    e2e_stop
done

# An interpreter that cannot start: ALT-G shows nothing, waits for a key.
E2E_ENV=(COMSPEC="$E2E_DIR/no-such-interpreter")
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys M-g
e2e_keys x
e2e_wait_row 1 "line 001"
e2e_keys Down
e2e_wait_row 0 "L#2 "
e2e_quit
e2e_stop

# The terminal goes away: korvane ends instead of lingering.
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
pid=$(e2e_korvane_pid)
e2e_stop
e2e_wait_until "korvane still runs after its terminal went away" \
    bash -c "! kill -0 $pid 2>/dev/null"
e2e_pass
