#!/bin/bash
# Long lines on a real terminal: a JSON document of one line of 200,000
# characters with --wrap, page by page to its end, each page sharing a row
# with the one before and no row passed over; rows cut at the edge marked
# there in black on magenta, on both edges once shifted, and $ showing the
# line's end; `git log` paged by `korvane -N`, each line's number dim beside
# it (skipped without git).
source "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
e2e_init "$1"

# The JSON: objects, the last one padded to make the line 200,000 long.
json=$E2E_DIR/one.json
line='['
for ((n = 0; ${#line} < 199900; n++)); do
    printf -v object '{"id":%d,"name":"item %d","ok":true},' "$n" "$n"
    line+=$object
done
last='{"pad":""}]'
line+="{\"pad\":\"$(head -c $((200000 - ${#line} - ${#last})) /dev/zero | tr '\0' x)\"}]"
printf '%s\n' "$line" > "$json"
((${#line} == 200000)) || e2e_fail "the JSON line has ${#line} characters"
rows=$((200000 / 80))
row_of_line() { printf '%s' "${line:$(($1 * 80)):80}"; }

e2e_start --wrap "$json"
e2e_wait_for "F1=HELP"
e2e_expect_row_is 1 "$(row_of_line 0)"
e2e_expect_row_is 23 "$(row_of_line 22)"
# Pages of 22 rows, to the one that shows the line's last row, the
# end-of-file marker under it.
for ((top = 22; top + 22 < rows - 1; top += 22)); do
    e2e_keys NPage
    e2e_expect_row_is 1 "$(row_of_line "$top")"
    e2e_expect_row_is 23 "$(row_of_line $((top + 22)))"
done
e2e_keys NPage
e2e_expect_row_is 1 "$(row_of_line "$top")"
e2e_expect_row_is $((rows - top)) "$(row_of_line $((rows - 1)))"
e2e_expect_row $((rows - top + 1)) "*****"
e2e_expect_row 0 "L#1      C#0 "
# Home and End go between the two ends, End to the last screenful.
e2e_keys Home
e2e_expect_row_is 1 "$(row_of_line 0)"
e2e_keys End
e2e_expect_row_is 1 "$(row_of_line $((rows - 23)))"
e2e_expect_row_is 23 "$(row_of_line $((rows - 1)))"
e2e_quit
e2e_stop

# Cut rows, marked where the line goes on: > at the right edge, < at the
# left once shifted, black on magenta.
MARKER='\e[30m\e[45m'
e2e_start "$json"
e2e_wait_for "F1=HELP"
e2e_expect_row_is 1 "${line:0:79}>"
e2e_expect_row_ansi_holds 1 "${MARKER}>"
e2e_keys Right
e2e_expect_row_is 1 "<${line:6:78}>"
e2e_expect_row_ansi_holds 1 "${MARKER}<"
e2e_keys '$'
e2e_expect_row 0 "L#1      C#199920 "
e2e_expect_row_is 1 "<${line:199921}"
e2e_keys 0
e2e_expect_row 0 "L#1      C#0 "
e2e_expect_row_is 1 "${line:0:79}>"
e2e_quit
e2e_stop

if ! command -v git >/dev/null; then
    echo "SKIP: git log with -N (git is not installed)"
    e2e_pass
fi
repo=$E2E_DIR/repo
e2e_git init -q "$repo" && e2e_git -C "$repo" symbolic-ref HEAD refs/heads/main ||
    e2e_fail "the scratch repository could not be made"
for n in $(seq 1 20); do
    echo "$n" > "$repo/file.txt"
    e2e_git -C "$repo" add file.txt && e2e_git -C "$repo" commit -q -m "Change $n" ||
        e2e_fail "commit $n could not be made"
done

# As git's pager, typed at a shell: 20 commits of 6 lines, the last
# without its blank, 119 lines: numbers of three digits and a blank.
KORVANE_DIR=$(cd "$(dirname "$E2E_KORVANE")" && pwd)
E2E_ENV=(PATH="$KORVANE_DIR:$PATH" GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null HISTFILE=)
e2e_start_shell
e2e_type "cd repo && GIT_PAGER='korvane -N' git log; echo \"git ended: \$?\""
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_expect_row 1 "  1 commit "
e2e_expect_row 2 "  2 Author: Ann Example <ann@example.org>"
e2e_expect_row 5 "  5     Change 20"
e2e_expect_row_colour 2 '\e[2m'
e2e_keys End
e2e_expect_row 23 "119     Change 1"
e2e_keys q
e2e_wait_for "git ended: 0"
e2e_pass
