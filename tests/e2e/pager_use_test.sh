#!/bin/bash
# Korvane as the pager of git and man, set as a user sets it and typed at a
# shell: `GIT_PAGER=korvane git log` shows git's colours as attributes;
# with git's own LESS=FRX a log that fits is written to the terminal and the
# shell comes back at once, a long one pages and stays after q, and
# PAGER='korvane -R' pages too; `MANPAGER=korvane man` shows a page's bold
# and underline as attributes, in C.UTF-8 and in C, under the page's name;
# no escape or backspace shows as a glyph. A part whose program is not
# installed is skipped with a message, the whole test (77) when neither is.
source "$(dirname "$0")/lib.sh"
if ! command -v git >/dev/null && ! command -v man >/dev/null; then
    echo "SKIP: neither git nor man is installed (Debian: apt-get install git man-db)"
    exit 77
fi
# tmux reads the screen as UTF-8.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
e2e_init "$1"

KORVANE_DIR=$(cd "$(dirname "$E2E_KORVANE")" && pwd)
MANUAL=$(cd "$(dirname "$0")/../../docs" && pwd)/korvane.1
# korvane by name; no setting of the user's git and no shell history; man's
# sandbox off, which some containers do not allow.
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
E2E_ENV=(PATH="$KORVANE_DIR:$PATH" GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null HISTFILE=
    MAN_DISABLE_SECCOMP=1)

# Types a command line at the shell, which says when it has ended and how.
type_command() {
    local label=$1 command=$2
    e2e_type "$command; echo \"$label ended: \$?\""
    e2e_keys Enter
}
# The same for a pager; the status line names what the pager was given.
run_paged() {
    local label=$1 command=$2 name=$3
    type_command "$label" "$command"
    e2e_wait_for "F1=HELP"
    e2e_expect_row_holds 0 "FILE=$name "
}
quit_paged() {
    e2e_keys q
    e2e_wait_for "$1 ended: 0"
}
ansi_screen_holds() { e2e_tmux capture-pane -p -e -t e2e | sed 's/\x1b/\\e/g' | grep -qF -- "$1"; }
expect_no_glyphs() {
    local glyph
    for glyph in "$@"; do
        e2e_screen_lacks "$glyph" || e2e_fail "the screen shows \"$glyph\""
    done
}

if command -v git >/dev/null; then
    mkdir "$E2E_DIR/repo"
    (
        cd "$E2E_DIR/repo" || exit 1
        e2e_git init -q . && e2e_git symbolic-ref HEAD refs/heads/main &&
            echo one > one.txt && e2e_git add one.txt && e2e_git commit -q -m "First commit" &&
            e2e_git tag v1 && echo two > two.txt && e2e_git add two.txt &&
            e2e_git commit -q -m "Second: café in Zürich"
    ) || e2e_fail "the scratch repository could not be made"
    first=$(git -C "$E2E_DIR/repo" rev-parse HEAD~1)

    # On a terminal git colours its log for the pager: the hash yellow, the
    # tag bold yellow.
    e2e_start_shell
    e2e_type "cd repo"
    e2e_keys Enter
    # LESS set, so that git sets no -F of its own.
    run_paged git "LESS=R GIT_PAGER=korvane git log" "(standard input)"
    e2e_expect_row 1 "commit "
    e2e_expect_row 2 "Author: Ann Example <ann@example.org>"
    e2e_expect_row 5 "    Second: café in Zürich"
    e2e_expect_row 7 "commit $first (tag: v1)"
    e2e_expect_row_colour 7 '\e[33m'
    e2e_wait_until "the tag is not bold yellow" ansi_screen_holds '(\e[1mtag: v1'
    expect_no_glyphs "←" "[m" "[33m"
    quit_paged git

    # git's own LESS=FRX: a log that fits is on the terminal, the shell back
    # without a key.
    e2e_type "clear"
    e2e_keys Enter
    e2e_wait_gone "git ended"
    type_command "short log" "GIT_PAGER=korvane git log -1"
    e2e_wait_for "short log ended: 0"
    e2e_expect_row 1 "commit "
    e2e_screen_shows "    Second: café in Zürich" || e2e_fail "the short log is not on the terminal"
    e2e_screen_lacks "F1=HELP" || e2e_fail "the short log was paged"

    # A long log pages, and stays on the terminal after q (-X).
    (
        cd "$E2E_DIR/repo" || exit 1
        export GIT_AUTHOR_NAME="Ann Example" GIT_AUTHOR_EMAIL=ann@example.org
        export GIT_COMMITTER_NAME="Ann Example" GIT_COMMITTER_EMAIL=ann@example.org
        for n in $(seq 3 30); do git commit -q --allow-empty -m "Commit $n"; done
    ) || e2e_fail "the long history could not be made"
    run_paged "long log" "GIT_PAGER=korvane git log" "(standard input)"
    e2e_expect_row 5 "    Commit 30"
    e2e_keys q
    e2e_wait_for "long log ended: 0"
    e2e_screen_shows "    Commit 30" || e2e_fail "the long log went with the pager"
    e2e_stop

    # PAGER as less's users set it.
    e2e_start_shell
    e2e_type "cd repo"
    e2e_keys Enter
    run_paged "pager" "PAGER='korvane -R' git log" "(standard input)"
    e2e_expect_row 5 "    Commit 30"
    quit_paged "pager"
    e2e_stop
else
    echo "SKIP: git is not installed; GIT_PAGER=korvane git log is not tried (Debian: git)"
fi

if command -v man >/dev/null; then
    for E2E_LANG in C.UTF-8 C; do
        e2e_start_shell
        # man writes bold as c BS c and underline as _ BS c.
        run_paged "man in $E2E_LANG" "MANPAGER=korvane man -l $(printf %q "$MANUAL")" \
            "$(basename "$MANUAL")"
        e2e_expect_row 1 "KORVANE(1)"
        e2e_expect_row_text 3 "NAME"
        e2e_expect_row_colour 3 '\e[1m'
        e2e_wait_until "korvane is not bold" ansi_screen_holds '\e[1mkorvane\e[0m'
        e2e_wait_until "nothing is underlined" ansi_screen_holds '\e[4m'
        expect_no_glyphs "◘" $'\b'
        quit_paged "man in $E2E_LANG"
        e2e_stop
    done

    if man -w ls >/dev/null 2>&1; then
        E2E_LANG=C.UTF-8
        e2e_start_shell
        run_paged "man ls" "MANPAGER=korvane man ls" "ls(1)"
        e2e_expect_row 1 "LS(1)"
        e2e_expect_row_text 3 "NAME"
        e2e_expect_row_colour 3 '\e[1m'
        e2e_expect_row 4 "       ls - list directory contents"
        e2e_wait_until "ls is not bold" ansi_screen_holds '\e[1mls\e[0m'
        expect_no_glyphs "◘"
        quit_paged "man ls"
        e2e_stop
    else
        echo "SKIP: no manual page for ls; MANPAGER=korvane man ls is not tried"
    fi
else
    echo "SKIP: man is not installed; MANPAGER=korvane man is not tried (Debian: man-db)"
fi
e2e_pass
