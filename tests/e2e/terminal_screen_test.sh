# The screen as the terminal shows it: the key bar, every byte of a document
# as its code page 437 glyph in the classic presentation (Unicode, and line
# drawing in a plain locale), and the shell's screen, cursor and modes back
# after ESC.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

KEY_BAR="F1=HELP F2=NEW-FILE F3=FIND F4=FIND-AGAIN F10=GOTO-DOS ALT-I=INDEX"

# Every byte but NUL, LF, CR and Ctrl-Z (which end lines and the file).
{
    printf 'C:\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c\x0e\x0f'
    printf '\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1b\x1c\x1d\x1e\x1f\x7f\n'
    printf 'A:'
    for byte in $(seq 32 126); do printf "\\x$(printf %02x "$byte")"; done
    printf '\nH:'
    for byte in $(seq 128 191); do printf "\\x$(printf %02x "$byte")"; done
    printf '\nU:'
    for byte in $(seq 192 255); do printf "\\x$(printf %02x "$byte")"; done
    printf '\n'
} > "$E2E_DIR/bytes.txt"

CONTROLS="C:☺☻♥♦♣♠•◘○♂♀♫☼►◄↕‼¶§▬↨↑↓←∟↔▲▼⌂"
ASCII="A: !\"#\$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_\`abcdefghijklm"
UPPER="H:ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
TOP="U:└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"$'\xc2\xa0'

# Given the shell's screen with two lines and the cursor below them.
E2E_BEFORE=$'shell line one\nshell line two\n'
e2e_start --classic "$E2E_DIR/bytes.txt"
e2e_wait_for "F1=HELP"

# The key bar on row 24 in black on green, and nothing scrolled.
e2e_expect_row 24 "$KEY_BAR"
e2e_expect_row_colour 24 '\e[30m\e[42m'
e2e_expect_row 0 "L#1 "

# Every byte shows as its glyph; no byte acts as a control code.
e2e_expect_row 1 "$CONTROLS"
e2e_expect_row 2 "$ASCII"
e2e_expect_row 3 "$UPPER"
e2e_expect_row 4 "$TOP"
e2e_expect_row 5 "**********************************end-of-file"

# ESC gives back the shell's screen, the cursor where it was, the modes.
e2e_keys Escape
e2e_wait_exit 0
e2e_expect_row 0 "shell line one"
e2e_expect_row 1 "shell line two"
e2e_expect_cursor 0,2
e2e_expect_tty_restored
e2e_stop

# The splash screen fills every cell with the light shade, the bottom-right
# one too, and writing that cell does not scroll the screen.
e2e_start
e2e_wait_for "ENTER FILESPEC TO VIEW"
e2e_expect_row_is 24 "$(printf '░%.0s' $(seq 80))"
e2e_expect_row 0 "░░░░░░░░"
e2e_keys Escape
e2e_wait_exit 0
e2e_stop

# In a plain locale: ASCII stand-ins, and line drawing through the
# terminal's alternate character set (tmux marks the shift with SO, ^N).
E2E_LANG=C
e2e_start --classic "$E2E_DIR/bytes.txt"
e2e_wait_for "F1=HELP"
e2e_expect_row 1 "C:oo*"
e2e_expect_row 2 "$ASCII"
e2e_expect_row 3 "H:CueaaaaceeeiiiAAEaAooouuyOUc}YPfaiounNao?--24!<>aaaxuuukkuxkjjjk"
drawn_with_line_drawing() { [[ $(e2e_row_ansi 3) == *$'\x0e'"aaaxuuukkuxkjjjk"* ]]; }
e2e_wait_until "the box drawing is not drawn with line drawing" drawn_with_line_drawing
screen_is_ascii() { [[ $(e2e_screen | LC_ALL=C tr -d '\0-\177') == "" ]]; }
e2e_wait_until "the plain locale's screen holds bytes beyond ASCII" screen_is_ascii
e2e_quit
e2e_pass
