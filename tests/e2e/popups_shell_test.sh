#!/bin/bash
# F10 leaves for the shell on the normal screen; exit there brings the viewer
# back as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
seq -f 'line %g' 1 40 > "$E2E_DIR/doc.txt"
E2E_ENV=(SHELL=/bin/sh "PS1=shell-prompt> ")

e2e_start doc.txt
e2e_wait_for "F1=HELP"
e2e_keys Down Down
e2e_keys F10
e2e_wait_for "shell-prompt>"
e2e_type "echo inside-the-shell"
e2e_keys Enter
e2e_wait_for "inside-the-shell"
e2e_type "exit"
e2e_keys Enter
e2e_wait_for "F1=HELP"
e2e_expect_row 1 "line 1"
e2e_expect_row 0 "L#3"
e2e_keys Escape
e2e_wait_exit 0
e2e_expect_tty_restored
e2e_pass
