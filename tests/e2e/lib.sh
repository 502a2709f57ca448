# Helpers for end-to-end tests: build/korvane on a real terminal, a private
# tmux server of its own, driven with send-keys and read with capture-pane.
#
# A test is tests/e2e/NAME_test.sh; CTest runs it with the path of korvane as
# $1. A test that returns 0 passed; e2e_fail (or any failing helper) ends it
# with 1 after printing the screen, korvane's exit code (or that it still
# runs) and its standard error. Cleanup (the tmux server, the scratch
# directory) runs on every path.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$1"                        # server, $E2E_DIR, cleanup trap
#   printf 'one\ntwo\n' > "$E2E_DIR/doc.txt"
#   e2e_start "$E2E_DIR/doc.txt"         # korvane in a fresh window
#   e2e_wait_for "F1=HELP"               # until the screen shows it (or fail)
#   e2e_keys Down Down                   # tmux key names: Down F3 Escape M-i C-x
#   e2e_type "text"                      # literal characters
#   e2e_expect_row 1 "two"               # until row 1 (0-based) starts with it
#   e2e_keys Escape
#   e2e_wait_exit 0                      # korvane ended with exit code 0
#   e2e_expect_tty_restored              # stty -a after == stty -a before
#   (e2e_quit does these three)
#   e2e_wait_until "why" command args    # any other condition
#   e2e_stop                             # (to start again with other settings)
#   e2e_start_shell                      # or: an interactive shell to type into
#   e2e_git -C "$E2E_DIR/repo" commit    # git with a fixed author and date
#
# No helper depends on a pause being long enough, so that the tests pass on
# a machine whose every processor is busy:
#   - every read of the screen that asserts something waits for it, up to
#     E2E_TIMEOUT: e2e_wait_for, e2e_wait_gone, e2e_expect_row;
#   - the keys of one e2e_keys call go to the terminal in one write, so that
#     no sequence is cut. A lone Escape is told from the start of a sequence
#     by time alone, so Escape may only be the last key of a call, and the
#     next key may only follow once a wait has seen Escape's effect;
#   - e2e_resize returns once the terminal has its new size, and
#     e2e_korvane_pid once korvane runs; e2e_wait_terminal_taken waits until
#     korvane holds the terminal (its handlers are in place, its modes raw).
#
# Settings read by e2e_start (set them before calling it):
#   E2E_COLS, E2E_ROWS  window size (80 x 25)
#   E2E_TERM            TERM for korvane (xterm-256color)
#   E2E_LANG            LANG and LC_ALL for korvane (C.UTF-8)
#   E2E_ENV             extra NAME=VALUE words for korvane's environment,
#                       e.g. E2E_ENV=(SHELL=/bin/sh KORVANE_PRINTER="|cat >x")
#   E2E_STDIN           a file that `cat` pipes into korvane's standard input
#   E2E_REDIRECT        redirections for korvane, e.g. '<&-' or '>&-'
#   E2E_BEFORE          text the window shows before korvane starts
#   E2E_TIMEOUT         seconds that a wait may take (30)
#
# Reading the screen: e2e_screen (all rows as text), e2e_row N (one row,
# trailing blanks kept), e2e_row_ansi N (the row with its SGR colour codes,
# ESC written as \e), e2e_cursor (column,row), e2e_title (the window's title).
# Asserting on it, each waiting up to E2E_TIMEOUT: e2e_expect_row N TEXT
# (starts with), e2e_expect_row_is, e2e_expect_row_text (is, blanks at its
# end aside: tmux keeps those that were written, not those that were
# cleared), e2e_expect_row_holds (contains), e2e_expect_row_colour N CODES,
# e2e_expect_row_ansi_holds N CODES_AND_TEXT (the row with its codes
# contains it), e2e_expect_cursor COLUMN,ROW; anything else through
# e2e_wait_until with a condition of its own.

E2E_COLS=${E2E_COLS:-80}
E2E_ROWS=${E2E_ROWS:-25}
E2E_TERM=${E2E_TERM:-xterm-256color}
E2E_LANG=${E2E_LANG:-C.UTF-8}
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
E2E_BEFORE=${E2E_BEFORE:-}
E2E_STDIN=${E2E_STDIN:-}
E2E_REDIRECT=${E2E_REDIRECT:-}
if [[ -z ${E2E_ENV+set} ]]; then E2E_ENV=(); fi

e2e_tmux() { tmux -L "$E2E_SERVER" "$@"; }

