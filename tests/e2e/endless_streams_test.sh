#!/bin/bash
# Streams that never end or come faster than they can be stored: the first
# screen shows at once, the keys act while bytes keep coming (q ends at once,
# the terminal restored), and past the memory budget the reading stops with
# MEMORY FULL while what came stays viewable and searchable, the process's
# own memory within the budget and a fixed amount beside it.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

korvane_gone() { ! pgrep -P "$(e2e_pid)" -f -- "$E2E_KORVANE" > /dev/null; }
# #REC as the status line shows it now (#REC> while more may come).
records_shown() { [[ $(e2e_row 0) =~ \#REC[=\>]([0-9]+) ]] && echo "${BASH_REMATCH[1]}"; }
records_past() { (( $(records_shown) > $1 )); }

# A writer into a FIFO that never stops, until the test ends it.
endless_writer() {
    mkfifo "$E2E_DIR/endless.fifo"
    "$@" > "$E2E_DIR/endless.fifo" 2>/dev/null &
    writer=$!
    E2E_STDIN=$E2E_DIR/endless.fifo
}

# yes: the first screen, #REC moving on, End and the keys working, q ending it.
endless_writer yes
e2e_start
e2e_expect_row 1 "y"
e2e_wait_until "#REC never grew" records_past 100000
e2e_keys End
e2e_wait_until "End did not move" bash -c '[[ $(tmux -L '"$E2E_SERVER"' capture-pane -p -t e2e -S 0 -E 0) != "L#1 "* ]]'
e2e_keys q
e2e_wait_until "korvane did not end while the stream came" korvane_gone
e2e_wait_exit 0
e2e_expect_tty_restored
kill "$writer" 2>/dev/null
e2e_stop
rm -f "$E2E_DIR/endless.fifo"

# Past a budget of 64 MiB the reading stops: MEMORY FULL, #REC stands, the
# lines so far are there to the last and searchable, and the process holds
# no more than the budget and 64 MiB beside it. (Where no spill file can be
# made, the text stays in memory too.)
endless_writer seq 1 1000000000
E2E_ENV=(KORVANE_HEAP=64M TMPDIR=$E2E_DIR/no-such-dir)
e2e_start
e2e_wait_for "MEMORY FULL"
shown=$(records_shown)
e2e_keys End
e2e_expect_row 23 "$shown"
# (A number a thousand lines up is the nearest line that holds it.)
e2e_keys '?'
e2e_wait_for "SEARCH BACKWARD"
e2e_type "$((shown - 1000))"
e2e_keys Enter
e2e_expect_row 1 "$((shown - 1000))"
(( $(records_shown) == shown )) || e2e_fail "#REC moved on after MEMORY FULL"
# (The address sanitizer's own memory would count too.)
if [[ -z ${ASAN_OPTIONS:-} ]]; then
    peak_kib=$(awk '/VmHWM/ {print $2}' "/proc/$(e2e_korvane_pid)/status")
    (( peak_kib < (64 + 64) * 1024 )) || e2e_fail "korvane held $peak_kib KiB on a budget of 64 MiB"
fi
e2e_keys q
e2e_wait_exit 0
e2e_expect_tty_restored
kill "$writer" 2>/dev/null
e2e_pass
