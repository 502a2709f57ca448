#!/bin/bash
# Files nobody here wrote, every line with every byte: git blame's boundary
# commits (lines that start with ^) shown as lines, a program's bytes with
# their control characters as stand-ins and the binary notice, clusters in
# the columns the terminal gives them and what draws nothing never sent,
# and a stream whose caret lines no longer stop it: it arrives whole without
# a key.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
KORVANE_DIR=$(cd "$(dirname "$1")" && pwd)
# LESS set, so that git gives its pager no -F of its own: a short blame is
# to be shown, not written out.
E2E_ENV=(PATH="$KORVANE_DIR:$PATH" GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null HISTFILE=
    LESS=R)

if command -v git >/dev/null; then
    mkdir "$E2E_DIR/repo"
    (
        cd "$E2E_DIR/repo" || exit 1
        e2e_git init -q . && printf 'first line\nsecond line\n' > notes.txt &&
            e2e_git add notes.txt && e2e_git commit -q -m "First" &&
            printf 'third line\n' >> notes.txt && e2e_git commit -q -a -m "Second"
    ) || e2e_fail "the scratch repository could not be made"
    root=$(git -C "$E2E_DIR/repo" rev-parse --short=7 HEAD~1)

    # The root commit is a boundary: git marks its lines with a caret.
    e2e_start_shell
    e2e_type "cd repo; GIT_PAGER=korvane git blame notes.txt; echo \"blame ended: \$?\""
    e2e_keys Enter
    e2e_wait_for "F1=HELP"
    e2e_expect_row 0 "L#1      C#0   #REC=3    FILE=(standard input) "
    e2e_expect_row 1 "^$root"
    e2e_expect_row_holds 1 "first line"
    e2e_expect_row_holds 2 "second line"
    e2e_expect_row_holds 3 "third line"
    e2e_screen_lacks "DOCUMENT INDEX" || e2e_fail "the index opened by itself"
    e2e_keys q
    e2e_wait_for "blame ended: 0"
    e2e_stop
else
    echo "SKIP: git is not installed; git blame is not tried (Debian: git)"
fi

# A program: its bytes from the ELF header on, a line at each LF byte.
program=$(command -v ls)
e2e_start "$program"
e2e_wait_for "F1=HELP"
e2e_expect_row 1 "^?ELF^B^A^A"
e2e_expect_row_holds 0 "BINARY"
e2e_expect_row_holds 0 "FILE=$program"
e2e_screen_lacks "#REC=1 " || e2e_fail "the program shows as a single line"
e2e_quit
e2e_stop

# Clusters in the columns the terminal gives them: twelve families joined by
# ZWJ fill 72 columns, and the bar after them stands at column 72 as
# Korvane counts it, the row never running on into the next.
family=$'\U0001F468\u200D\U0001F469\u200D\U0001F467'
shown=$'\U0001F468\U0001F469\U0001F467'
{
    for _ in {1..12}; do printf '%s' "$family"; done
    printf '|ok\n'
    printf $'co\u00ADop \u202Eright\u202C\ufe0f\u200b|\nsecond\n'
} > "$E2E_DIR/clusters.txt"
e2e_start clusters.txt
e2e_wait_for "F1=HELP"
e2e_expect_row_text 1 "$(for _ in {1..12}; do printf '%s' "$shown"; done)|ok"
e2e_expect_row_text 2 "coop right|"
e2e_expect_row 3 "second"
e2e_quit
e2e_stop

# The caret lines are lines (two more than seq's), and no index waits for a
# key while the rest comes.
e2e_start_shell
e2e_type "(printf '^A\\n^B\\n'; seq 3000000) | korvane; echo \"stream ended: \$?\""
e2e_keys Enter
e2e_wait_for "F1=HELP"
E2E_TIMEOUT=120 e2e_expect_row_holds 0 "#REC=3000002 "
e2e_expect_row 1 "^A"
e2e_expect_row 2 "^B"
e2e_expect_row 3 "1"
e2e_keys q
e2e_wait_for "stream ended: 0"
e2e_pass
