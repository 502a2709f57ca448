# A document's own colours in the terminal's: git's graph on a terminal of
# 8 colours (TERM=screen) draws every lane in its colour on the terminal's
# own background, none on a background of the text rows' colour; the bar
# shows its line's lanes in reverse video.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

if ! command -v git >/dev/null; then
    echo "SKIP: git is not installed; its graph is not tried (Debian: git)"
    exit 77
fi

# Five branches merged one after another: lanes of five colours.
(
    set -e
    export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
    export GIT_AUTHOR_NAME=Ann GIT_AUTHOR_EMAIL=ann@example.org
    export GIT_COMMITTER_NAME=Ann GIT_COMMITTER_EMAIL=ann@example.org
    git init -q -b main "$E2E_DIR/repo"
    cd "$E2E_DIR/repo"
    git commit -q --allow-empty -m base
    for branch in one two three four five; do
        git checkout -q -b "$branch" main
        git commit -q --allow-empty -m "work on $branch"
    done
    git checkout -q main
    for branch in one two three four five; do
        git merge -q --no-ff -m "merge $branch" "$branch"
    done
    git log --graph --color=always --oneline > "$E2E_DIR/graph.txt"
) || e2e_fail "the scratch repository could not be made"

# The text rows below the bar's, with their codes.
text_rows_ansi() { e2e_tmux capture-pane -p -e -N -t e2e -S 2 -E 23; }
# git's lanes: red, green, yellow, blue, magenta and cyan.
lanes_have_colours() {
    local rows colour
    rows=$(text_rows_ansi)
    for colour in 31 32 33 34 35 36; do
        [[ $rows == *$'\e['"${colour}m"* ]] || return 1
    done
}
no_background() { ! text_rows_ansi | grep -qE $'\e\\[([0-9]+;)*(4[0-7]|10[0-7])m'; }

E2E_TERM=screen
e2e_start "$E2E_DIR/graph.txt"
e2e_wait_for "merge five"
e2e_wait_until "the lanes do not show in five colours" lanes_have_colours
e2e_wait_until "a text row has a background of its own" no_background
e2e_expect_row_colour 1 '\e[7m'
e2e_quit
e2e_pass
