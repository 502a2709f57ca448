# The launcher: options, standard input as the document, process
# substitution, and the ways it refuses to start (no terminal, an unusable
# KORVANE_HEAP, and in the classic presentation an unknown TERM) with a
# message and exit code 2 before anything is drawn. An option it does not
# know is a warning. --help and --version fail when their text cannot be
# written. No message lets a control sequence from an argument or TERM
# reach the terminal. The classic presentation's loading failure's console
# message stays on the terminal after exit.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

korvane=$E2E_KORVANE

# --help and --version print to standard output and exit 0.
out=$("$korvane" --help) || e2e_fail "--help exits with $?"
[[ $out == "Usage: korvane "* ]] || e2e_fail "--help prints: $out"
[[ $("$korvane" --version) == "korvane 1.0" ]] || e2e_fail "--version prints: $("$korvane" --version)"

# Standard output full or closed: a message and code 1, as coreutils give.
for option in --help --version; do
    "$korvane" $option > /dev/full 2> "$E2E_DIR/err" && e2e_fail "$option >/dev/full exits with 0"
    code=$?
    [[ $code == 1 ]] || e2e_fail "$option >/dev/full exits with $code"
    grep -qx "korvane: write error: No space left on device" "$E2E_DIR/err" ||
        e2e_fail "$option >/dev/full: $(<"$E2E_DIR/err")"
    "$korvane" $option >&- 2> "$E2E_DIR/err" && e2e_fail "$option >&- exits with 0"
    grep -qx "korvane: write error: Bad file descriptor" "$E2E_DIR/err" ||
        e2e_fail "$option >&-: $(<"$E2E_DIR/err")"
done

# An unknown option: a warning, and the document still goes out. A value
# that Korvane's own option does not know: a message, the usage line, code 2.
printf 'text\n' > "$E2E_DIR/doc.txt"
"$korvane" --bogus "$E2E_DIR/doc.txt" > "$E2E_DIR/out" 2> "$E2E_DIR/err" ||
    e2e_fail "--bogus exits with $?"
[[ $(<"$E2E_DIR/err") == "korvane: unknown option '--bogus'; ignored" ]] ||
    e2e_fail "--bogus: $(<"$E2E_DIR/err")"
[[ $(<"$E2E_DIR/out") == text ]] || e2e_fail "--bogus: the document is not copied"
"$korvane" --encoding=ebcdic "$E2E_DIR/doc.txt" > "$E2E_DIR/out" 2> "$E2E_DIR/err" &&
    e2e_fail "--encoding=ebcdic exits with 0"
code=$?
[[ $code == 2 ]] || e2e_fail "--encoding=ebcdic exits with $code"
grep -q "^Usage: korvane" "$E2E_DIR/err" || e2e_fail "no usage line for --encoding=ebcdic"
[[ ! -s $E2E_DIR/out ]] || e2e_fail "--encoding=ebcdic writes to standard output"

# Standard output not a terminal: the document's bytes, unchanged, from a
# file (found case-blind as the viewer finds names) or a pipe; the classic
# program still shows it on the terminal.
printf 'caf\xc3\xa9 \e[1mbold\e[m\r\n\x00\xff no newline' > "$E2E_DIR/Mixed.txt"
for name in Mixed.txt mixed.TXT; do
    "$korvane" "$E2E_DIR/$name" > "$E2E_DIR/out" 2> "$E2E_DIR/err" || e2e_fail "the copy of $name exits with $?"
    cmp -s "$E2E_DIR/Mixed.txt" "$E2E_DIR/out" || e2e_fail "the copy of $name differs"
done
"$korvane" < "$E2E_DIR/Mixed.txt" | cat > "$E2E_DIR/out"
cmp -s "$E2E_DIR/Mixed.txt" "$E2E_DIR/out" || e2e_fail "the copy of a pipe differs"
"$korvane" "$E2E_DIR/none.txt" > "$E2E_DIR/out" 2> "$E2E_DIR/err" && e2e_fail "the copy of no file exits with 0"
grep -qx "korvane: cannot open $E2E_DIR/none.txt: No such file or directory" "$E2E_DIR/err" ||
    e2e_fail "the copy of no file: $(<"$E2E_DIR/err")"
"$korvane" "$E2E_DIR/Mixed.txt" > /dev/full 2> "$E2E_DIR/err" && e2e_fail "a copy to /dev/full exits with 0"
grep -qx "korvane: write error: No space left on device" "$E2E_DIR/err" || e2e_fail "a copy to /dev/full: $(<"$E2E_DIR/err")"

# No terminal at all (a new session has no controlling terminal).
setsid -w "$korvane" --classic "$E2E_DIR/doc.txt" < /dev/null > "$E2E_DIR/out" 2> "$E2E_DIR/err"
code=$?
[[ $code == 2 ]] || e2e_fail "without a terminal the exit code is $code"
grep -q "no terminal" "$E2E_DIR/err" || e2e_fail "without a terminal: $(<"$E2E_DIR/err")"
[[ $(wc -l < "$E2E_DIR/err") == 1 ]] || e2e_fail "the message is not one line"

