#!/bin/bash
# Several documents at once (korvane a b c): each in turn with :n and :p,
# the status line saying which of how many, a name that does not open said
# on standard error and left out; with standard output no terminal, every
# one copied in order. Secure mode, as systemd asks for it
# (SYSTEMD_PAGERSECURE=1 sets LESSSECURE=1): F10 is refused and the viewing
# goes on.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'alpha one\nalpha two\n' > "$E2E_DIR/a.txt"
printf 'beta one\n' > "$E2E_DIR/b.txt"
printf 'gamma one\n' > "$E2E_DIR/c.txt"

# To a pipe: every document in order, the missing one said, code 1.
(cd "$E2E_DIR" && "$E2E_KORVANE" a.txt gone.txt b.txt c.txt 2> /dev/null | cat > out.txt)
[[ $(<"$E2E_DIR/out.txt") == $'alpha one\nalpha two\nbeta one\ngamma one' ]] ||
    e2e_fail "the copy: $(<"$E2E_DIR/out.txt")"
(cd "$E2E_DIR" && "$E2E_KORVANE" a.txt gone.txt b.txt > /dev/null 2> err.txt)
[[ $? == 1 && $(<"$E2E_DIR/err.txt") == "korvane: cannot open gone.txt: No such file or directory" ]] ||
    e2e_fail "the copy's message: $(<"$E2E_DIR/err.txt")"

e2e_start a.txt gone.txt b.txt c.txt
e2e_wait_for "F1=HELP"
e2e_expect_row_holds 0 "FILE=a.txt (file 1 of 3)"
e2e_expect_row 1 "alpha one"
e2e_keys : n
e2e_expect_row_holds 0 "FILE=b.txt (file 2 of 3)"
e2e_expect_row 1 "beta one"
e2e_keys M-n
e2e_expect_row_holds 0 "FILE=c.txt (file 3 of 3)"
e2e_keys : n
e2e_expect_row 24 "No next file"
e2e_keys : p
e2e_expect_row_holds 0 "FILE=b.txt (file 2 of 3)"
e2e_expect_row 24 "F1=HELP"
e2e_quit
[[ $(e2e_stderr) == "korvane: cannot open gone.txt: No such file or directory" ]] ||
    e2e_fail "stderr: $(e2e_stderr)"
e2e_stop

# Secure mode refuses the shell; the document stays.
cat > "$E2E_DIR/shell" <<'SCRIPT'
#!/bin/sh
touch "$(dirname "$0")/shell.ran"
SCRIPT
chmod +x "$E2E_DIR/shell"
E2E_ENV=(LESSSECURE=1 SHELL="$E2E_DIR/shell")
e2e_start a.txt
e2e_wait_for "F1=HELP"
e2e_keys F10
e2e_expect_row 24 "The shell is not available in secure mode"
e2e_keys Down
e2e_expect_row 0 "L#2 "
e2e_expect_row 24 "F1=HELP"
e2e_quit
[[ ! -e $E2E_DIR/shell.ran ]] || e2e_fail "the shell ran in secure mode"
e2e_stop

# As systemd's pager in secure mode.
if command -v systemctl > /dev/null; then
    KORVANE_DIR=$(cd "$(dirname "$E2E_KORVANE")" && pwd)
    E2E_ENV=(PATH="$KORVANE_DIR:$PATH" SHELL="$E2E_DIR/shell" HISTFILE=)
    e2e_start_shell
    e2e_type "SYSTEMD_PAGERSECURE=1 SYSTEMD_PAGER=korvane systemctl --help; echo \"ended: \$?\""
    e2e_keys Enter
    e2e_wait_for "F1=HELP"
    e2e_keys F10
    e2e_expect_row 24 "The shell is not available in secure mode"
    e2e_keys q
    e2e_wait_for "ended: 0"
    [[ ! -e $E2E_DIR/shell.ran ]] || e2e_fail "the shell ran under systemd's secure mode"
    e2e_stop
else
    echo "SKIP: systemctl is not installed; SYSTEMD_PAGERSECURE=1 is not tried"
fi
e2e_pass
