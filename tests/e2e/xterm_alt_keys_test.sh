# Alt keys in a real xterm with its default settings, under Xvfb. By
# default xterm sends Alt+T as the character ô (its eighth bit set, in
# UTF-8), which no program can tell from a typed ô; Korvane asks xterm for
# ESC-prefixed Alt keys while it runs. The keys are real key events
# (xdotool), and the results are what the program writes: the printer file
# after P, then ALT-T, Down and ALT-P; the exit code after ESC; the
# terminal's modes afterwards, xterm's Alt mode among them (its answer to
# DECRQM). Skipped (77) when xterm, Xvfb or xdotool is not installed.
for tool in xterm Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian: apt-get install xterm xvfb xdotool)"
        exit 77
    fi
done
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# Ends the X server and the xterm that this test started; on a failure,
# shows what they said first.
x_pids=()
x_cleanup() {
    local status=$? pid log
    if ((status != 0)); then
        for log in "$E2E_DIR"/xvfb.log "$E2E_DIR"/xterm.log; do
            [[ -s $log ]] && { echo "--- $(basename "$log") ---"; cat "$log"; } >&2
        done
    fi
    for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null; done
    e2e_cleanup
}
trap x_cleanup EXIT

printf 'one\ntwo\nthree\n' > "$E2E_DIR/doc.txt"

# Xvfb picks a display number that is free and writes it once it takes
# connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3> "$E2E_DIR/display" \
    2> "$E2E_DIR/xvfb.log" &
x_pids+=($!)
e2e_wait_until "Xvfb did not start" test -s "$E2E_DIR/display"
export DISPLAY=":$(<"$E2E_DIR/display")"

# What runs in the xterm: korvane between two `stty -a`, then xterm's own
# answer whether Alt still sends ESC (DECRQM of mode 1036: 1 set, 2 reset).
cat > "$E2E_DIR/in-xterm.sh" <<EOF
#!/bin/bash
cd $(printf %q "$E2E_DIR")
tty > tty.tmp && mv tty.tmp tty
stty -a > stty.before
echo "\$WINDOWID" > window.tmp && mv window.tmp window
KORVANE_PRINTER=\$PWD/printed $(printf %q "$E2E_KORVANE") doc.txt 2> stderr.txt
echo \$? > exit_code.tmp
stty -a > stty.after
printf '\\e[?1036\$p'
IFS= read -r -s -d y -t 10 answer
printf '%s' "\${answer#?}" > alt_mode
mv exit_code.tmp exit_code
exec sleep 100000
EOF

# xterm as it comes: no -xrm, no resources of the user's.
XENVIRONMENT=/dev/null LANG=C.UTF-8 LC_ALL=C.UTF-8 xterm -e bash "$E2E_DIR/in-xterm.sh" \
    2> "$E2E_DIR/xterm.log" &
x_pids+=($!)
e2e_wait_until "xterm did not start" test -s "$E2E_DIR/window"
window=$(<"$E2E_DIR/window")
e2e_wait_until "no keyboard focus for the xterm" xdotool windowfocus --sync "$window"

# korvane reads keys once it has set its terminal up: wait until its modes
# are raw, then until P has been taken (the print job's file appears).
terminal_is_raw() { stty -a -F "$(<"$E2E_DIR/tty")" 2>/dev/null | grep -qw -- -icanon; }
e2e_wait_until "korvane never took the terminal" terminal_is_raw
xdotool key P
e2e_wait_until "korvane never took P" test -e "$E2E_DIR/printed"

# xterm works through what korvane wrote in order, its request for ESC-
# prefixed Alt keys first: a title written after it shows that xterm has
# come that far.
marker="korvane-alt-keys-$$"
printf '\e]2;%s\a' "$marker" > "$(<"$E2E_DIR/tty")"
title_shown() { [[ $(xdotool getwindowname "$window" 2>/dev/null) == "$marker" ]]; }
e2e_wait_until "xterm never showed the title" title_shown

xdotool key alt+t Down alt+p Escape
e2e_wait_exit 0

printed_expected=$(printf 'one\ntwo\nthree\none\ntwo\n' | od -c)
[[ $(od -c < "$E2E_DIR/printed") == "$printed_expected" ]] || {
    od -c < "$E2E_DIR/printed" >&2
    e2e_fail "ALT-T, Down, ALT-P printed other bytes"
}
e2e_expect_tty_restored
[[ $(<"$E2E_DIR/alt_mode") == '[?1036;2$' ]] ||
    e2e_fail "xterm's Alt mode after exit: $(od -c < "$E2E_DIR/alt_mode")"
e2e_pass
