# Escape sequences in a document show as nothing and never reach the
# terminal: grep's matches in colour without its erase-in-line, ls's
# hyperlinks as their names, and a document of titles, modes, a cleared
# screen and a clipboard that leaves the pane's title and modes as they
# were.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'alpha one\nbeta two\ngamma one\n' > "$E2E_DIR/words.txt"
grep --color=always -n one "$E2E_DIR/words.txt" > "$E2E_DIR/grep.txt"
mkdir "$E2E_DIR/listed"
touch "$E2E_DIR/listed/first.txt" "$E2E_DIR/listed/second.txt"
ls --hyperlink=always --color=always "$E2E_DIR/listed" > "$E2E_DIR/ls.txt"
{
    printf 'plain line\n'
    printf 'Title: \e]0;pwned\a\e]2;pwned too\e\\ end\n'
    printf 'Modes: \e[?1049l\e[?25l\e[?1000h\e[?1h\e=\e[4h\e[?6h\e[?7l end\n'
    printf 'Clipboard: \e]52;c;cHduZWQ=\a end\n'
    printf 'Screen: \e[2J\e[H\e[5;5H\e[K\ec end\n'
    printf 'Strings: \eP1$r0m\e\\\e_apc\e\\\e^pm\e\\ end\n'
    printf 'C1: \xc2\x9b2J\xc2\x9d0;pwned\xc2\x9c end\n'
    printf 'Cut short: \e]0;pwned'
} > "$E2E_DIR/nasty.txt"

modes() {
    e2e_tmux display-message -p -t e2e \
        '#{pane_title}|#{alternate_on}|#{cursor_flag}|#{insert_flag}|#{keypad_cursor_flag}|#{keypad_flag}|#{mouse_any_flag}|#{origin_flag}|#{wrap_flag}'
}

# grep: the line numbers and matches in colour, no ← of ESC[K.
E2E_STDIN=$E2E_DIR/grep.txt
e2e_start
e2e_expect_row_text 1 "1:alpha one"
e2e_expect_row_text 2 "3:gamma one"
e2e_expect_row_ansi_holds 2 '\e[32m3'
e2e_expect_row_ansi_holds 2 '\e[31mone'
e2e_wait_gone "←"
e2e_wait_gone "[K"
e2e_quit
e2e_stop
E2E_STDIN=

# ls: each name once, no OSC 8 of its link.
e2e_start "$E2E_DIR/ls.txt"
e2e_expect_row_text 1 "first.txt"
e2e_expect_row_text 2 "second.txt"
e2e_wait_gone "8;;"
e2e_quit
e2e_stop

# The same pane's title and modes with a plain document and with one that
# would change them if it reached the terminal.
printf 'plain line\n' > "$E2E_DIR/plain.txt"
e2e_start "$E2E_DIR/plain.txt"
e2e_expect_row_text 1 "plain line"
plain_modes=$(modes)
e2e_quit
e2e_stop

e2e_start "$E2E_DIR/nasty.txt"
e2e_expect_row_text 1 "plain line"
e2e_expect_row_text 2 "Title:  end"
e2e_expect_row_text 3 "Modes:  end"
e2e_expect_row_text 4 "Clipboard:  end"
e2e_expect_row_text 5 "Screen:  end"
e2e_expect_row_text 6 "Strings:  end"
e2e_expect_row_text 7 "C1:  end"
e2e_expect_row_text 8 "Cut short:"
modes_are_plain() { [[ $(modes) == "$plain_modes" ]]; }
e2e_wait_until "the document changed the pane: $(modes) after $plain_modes" modes_are_plain
e2e_keys End Home Down Down
e2e_expect_row 0 "L#3 "
e2e_wait_until "the document changed the pane: $(modes) after $plain_modes" modes_are_plain
e2e_quit
e2e_pass