e2e_cleanup() {
    if [[ -n ${E2E_SERVER:-} ]]; then tmux -L "$E2E_SERVER" kill-server 2>/dev/null; fi
    if [[ -n ${E2E_DIR:-} && -d $E2E_DIR ]]; then rm -rf "$E2E_DIR"; fi
    return 0
}

# Prints why the test failed, what the window showed and what became of
# korvane (still running, or its exit code, and its standard error), so that
# a failure seen once tells its cause; then ends the test.
e2e_fail() {
    echo "FAIL: $*" >&2
    if [[ -n ${E2E_SESSION_UP:-} ]]; then
        echo "--- screen ---" >&2
        e2e_screen >&2 2>/dev/null
        echo "--- cursor $(e2e_cursor 2>/dev/null) ---" >&2
        e2e_report_korvane >&2
    fi
    exit 1
}

e2e_report_korvane() {
    local pid
    if [[ -f $E2E_DIR/exit_code ]]; then
        echo "--- korvane ended with exit code $(<"$E2E_DIR/exit_code") ---"
    elif pid=$(e2e_korvane_pid_now 2>/dev/null) && [[ -n $pid ]]; then
        echo "--- korvane still runs: $(ps -o pid=,stat=,wchan:32= -p "$pid" 2>/dev/null) ---"
    else
        echo "--- korvane is not running, and has no exit code yet ---"
    fi
    if [[ -s $E2E_DIR/stderr.txt ]]; then
        echo "--- korvane's standard error ---"
        cat "$E2E_DIR/stderr.txt"
    fi
    echo "--- end of korvane's report ---"
}

e2e_init() {
    E2E_KORVANE=${1:?usage: e2e_init path/to/korvane}
    [[ -x $E2E_KORVANE ]] || e2e_fail "no korvane program at $E2E_KORVANE"
    command -v tmux >/dev/null || e2e_fail "tmux is not installed"
    E2E_SERVER="korvane-e2e-$$-$RANDOM"
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/korvane-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM HUP
}

# Starts korvane with these arguments in a new window. The window runs a
# small script that records `stty -a` and the exit code in $E2E_DIR and then
# stays open, so the screen after exit can be read.
e2e_start() {
    local script=$E2E_DIR/run.sh
    {
        echo '#!/bin/bash'
        printf 'cd %q\n' "$E2E_DIR"
        echo 'stty -a > stty.before'
        printf 'printf %%s %q\n' "$E2E_BEFORE"
        printf 'export TERM=%q LANG=%q LC_ALL=%q\n' "$E2E_TERM" "$E2E_LANG" "$E2E_LANG"
        local setting
        for setting in "${E2E_ENV[@]}"; do printf 'export %q\n' "$setting"; done
        if [[ -n $E2E_STDIN ]]; then printf 'cat %q | ' "$E2E_STDIN"; fi
        printf '%q' "$E2E_KORVANE"
        local arg
        for arg in "$@"; do printf ' %q' "$arg"; done
        echo " 2> stderr.txt $E2E_REDIRECT"
        echo 'echo $? > exit_code.tmp'
        echo 'stty -a > stty.after'
        echo 'mv exit_code.tmp exit_code'
        echo 'exec sleep 100000'
    } > "$script"
    rm -f "$E2E_DIR/exit_code" "$E2E_DIR/stderr.txt"
    e2e_tmux -f /dev/null new-session -d -s e2e -x "$E2E_COLS" -y "$E2E_ROWS" \
        "exec bash $(printf %q "$script")" || e2e_fail "tmux would not start"
    e2e_tmux set-option -g status off >/dev/null
    E2E_SESSION_UP=1
}

# Starts an interactive shell with job control in a new window (prompt
# "shell$ "), with korvane's settings in its environment, for tests that
# type their own command lines (e2e_type, e2e_keys Enter).
e2e_start_shell() {
    local script=$E2E_DIR/shell.sh
    {
        echo '#!/bin/bash'
        printf 'cd %q\n' "$E2E_DIR"
        printf 'export TERM=%q LANG=%q LC_ALL=%q PS1=%q\n' "$E2E_TERM" "$E2E_LANG" "$E2E_LANG" \
            'shell$ '
        local setting
        for setting in "${E2E_ENV[@]}"; do printf 'export %q\n' "$setting"; done
        echo 'exec bash --noprofile --norc -i'
    } > "$script"
    rm -f "$E2E_DIR/exit_code" "$E2E_DIR/stderr.txt"
    e2e_tmux -f /dev/null new-session -d -s e2e -x "$E2E_COLS" -y "$E2E_ROWS" \
        "exec bash $(printf %q "$script")" || e2e_fail "tmux would not start"
    e2e_tmux set-option -g status off >/dev/null
    E2E_SESSION_UP=1
    e2e_wait_for 'shell$'
}

