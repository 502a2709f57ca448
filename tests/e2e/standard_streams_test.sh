# Korvane started with standard input, output or error closed: the closed
# descriptor is opened on /dev/null before anything else, so the terminal
# never takes its place. A closed standard input with no file named is no
# document (a message and code 2). With a file named, the viewer runs, and
# F10's shell and ALT-G's pmap still get the terminal on all three.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'first line\nsecond line\n' > "$E2E_DIR/doc.txt"
E2E_BEFORE=$'before korvane\n'

# Stands in for the shell and pmap: notes which of its standard streams are
# the terminal, and ends.
cat > "$E2E_DIR/note-streams" <<'SCRIPT'
#!/bin/sh
streams=
for fd in 0 1 2; do if [ -t $fd ]; then streams="$streams $fd"; fi; done
echo "terminal on:$streams" > "$NOTE.tmp" && mv "$NOTE.tmp" "$NOTE"
SCRIPT
chmod +x "$E2E_DIR/note-streams"
mkdir -p "$E2E_DIR/bin"
ln -s "$E2E_DIR/note-streams" "$E2E_DIR/bin/pmap"

note_is() { [[ $(cat "$E2E_DIR/$1" 2>/dev/null) == "terminal on: 0 1 2" ]]; }

e2e_start_closed() {
    E2E_REDIRECT=$1
    e2e_start "${@:2}"
    E2E_REDIRECT=
}

e2e_start_closed '<&-'
e2e_wait_exit 2
grep -qx "korvane: standard input is closed; name a file or pipe a document in" \
    "$E2E_DIR/stderr.txt" || e2e_fail "without standard input: $(<"$E2E_DIR/stderr.txt")"
e2e_expect_row 0 "before korvane"
e2e_expect_tty_restored
e2e_stop

for closed in '<&-' '>&-' '2>&-'; do
    E2E_ENV=(SHELL="$E2E_DIR/note-streams" PATH="$E2E_DIR/bin:$PATH"
        NOTE="$E2E_DIR/shell.note")
    e2e_start_closed "$closed" "$E2E_DIR/doc.txt"
    e2e_wait_for "F1=HELP"
    e2e_keys F10
    e2e_wait_until "the shell's streams with $closed" note_is shell.note
    e2e_expect_row 24 "F1=HELP"
    rm "$E2E_DIR/shell.note"
    e2e_keys M-g
    e2e_wait_until "pmap's streams with $closed" note_is shell.note
    rm "$E2E_DIR/shell.note"
    e2e_keys x
    e2e_expect_row 1 "first line"
    e2e_keys Down
    e2e_expect_row 0 "L#2 "
    e2e_quit
    e2e_stop
done
e2e_pass
