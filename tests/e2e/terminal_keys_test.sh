# Keys from a real terminal in bulk: a flood of 300 keys sent at once, then
# a paste of text that no command takes; the viewer works through them all
# and still answers.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

awk 'BEGIN { for (n = 1; n <= 500; n++) printf "line %03d %060d\n", n, n }' > "$E2E_DIR/doc.txt"

e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_tmux send-keys -t e2e -N 300 Down
e2e_expect_row 0 "L#301 "
e2e_type "$(head -c 4000 /dev/zero | tr '\0' 'x')"
e2e_keys Home
e2e_expect_row 0 "L#1 "
e2e_expect_row 1 "line 001"
e2e_quit
e2e_pass
