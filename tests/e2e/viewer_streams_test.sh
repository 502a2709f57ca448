#!/bin/bash
# Documents that arrive while they are shown, on a real terminal: a pipe
# whose first line shows at once while the writer sleeps, keys working
# meanwhile and ESC ending at once; lines that keep coming, #REC growing
# (#REC> while more may come),
# End going to the lines so far, F following the end until a key; a file
# that grows, followed; and compressed files shown as the text they hold.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# Korvane itself has ended (the pipe's other side may still run).
korvane_gone() { ! pgrep -P "$(e2e_pid)" -f -- "$E2E_KORVANE" > /dev/null; }

# A writer that keeps its end open for long: only its first line comes,
# and ESC ends korvane while the writer still sleeps.
mkfifo "$E2E_DIR/first.fifo"
(printf 'first\n'; exec sleep 30) > "$E2E_DIR/first.fifo" &
writer=$!
E2E_STDIN=$E2E_DIR/first.fifo
e2e_start
e2e_expect_row 1 "first"
e2e_expect_row 0 "L#1      C#0   #REC>1 "
e2e_keys Down Right
e2e_expect_row 0 "L#1      C#5   #REC>1 "
e2e_keys Escape
e2e_wait_until "korvane did not end while the pipe was open" korvane_gone
kill "$writer"
e2e_wait_exit 0
e2e_expect_tty_restored
e2e_stop

# Lines every tenth of a second, numbered.
mkfifo "$E2E_DIR/slow.fifo"
(for n in $(seq 1 200); do printf 'line %d\n' "$n"; sleep 0.1; done) > "$E2E_DIR/slow.fifo" &
writer=$!
E2E_STDIN=$E2E_DIR/slow.fifo
e2e_start
e2e_expect_row 1 "line 1"
e2e_wait_until "#REC never passed 30" bash -c '[[ $(tmux -L '"$E2E_SERVER"' capture-pane -p -t e2e -S 0 -E 0) =~ \#REC\>([0-9]+) ]] && ((BASH_REMATCH[1] > 30))'
e2e_keys End
e2e_wait_until "End stayed at the top" bash -c '[[ $(tmux -L '"$E2E_SERVER"' capture-pane -p -t e2e -S 0 -E 0) =~ L#([0-9]+) ]] && ((BASH_REMATCH[1] > 8))'
e2e_keys F
e2e_wait_for "FOLLOWING"
seen=$(e2e_row 23)
e2e_wait_until "the last row never moved on while following" bash -c \
    '[[ $(tmux -L '"$E2E_SERVER"' capture-pane -p -t e2e -S 23 -E 23) != "'"$seen"'" ]]'
e2e_keys Up
e2e_wait_gone "FOLLOWING"
e2e_keys Escape
e2e_wait_until "korvane did not end while lines came" korvane_gone
kill "$writer"
e2e_wait_exit 0
e2e_stop
E2E_STDIN=

# A file that grows: followed, its new lines show at the end.
for n in $(seq 1 50); do printf 'entry %d\n' "$n"; done > "$E2E_DIR/grow.log"
e2e_start grow.log
e2e_wait_for "F1=HELP"
e2e_keys F
e2e_wait_for "FOLLOWING"
e2e_expect_row 23 "entry 50"
printf 'entry 51\nentry 52\n' >> "$E2E_DIR/grow.log"
e2e_expect_row 23 "entry 52"
e2e_expect_row 0 "L#52     C#0   #REC=52 "
e2e_quit
e2e_stop

# Compressed files, whatever their names say.
printf 'inside the compressed file\nsecond line\n' > "$E2E_DIR/plain.txt"
gzip -c "$E2E_DIR/plain.txt" > "$E2E_DIR/notes.gz"
xz -c "$E2E_DIR/plain.txt" > "$E2E_DIR/notes.xz"
zstd -q -c "$E2E_DIR/plain.txt" > "$E2E_DIR/notes.zst"
bzip2 -c "$E2E_DIR/plain.txt" > "$E2E_DIR/notes.dat"
for name in notes.gz notes.xz notes.zst notes.dat; do
    e2e_start "$name"
    e2e_expect_row 1 "inside the compressed file"
    e2e_expect_row 2 "second line"
    e2e_expect_row_holds 0 "FILE=$name"
    e2e_quit
    e2e_stop
done
e2e_pass
