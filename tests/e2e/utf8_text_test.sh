#!/bin/bash
# Today's text on a real terminal, in a UTF-8 locale and in C: accents, box
# drawing, CJK in two columns, combining marks, tabs, SGR colours and man's
# overstrike as attributes of the PC's palette, other escapes shown as
# nothing and never acted on; the sideways shift
# and C# in display columns, a wide character never cut in half at either
# edge; a code page 437 document; F3 for typed UTF-8 text, folding ü to Ü;
# a UTF-8 file name typed at F2.
source "$(dirname "$0")/lib.sh"
# tmux reads the screen and types the keys as UTF-8.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
e2e_init "$1"
# The PC's palette, whose colours the rows open with can be named.
E2E_ENV=(KORVANE_THEME=pc)

repeat() { printf "$1%.0s" $(seq "$2"); }
{
    printf 'Accents: café, naïve, Zürich\n'
    printf 'Box: ┌──┬──┐\n'
    printf 'Box: │ab│cd│\n'
    printf 'Box: └──┴──┘\n'
    printf 'CJK: 日本語のテキスト\n'
    printf 'CJK 漢字かな\n'
    printf 'Marks: e\xcc\x81 a\xcc\x88 n\xcc\x83\n'
    printf 'Name\tQty\tPrice\n'
    printf 'apple\t3\t1.20\n'
    printf 'kiwi\t12\t0.50\n'
    printf 'Colour: \e[31mred\e[0m \e[1;34mbold blue\e[0m \e[34mblue\e[m \e[4munder\e[0m plain\n'
    printf 'Man: B\bBo\bol\bld\bd and _\bu_\bn_\bd_\be_\br\n'
    # A title, a cleared screen, the normal screen: each would act if sent.
    printf 'Inert: \e]2;pwned\a \e[2J\e[H\e[?1049l end\n'
    printf '%s日本語\n' "$(repeat '=' 40)"
    printf '%s日本語\n' "$(repeat '=' 39)"
    printf '%s龍虎\n' "$(repeat . 79)"
    printf 'Upper: ÜBER ZÜRICH\n'
} > "$E2E_DIR/doc.txt"
# Written on the PC: code page 437 bytes, and one line that would be UTF-8
# on its own.
printf 'PC: caf\x82, Z\x81rich \xda\xc4\xc4\xbf\nAlso: caf\xc3\xa9\n' > "$E2E_DIR/pc.txt"
printf 'the café document\n' > "$E2E_DIR/café.txt"