# Ends the window (and korvane in it, if it still runs), for a test that
# starts korvane again.
e2e_stop() {
    # Killing the last session ends the server, which takes a moment: a new
    # session asked for meanwhile would reach the server as it goes away. So
    # the server is ended here, and gone, before anything starts again.
    local server_pid
    server_pid=$(e2e_tmux display-message -p '#{pid}' 2>/dev/null)
    e2e_tmux kill-server 2>/dev/null
    if [[ -n $server_pid ]]; then
        e2e_wait_until "the tmux server did not end" e2e_process_gone "$server_pid"
    fi
    E2E_SESSION_UP=
    return 0
}

e2e_process_gone() { ! kill -0 "$1" 2>/dev/null; }

e2e_screen() { e2e_tmux capture-pane -p -t e2e; }
e2e_row() { e2e_tmux capture-pane -p -N -t e2e -S "$1" -E "$1"; }
e2e_row_ansi() {
    e2e_tmux capture-pane -p -e -N -t e2e -S "$1" -E "$1" | sed 's/\x1b/\\e/g'
}
e2e_cursor() { e2e_tmux display-message -p -t e2e '#{cursor_x},#{cursor_y}'; }
e2e_title() { e2e_tmux display-message -p -t e2e '#{pane_title}'; }
e2e_pid() { e2e_tmux display-message -p -t e2e '#{pane_pid}'; }
e2e_pane_tty() { e2e_tmux display-message -p -t e2e '#{pane_tty}'; }

# Waits until the command succeeds; after E2E_TIMEOUT seconds the test
# fails with the description.
e2e_wait_until() {
    local description=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || e2e_fail "$description"
        sleep 0.05
    done
    E2E_ESCAPE_SENT=
}

e2e_screen_shows() { e2e_screen | grep -qF -- "$1"; }
e2e_screen_lacks() { ! e2e_screen_shows "$1"; }
e2e_row_starts() { [[ $(e2e_row "$1") == "$2"* ]]; }

# Waits until the screen shows text anywhere (a fixed string).
e2e_wait_for() { e2e_wait_until "the screen never showed \"$1\"" e2e_screen_shows "$1"; }
# Waits until the screen no longer shows text.
e2e_wait_gone() { e2e_wait_until "the screen still shows \"$1\"" e2e_screen_lacks "$1"; }
e2e_row_is() { [[ $(e2e_row "$1") == "$2" ]]; }
e2e_row_text_is() { [[ $(e2e_row "$1" | sed 's/ *$//') == "$2" ]]; }
e2e_row_holds() { [[ $(e2e_row "$1") == *"$2"* ]]; }
e2e_row_ansi_holds() { [[ $(e2e_row_ansi "$1") == *"$2"* ]]; }
e2e_row_blank() { [[ $(e2e_row "$1") =~ ^\ *$ ]]; }
# The row opens with exactly these SGR codes (written with \e) before its text.
e2e_row_colour_is() { [[ $(e2e_row_ansi "$1") == "$2"[!\\]* ]]; }

# Waits until row N starts with text, is text, holds text, or opens with
# these SGR codes.
e2e_expect_row() { e2e_wait_until "row $1 never started with \"$2\"" e2e_row_starts "$1" "$2"; }
e2e_expect_row_is() { e2e_wait_until "row $1 never was \"$2\"" e2e_row_is "$1" "$2"; }
e2e_expect_row_text() { e2e_wait_until "row $1 never was \"$2\"" e2e_row_text_is "$1" "$2"; }
e2e_expect_row_holds() { e2e_wait_until "row $1 never held \"$2\"" e2e_row_holds "$1" "$2"; }
e2e_expect_row_ansi_holds() {
    e2e_wait_until "row $1 never held $2" e2e_row_ansi_holds "$1" "$2"
}
e2e_expect_row_colour() {
    e2e_wait_until "row $1 never opened with $2" e2e_row_colour_is "$1" "$2"
}
e2e_cursor_is() { [[ $(e2e_cursor) == "$1" ]]; }
# Waits until the cursor is at COLUMN,ROW (both from 0).
e2e_expect_cursor() { e2e_wait_until "the cursor never came to $1" e2e_cursor_is "$1"; }

# Korvane tells a lone ESC from the start of a sequence by a short delay, so
# a key sent right after Escape could join it: a wait must see Escape's
# effect first.
e2e_check_no_escape_pending() {
    [[ -z ${E2E_ESCAPE_SENT:-} ]] ||
        e2e_fail "a key follows Escape before a wait has seen Escape's effect"
}

