# Printing through a pipe: KORVANE_PRINTER='|command' gets every byte of a
# print job as the program wrote it, and the screen stays the viewer's.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'first line\nsecond line\n' > "$E2E_DIR/doc.txt"
E2E_ENV=("KORVANE_PRINTER=|cat > $E2E_DIR/printed")
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys P
# The job ends when the viewer next waits for a key.
e2e_wait_until "nothing was printed" test -s "$E2E_DIR/printed"
sleep 0.2
expected=$(printf '\ffirst line\n\rsecond line\n\r' | od -c)
[[ $(od -c < "$E2E_DIR/printed") == "$expected" ]] || {
    od -c < "$E2E_DIR/printed" >&2
    e2e_fail "the printer got other bytes"
}
e2e_expect_row 1 "first line"
e2e_expect_row 24 "F1=HELP"
e2e_quit
e2e_pass