# Expects rows: pairs of a row and its text (blanks at its end aside).
expect_rows() {
    while (($# > 0)); do
        e2e_expect_row_text "$1" "$2"
        shift 2
    done
}
title_is_kept() { [[ $(e2e_title) != *pwned* ]]; }
screen_is_ascii() { [[ $(e2e_screen | LC_ALL=C tr -d '\0-\177') == "" ]]; }

# What both locales show alike: the table's tabs as blanks to the next
# multiple of 8, colours, bold and underline as attributes (blue on the
# blue text row made light blue), the bar over a coloured line in its own
# colours and the line's colours back when it leaves; the right edge at C#0
# the marker of the line going on where a wide character would be cut.
expect_common_rows() {
    expect_rows 8 "Name    Qty     Price" 9 "apple   3       1.20" 10 "kiwi    12      0.50" \
        11 "Colour: red bold blue blue under plain" 12 "Man: Bold and under"
    expect_rows 16 "$(repeat . 79)>"
    e2e_expect_row_ansi_holds 11 'Colour: \e[31mred\e[97m \e[1m\e[94mbold blue\e[0m'
    e2e_expect_row_ansi_holds 11 '\e[94mblue\e[97m \e[4munder\e[0m\e[97m\e[44m plain'
    e2e_expect_row_ansi_holds 12 'Man: \e[1mBold\e[0m\e[97m\e[44m and \e[4munder'
    e2e_keys Down Down Down Down Down Down Down Down Down Down
    e2e_expect_row 0 "L#11 "
    e2e_expect_row_colour 11 '\e[97m\e[41m'
    e2e_wait_until "the bar shows the line's colours" eval '! e2e_row_ansi_holds 11 "\e[31m"'
    e2e_keys Up
    e2e_expect_row_ansi_holds 11 '\e[31mred'
    e2e_keys Home
    e2e_expect_row 0 "L#1 "
    e2e_wait_until "the document's title escape reached the terminal" title_is_kept
}

# The sideways shift by 5 (Right) and by half the width (Ctrl-Right), in
# display columns: C# and where the rows start, each row with text left of
# the screen marked at the edge, over a wide character there whole or cut.
expect_shifted_rows() {
    local utf8=$1
    e2e_keys Right
    e2e_expect_row 0 "L#1      C#5 "
    if [[ $utf8 ]]; then
        expect_rows 1 "<s: café, naïve, Zürich" 5 "< 本語のテキスト" 6 "<字かな" \
            7 $'< e\xcc\x81 a\xcc\x88 n\xcc\x83' 16 "<$(repeat . 73)龍虎"
    else
        expect_rows 1 "<s: cafe, naive, Zurich" 5 "< ? ? ? ? ? ? ?" 6 "<? ? ?" \
            7 "< e a n" 16 "<$(repeat . 73)? ?"
    fi
    e2e_expect_row 8 "<  Qty     Price"
    e2e_keys Left C-Right
    e2e_expect_row 0 "L#1      C#40 "
    if [[ $utf8 ]]; then
        expect_rows 14 "< 本語" 15 "<本語" 16 "<$(repeat . 38)龍虎"
    else
        expect_rows 14 "< ? ?" 15 "<? ?" 16 "<$(repeat . 38)? ?"
    fi
    e2e_keys C-Left
    e2e_expect_row 0 "L#1      C#0 "
    e2e_expect_row 14 "$(repeat '=' 40)"
}

# In C.UTF-8 every character as itself.
e2e_start doc.txt
e2e_wait_for "F1=HELP"
expect_rows 1 "Accents: café, naïve, Zürich" 2 "Box: ┌──┬──┐" 3 "Box: │ab│cd│" \
    4 "Box: └──┴──┘" 5 "CJK: 日本語のテキスト" 6 "CJK 漢字かな" 7 $'Marks: e\xcc\x81 a\xcc\x88 n\xcc\x83' \
    13 "Inert:   end" 14 "$(repeat '=' 40)日本語" \
    15 "$(repeat '=' 39)日本語" 17 "Upper: ÜBER ZÜRICH"
expect_common_rows
expect_shifted_rows utf8

# F3 finds text typed as UTF-8: C# counts its characters, not its bytes
# (the cursor + 1), the cursor stands after its columns (テキスト takes 8);
# the case-blind match folds ü and Ü.
# The found text in the PC palette's colours: yellow on brown.
MARKED='\e[93m\e[43m'
e2e_keys F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_type "Zürich"
e2e_expect_row 0 "L#1      C#7 "
e2e_keys Enter
e2e_wait_gone "ENTER STRING TO SEARCH FOR"
e2e_expect_row_ansi_holds 1 "naïve, ${MARKED}Zürich"
e2e_keys F4
e2e_expect_row 0 "L#17 "
e2e_expect_row_ansi_holds 1 "ÜBER ${MARKED}ZÜRICH"
e2e_keys Home Down F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_keys C-End
e2e_type "ü"
e2e_keys Enter
e2e_expect_row 0 "L#17 "
e2e_expect_row_ansi_holds 1 "Upper: ${MARKED}Ü"
e2e_keys Home F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_keys C-End
e2e_type "テキスト"
e2e_expect_cursor 9,2
e2e_keys Enter
e2e_expect_row 0 "L#5 "
e2e_expect_row_ansi_holds 1 "CJK: 日本語の${MARKED}テキスト"

# A text beyond the right edge is shifted into view, whole.
e2e_keys F3
e2e_wait_for "ENTER STRING TO SEARCH FOR"
e2e_keys C-End
e2e_type "龍虎"
e2e_keys Enter
e2e_expect_row 0 "L#16     C#5 "
e2e_expect_row_ansi_holds 1 "$(repeat . 73)${MARKED}龍虎"
e2e_quit
e2e_stop

# In C: the stand-ins the terminal has (line drawing through its alternate
# character set), '?' for the rest, a wide character still two columns;
# nothing but ASCII reaches the screen.
E2E_LANG=C
e2e_start doc.txt
e2e_wait_for "F1=HELP"
expect_rows 1 "Accents: cafe, naive, Zurich" 2 "Box: lqqwqqk" 3 "Box: xabxcdx" \
    4 "Box: mqqvqqj" 5 "CJK: ? ? ? ? ? ? ? ?" 6 "CJK ? ? ? ?" 7 "Marks: e a n" \
    13 "Inert:   end" 14 "$(repeat '=' 40)? ? ?" \
    15 "$(repeat '=' 39)? ? ?" 17 "Upper: UBER ZURICH"
e2e_expect_row_ansi_holds 2 $'Box: \x0elqqwqqk'
e2e_wait_until "the plain locale's screen holds bytes beyond ASCII" screen_is_ascii
expect_common_rows
expect_shifted_rows
e2e_quit
e2e_stop

# A document that is not all UTF-8 is code page 437, as the PC wrote it;
# in C with the same stand-ins.
for E2E_LANG in C.UTF-8 C; do
    e2e_start pc.txt
    e2e_wait_for "F1=HELP"
    if [[ $E2E_LANG == C ]]; then
        expect_rows 1 "PC: cafe, Zurich lqqk" 2 "Also: caft-"
    else
        expect_rows 1 "PC: café, Zürich ┌──┐" 2 "Also: caf├⌐"
    fi
    e2e_quit
    e2e_stop
done

# The classic presentation keeps code page 437 for UTF-8 and the tab's
# glyph.
E2E_LANG=C.UTF-8
e2e_start --classic doc.txt
e2e_wait_for "F1=HELP"
expect_rows 1 "Accents: caf├⌐, na├»ve, Z├╝rich" 8 "Name○Qty○Price"
e2e_quit
e2e_stop

# A name typed at F2 with a letter beyond ASCII opens that file; the status
# line and the prompt show it with a to z in capitals, and the name offered
# opens the same file again.
e2e_start doc.txt
e2e_wait_for "F1=HELP"
e2e_keys F2
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_keys C-End
e2e_type "café.txt"
e2e_expect_row 0 "L#1      C#9 "
e2e_keys Enter
e2e_expect_row 1 "the café document"
e2e_expect_row_holds 0 "FILE=café.txt "
e2e_keys F2
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_expect_row 2 "│café.txt "
e2e_keys Enter
e2e_wait_gone "ENTER FILESPEC TO VIEW"
e2e_screen_lacks "Unable to open" || e2e_fail "the name offered does not open the file"
e2e_expect_row 1 "the café document"
e2e_expect_row_holds 0 "FILE=café.txt "
e2e_quit
e2e_pass
