# Child programs on the user's terminal: F10's shell runs on the normal
# screen in normal modes and `exit` brings the viewer back redrawn where it
# was; ALT-G's output stays until a key: in the modern presentation pmap's
# map of Korvane itself, in the classic one the COMSPEC interpreter's; a
# shell or an interpreter that cannot start changes nothing.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

seq -f 'line %g' 1 40 > "$E2E_DIR/doc.txt"
E2E_BEFORE=$'before korvane\n'

# F10: the shell shows the screen from before korvane, in cooked mode.
E2E_ENV=(SHELL=/bin/sh PS1='child$ ')
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys Down Down
e2e_expect_row 0 "L#3 "
e2e_keys F10
e2e_wait_for 'child$'
e2e_expect_row 0 "before korvane"
e2e_type 'stty -a > stty.child; echo "sum=$((40+2))"'
e2e_keys Enter
e2e_wait_for "sum=42"
diff "$E2E_DIR/stty.before" "$E2E_DIR/stty.child" >&2 ||
    e2e_fail "the shell does not get the terminal's normal modes"
e2e_type exit
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_expect_row 0 "L#3 "
e2e_expect_row 1 "line 1"
e2e_expect_row 3 "line 3"
# The viewer reads keys again.
e2e_keys Down
e2e_expect_row 0 "L#4 "
e2e_quit
e2e_stop

# An interactive shell takes the terminal's foreground for its jobs; killed
# without handing it back, the viewer still takes its terminal again.
printf '#!/bin/sh\nexec bash --noprofile --norc -i\n' > "$E2E_DIR/interactive-shell"
chmod +x "$E2E_DIR/interactive-shell"
E2E_ENV=(SHELL="$E2E_DIR/interactive-shell" PS1='child$ ')
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys F10
e2e_wait_for 'child$'
e2e_type 'sleep 0.2 & kill -KILL $$'
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_quit
e2e_stop

# ALT-G: the command's output stays on the normal screen until a key.
printf '#!/bin/sh\necho "map: $1 $2"\n' > "$E2E_DIR/interpreter"
chmod +x "$E2E_DIR/interpreter"
E2E_ENV=(COMSPEC="$E2E_DIR/interpreter")
e2e_start --classic "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys M-g
e2e_wait_for "map: -c pmap /s"
# Only a viewer that came back too soon is caught here; a slow machine
# lets it pass, never fail.
sleep 0.3
e2e_screen_lacks "F1=HELP" || e2e_fail "the viewer came back before a key"
e2e_keys x
e2e_wait_for "line 1"
e2e_expect_row 0 "L#1 "
e2e_quit
e2e_stop

# The modern ALT-G needs no COMSPEC: pmap (here one that says what it was
# given) maps Korvane's own process.
mkdir -p "$E2E_DIR/bin"
printf '#!/bin/sh\necho "pmap of $1"\n' > "$E2E_DIR/bin/pmap"
chmod +x "$E2E_DIR/bin/pmap"
E2E_ENV=(PATH="$E2E_DIR/bin:$PATH")
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys M-g
e2e_wait_for "pmap of $(e2e_korvane_pid)"
e2e_keys x
e2e_wait_for "line 1"
e2e_expect_row 0 "L#1 "
e2e_quit
e2e_stop

# A shell that does not exist: F10 comes straight back.
E2E_ENV=(SHELL="$E2E_DIR/no-such-shell")
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys F10
e2e_expect_row 24 "F1=HELP"
e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_quit
e2e_stop

# An interpreter that cannot start: ALT-G shows nothing, waits for a key.
E2E_ENV=(COMSPEC="$E2E_DIR/no-such-interpreter")
e2e_start --classic "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys M-g x
e2e_expect_row 1 "line 1"
e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_quit
e2e_pass