# Sends tmux keys in one write. Escape may only be the last of them.
e2e_keys() {
    e2e_check_no_escape_pending
    local at
    for ((at = 1; at < $#; at++)); do
        [[ ${!at} != Escape ]] || e2e_fail "Escape must be the last key of e2e_keys"
    done
    e2e_tmux send-keys -t e2e "$@"
    if [[ ${!#} == Escape ]]; then E2E_ESCAPE_SENT=1; fi
}

e2e_type() {
    e2e_check_no_escape_pending
    e2e_tmux send-keys -t e2e -l -- "$1"
}

# Resizes the window and waits until its terminal has the new size (the
# kernel has then sent SIGWINCH).
e2e_resize() {
    e2e_tmux resize-window -t e2e -x "$1" -y "$2"
    e2e_wait_until "the terminal never became $1x$2" e2e_tty_size_is "$1" "$2"
}
e2e_tty_size_is() { [[ $(stty size -F "$(e2e_pane_tty)" 2>/dev/null) == "$2 $1" ]]; }

# Korvane has the terminal once its modes are raw: its signal handlers are
# then in place, and what it loads comes after. (For windows of e2e_start:
# an interactive shell's line editor makes the modes raw too.)
e2e_terminal_is_raw() { stty -a -F "$(e2e_pane_tty)" 2>/dev/null | grep -qw -- -icanon; }
e2e_wait_terminal_taken() {
    e2e_wait_until "korvane never took the terminal" e2e_terminal_is_raw
}

# Waits for korvane to end; with an argument, expects that exit code.
# Sets E2E_EXIT_CODE.
e2e_wait_exit() {
    e2e_wait_until "korvane did not end" test -f "$E2E_DIR/exit_code"
    E2E_EXIT_CODE=$(<"$E2E_DIR/exit_code")
    if [[ $# -gt 0 && $E2E_EXIT_CODE != "$1" ]]; then
        e2e_fail "exit code $E2E_EXIT_CODE, expected $1"
    fi
}

# What korvane wrote to standard error (available after e2e_wait_exit).
e2e_stderr() { cat "$E2E_DIR/stderr.txt"; }

e2e_expect_tty_restored() {
    diff "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" >&2 ||
        e2e_fail "the terminal modes after exit differ from those before"
}

# ESC ends korvane with code 0, and the terminal has its modes back.
e2e_quit() {
    e2e_keys Escape
    e2e_wait_exit 0
    e2e_expect_tty_restored
}

# The process id of korvane itself (the window's script or shell is its
# parent), once it runs.
e2e_korvane_pid_now() { pgrep -P "$(e2e_pid)" -f -- "$E2E_KORVANE" | head -n 1; }
e2e_korvane_runs() { [[ -n $(e2e_korvane_pid_now) ]]; }
e2e_korvane_pid() {
    e2e_wait_until "korvane is not running" e2e_korvane_runs
    e2e_korvane_pid_now
}

# With korvane stopped under the shell of e2e_start_shell, which saved its
# modes first (stty -a > stty.shell): the terminal has the shell's modes;
# then fg brings korvane back, its status line starting with $1.
e2e_expect_shell_modes_then_fg() {
    e2e_type 'stty -a > stty.tmp && mv stty.tmp stty.stopped'
    e2e_keys Enter
    e2e_wait_until "the shell never ran stty" test -f "$E2E_DIR/stty.stopped"
    diff "$E2E_DIR/stty.shell" "$E2E_DIR/stty.stopped" >&2 ||
        e2e_fail "the stopped korvane left the terminal in other modes"
    rm "$E2E_DIR/stty.stopped"
    e2e_type 'fg'
    e2e_keys Enter
    e2e_expect_row 0 "$1"
    e2e_expect_row "$((E2E_ROWS - 1))" "F1=HELP"
}

# git as the tests run it: none of the user's settings, and every commit by
# one author at one time, so that what it writes is the same everywhere.
e2e_git() {
    GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null \
        GIT_AUTHOR_NAME="Ann Example" GIT_AUTHOR_EMAIL=ann@example.org \
        GIT_COMMITTER_NAME="Ann Example" GIT_COMMITTER_EMAIL=ann@example.org \
        GIT_AUTHOR_DATE=2024-01-02T03:04:05Z GIT_COMMITTER_DATE=2024-01-02T03:04:05Z git "$@"
}

e2e_pass() {
    echo "PASS: $(basename "$0")"
    exit 0
}
