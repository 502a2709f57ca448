#!/bin/bash
# F2 offers the current name, opens the file typed instead, keeps the
# document when the name does not open or is a FIFO, and goes back to it at
# ESC.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
printf 'first document\n' > "$E2E_DIR/first.txt"
printf 'second document\n' > "$E2E_DIR/second.txt"

e2e_start first.txt
e2e_wait_for "F1=HELP"
e2e_keys F2
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_expect_row 2 "│first.txt"
e2e_keys C-End
e2e_type "second.txt"
e2e_keys Enter
e2e_expect_row 1 "second document"
# A name that does not open keeps the document and says why until the next
# key; ESC at the prompt goes back to the document.
e2e_keys F2
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_type "nosuch.txt"
e2e_keys Enter
e2e_wait_for "cannot open nosuch.txt: No such file or directory"
e2e_expect_row 1 "second document"
# A FIFO is never opened: its open would wait for a writer.
mkfifo "$E2E_DIR/named.fifo"
e2e_keys F2
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_type "named.fifo"
e2e_keys Enter
e2e_wait_for "cannot open named.fifo: not a regular file"
e2e_expect_row 1 "second document"
e2e_keys Down
e2e_wait_gone "cannot open"
e2e_keys F2
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_wait_gone "cannot open"
e2e_keys Escape
e2e_wait_gone "ENTER FILESPEC TO VIEW"
e2e_expect_row 1 "second document"
e2e_keys Escape
e2e_wait_exit 0
e2e_expect_tty_restored
e2e_pass
