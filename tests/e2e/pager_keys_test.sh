# The keys of the pagers people know on a real terminal: a count before a
# key, Ctrl-L drawing the whole screen again over what another program
# wrote to the terminal, Ctrl-Z stopping korvane as a job (a pipe's writer
# with it) until the shell's fg, both in a prompt and in help too, and v opening EDITOR on the file at the
# current line and showing the file as the editor left it.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

seq -f 'line %g' 1 200 > "$E2E_DIR/doc.txt"

# Counts and half pages: 5j, then d (half of 23 rows), then 50p.
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys 5
e2e_expect_row_text 24 "5"
e2e_keys j
e2e_expect_row 0 "L#6 "
e2e_expect_row 24 "F1=HELP"
e2e_keys d
e2e_expect_row 1 "line 12"
e2e_keys 5 0 p
e2e_expect_row 1 "line 100"
e2e_expect_row 0 "L#100 "

# Ctrl-L: whatever else wrote to the terminal goes, the viewer's screen
# comes back whole.
printf 'STRAY OUTPUT\e[5;1H\e[2K' > "$(e2e_pane_tty)"
e2e_wait_for "STRAY OUTPUT"
e2e_keys C-l
e2e_wait_gone "STRAY OUTPUT"
e2e_expect_row 1 "line 100"
e2e_expect_row 4 "line 103"
printf '\e[2J' > "$(e2e_pane_tty)"
e2e_wait_until "the stray clear never showed" e2e_row_blank 24
e2e_keys C-l
e2e_expect_row 24 "F1=HELP"
e2e_expect_row 0 "L#100 "
# In a prompt too: the prompt stays, holding what was typed.
e2e_keys F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_type "line 1"
e2e_expect_row_holds 2 "line 1"
printf '\e[3;1HSTRAY OUTPUT' > "$(e2e_pane_tty)"
e2e_wait_for "STRAY OUTPUT"
e2e_keys C-l
e2e_wait_gone "STRAY OUTPUT"
e2e_expect_row_holds 2 "line 1"
e2e_expect_row_holds 1 "ENTER STRING TO SEARCH FOR"
e2e_keys Escape
e2e_wait_gone "ENTER STRING TO SEARCH FOR"
e2e_quit
e2e_stop

# v: the editor runs on the file at the current line; the file is shown as
# it left it, the bar on the same line.
cat > "$E2E_DIR/edit-line" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$@" > "$EDITED.tmp" && mv "$EDITED.tmp" "$EDITED"
line=${1#+}
sed -i "${line}s/\$/ EDITED/" "$2"
SCRIPT
chmod +x "$E2E_DIR/edit-line"
E2E_ENV=(VISUAL= EDITOR="$E2E_DIR/edit-line" EDITED="$E2E_DIR/edited")
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys Down Down Down Down
e2e_expect_row 0 "L#5 "
e2e_keys v
e2e_expect_row 5 "line 5 EDITED"
e2e_expect_row_colour 5 '\e[7m'
e2e_expect_row 0 "L#5 "
[[ $(<"$E2E_DIR/edited") == $'+5\n'"$E2E_DIR/doc.txt" ]] ||
    e2e_fail "the editor was given: $(<"$E2E_DIR/edited")"
e2e_quit
e2e_stop

# v on a stream runs nothing, and says why until the next key.
rm -f "$E2E_DIR/edited"
E2E_STDIN=$E2E_DIR/doc.txt
e2e_start
e2e_wait_for "F1=HELP"
e2e_keys v
e2e_expect_row 24 "cannot edit"
e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_expect_row 24 "F1=HELP"
[[ ! -e $E2E_DIR/edited ]] || e2e_fail "an editor ran on a stream"
e2e_quit
e2e_stop
E2E_STDIN=
E2E_ENV=()

# Ctrl-Z in a shell with job control: the whole job stops, the writer of
# the pipe too, with the shell's screen and modes; fg brings korvane back
# redrawn and reading keys.
e2e_start_shell
e2e_type 'stty -a > stty.shell'
e2e_keys Enter
e2e_type "(cat doc.txt; exec sleep 1000) | $(printf '%q' "$E2E_KORVANE")"
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_keys Down
e2e_expect_row 0 "L#2 "
pid=$(e2e_korvane_pid)
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_expect_row 0 'shell$ '
is_stopped() { [[ $(ps -o state= -p "$1") == T* ]]; }
e2e_wait_until "korvane is not stopped" is_stopped "$pid"
writer=$(pgrep -x sleep -s "$(ps -o sid= -p "$pid" | tr -d ' ')")
[[ -n $writer ]] || e2e_fail "the pipe's writer is gone"
e2e_wait_until "the pipe's writer is not stopped" is_stopped "$writer"
e2e_expect_shell_modes_then_fg "L#2 "
e2e_keys Down
e2e_expect_row 0 "L#3 "
# From the help window too, which fg brings back open.
e2e_keys F1
e2e_wait_for "KORVANE HELP WINDOW"
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_type 'fg'
e2e_keys Enter
e2e_wait_for "KORVANE HELP WINDOW"
e2e_keys Escape
e2e_wait_gone "KORVANE HELP WINDOW"
e2e_expect_row 0 "L#3 "
e2e_pass