# An unusable KORVANE_HEAP: one line, code 2, nothing drawn.
E2E_BEFORE=$'before korvane\n'
for heap in abc -1 12KB 99999999999999999999 ' 12'; do
    E2E_ENV=(KORVANE_HEAP="$heap")
    e2e_start "$E2E_DIR/doc.txt"
    e2e_wait_exit 2
    [[ $(<"$E2E_DIR/stderr.txt") == "korvane: KORVANE_HEAP is '$heap', not a number of bytes"* ]] ||
        e2e_fail "KORVANE_HEAP=$heap: $(<"$E2E_DIR/stderr.txt")"
    [[ $(wc -l < "$E2E_DIR/stderr.txt") == 1 ]] || e2e_fail "the message is not one line"
    e2e_expect_row 0 "before korvane"
    e2e_expect_tty_restored
    e2e_stop
done
E2E_ENV=()

# An unknown TERM in the classic presentation: the message, and nothing
# drawn on the terminal.
E2E_TERM=no-such-terminal
E2E_ENV=(KORVANE_CLASSIC=1)
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_exit 2
grep -q "unknown terminal type 'no-such-terminal'" "$E2E_DIR/stderr.txt" ||
    e2e_fail "unknown TERM: $(<"$E2E_DIR/stderr.txt")"
e2e_expect_row 0 "before korvane"
e2e_expect_tty_restored
e2e_stop
E2E_TERM=xterm-256color
E2E_ENV=()

# Standard input as the document, with and without "-".
printf 'piped one\npiped two\n' > "$E2E_DIR/piped.txt"
E2E_STDIN=$E2E_DIR/piped.txt
for args in "" "-"; do
    e2e_start $args
    e2e_wait_for "F1=HELP"
    e2e_expect_row 1 "piped one"
    e2e_expect_row 2 "piped two"
    e2e_expect_row_holds 0 "FILE=(standard input)"
    # Keys still come from the terminal.
    e2e_keys Down
    e2e_expect_row 0 "L#2 "
    e2e_quit
    e2e_stop
done
E2E_STDIN=

# "-" when standard input is the terminal is refused.
e2e_start -
e2e_wait_exit 2
grep -q "standard input is the terminal" "$E2E_DIR/stderr.txt" || e2e_fail "$(<"$E2E_DIR/stderr.txt")"
e2e_stop

# So is the terminal by any other name: it would be read for keys and
# document at once, and nothing could end the program.
for name in /dev/tty /dev/stdin; do
    e2e_start "$name"
    e2e_wait_exit 2
    grep -q "$name is a terminal" "$E2E_DIR/stderr.txt" || e2e_fail "$(<"$E2E_DIR/stderr.txt")"
    e2e_stop
done

# And once running, F2 to it does not open it: the document stays.
printf 'one\ntwo\n' > "$E2E_DIR/doc.txt"
e2e_start "$E2E_DIR/doc.txt"
e2e_wait_for "F1=HELP"
e2e_keys F2
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_keys C-End
e2e_type /dev/tty
e2e_keys Enter
e2e_wait_for "cannot open /dev/tty"
e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_quit
e2e_stop

# A file that does not exist, in the classic presentation: the program's
# message, then code 1; the message is repeated on standard error once the
# terminal is restored.
E2E_ENV=(KORVANE_CLASSIC=1)
e2e_start "$E2E_DIR/missing.txt"
e2e_wait_for "Unable to open"
e2e_keys x
e2e_wait_exit 1
grep -q "Unable to open" "$E2E_DIR/stderr.txt" || e2e_fail "stderr: $(<"$E2E_DIR/stderr.txt")"
[[ $(tr -d '\n' < "$E2E_DIR/stderr.txt" | tr -d '[:print:]') == "" ]] ||
    e2e_fail "the console text on stderr holds control codes"
e2e_expect_row 0 "before korvane"
e2e_expect_tty_restored
e2e_stop
E2E_ENV=()

# Process substitution: /dev/fd/N opens like any file.
e2e_start_shell
title=$(e2e_title)
e2e_type "$(printf '%q' "$korvane") <(printf 'substituted\\n')"
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_expect_row 1 "substituted"
e2e_keys Escape
e2e_wait_for 'shell$'

# Messages on the terminal itself: an option (or a file name that starts
# with "-", as `korvane *` may give) and a TERM that hold a sequence which
# sets the terminal's title. They are shown without their control codes,
# and the title stays.
e2e_type "$(printf '%q' "$korvane") --\$'\\e]2;OPTION-TITLE\\a' doc.txt | cat; echo \"option=\$?\""
e2e_keys Enter
e2e_wait_for "option=0"
e2e_wait_for "korvane: unknown option '--]2;OPTION-TITLE'; ignored"
e2e_type "TERM=\$'\\e]2;TERM-TITLE\\a' $(printf '%q' "$korvane") doc.txt; echo \"term=\$?\""
e2e_keys Enter
e2e_wait_for "term=0"
e2e_wait_for "korvane: unknown terminal type ']2;TERM-TITLE' (TERM); writing the text as it is"
[[ $(e2e_title) == "$title" ]] || e2e_fail "a message set the title to \"$(e2e_title)\""
e2e_pass
