#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/NAME/.

Each seed is one input in the layout that its target reads (see the comment
at the top of NAME_fuzz.cpp). Run it after changing a layout; the files it
writes are committed. Findings go to regressions/NAME/, by hand.
"""
import pathlib
import shutil
import struct

HERE = pathlib.Path(__file__).resolve().parent


def u16(value):
    return struct.pack("<H", value & 0xFFFF)


def u32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def counted(text):
    data = text.encode("latin-1") if isinstance(text, str) else text
    assert len(data) < 256
    return bytes([len(data)]) + data


def write_corpus(name, seeds):
    directory = HERE / "corpus" / name
    shutil.rmtree(directory, ignore_errors=True)
    directory.mkdir(parents=True)
    for seed_name, data in seeds.items():
        (directory / seed_name).write_bytes(data)


# ---------------------------------------------------------------- loader

def numbered(count, end=b"\n"):
    return b"".join(b"line %d" % n + end for n in range(1, count + 1))


LOADER = {
    "empty": b"",
    "lf": b"one\ntwo\n",
    "crlf": b"one\r\ntwo\r\n",
    "no-final-lf": b"one\ntwo",
    "cr-inside": b"ab\rcd\nef\r\r\n",
    "ctrl-z": b"before\nhalf\x1aafter\nmore\n",
    "nul-bytes": b"ab\x00cd\n\x00lead\n^\x00topic\n",
    "trailing-blanks": b"text   \n   \n\ttab\t\n  lead\n",
    "topics": b"^Intro\nfirst\n^beta@other.txt\n^ALPHA@\n^ 9lives\nsecond\n^end\n",
    "long-topic": b"^" + b"abcdefghij" * 3 + b" " * 10 + b"tail here@x@y\nline\n",
    "caret-later": b"a^b\n ^c\n^\n",
    "line-2000": b"x" * 2000 + b"\nafter\n",
    "line-2000-crlf": b"y" * 2000 + b"\r\nafter\r\n",
    "line-2001": b"ok\n" + b"z" * 2001 + b"\nnever\n",
    "line-2001-at-end": b"ok\n" + b"z" * 2001,
    "line-2001-with-crs": b"q" * 1990 + b"\r" * 20 + b"q" * 10 + b"\n",
    "every-byte": bytes(range(256)) + b"\n" + bytes(range(255, -1, -1)),
    "blank-lines": b"\n\n\n \n",
    "many-lines": numbered(300),
    "markers-201": b"".join(b"^T%03d\nl%d\n" % (n, n) for n in range(201)),
}

# ---------------------------------------------------------------- format

def fmt(format_text, *args, attr=0x1F):
    data = bytes([attr]) + counted(format_text)
    for kind, value in args:
        if kind == "n":
            data += u32(value)
        elif kind == "l":
            data += u32(value)
        else:
            data += counted(value)
    return data


FORMAT = {
    "splash": fmt("%|40s", ("s", "KORVANE VERSION 1.0")),
    "centre-number": fmt("%|5d", ("n", 42)),
    "file-name": fmt("%-50.50s", ("s", "A" * 60)),
    "line-number": fmt("%-6u", ("n", 0xFFFF)),
    "offset": fmt("%-3d", ("n", 1234)),
    "free-memory": fmt("%8lu", ("l", 123456789)),
    "commas": fmt("%,lu %,d %,d %,ld", ("l", 1234567), ("n", 999), ("n", -1234),
                  ("l", -1000000)),
    "zero-pad": fmt("%06d %6d %-05d", ("n", -42), ("n", -42), ("n", 42)),
    "most-negative": fmt("%d %ld %0,12ld", ("n", 0x8000), ("l", 0x80000000),
                         ("l", 0x80000000)),
    "bases": fmt("%x %lx %lb %b %o", ("n", 0xFFFF), ("l", 0xFFFFFFFF), ("l", 0xFFFFFFFF),
                 ("n", 5), ("n", 8)),
    "pointer": fmt("%p", ("s", "")),
    "chars": fmt("%c%3c%-3c|%c", ("n", 65), ("n", 65), ("n", 66), ("n", 0)),
    "precision": fmt("%.3s %.0s", ("s", "abcdef"), ("s", "abcdef")),
    "star-width": fmt("%*d", ("n", -5), ("n", 42)),
    "star-both": fmt("%-*.*s|%*.*s", ("n", 77), ("n", 77), ("s", "topic"), ("n", 77),
                     ("n", 77), ("s", " ")),
    "negative-precision": fmt("%.*s", ("n", -3), ("s", "abc")),
    "others": fmt("%% %5% %q %X %0-5d %i %e"),
    "printer-line": fmt("%s\n\r", ("s", "text")),
    "cut-short": fmt("abc%-0,"),
    "cut-after-star": fmt("x%*", ("n", 9)),
    "wide": fmt("%32767d%|-099s", ("n", 1), ("s", "wide")),
    "digits-wrap": fmt("%99999d", ("n", 7)),
    "overflow-buffer": fmt("%200s", ("s", "end")),
}

# ---------------------------------------------------------------- search

def search(pattern, *lines):
    return counted(pattern) + b"\n".join(line.encode("latin-1") for line in lines)


SEARCH = {
    "plain": search("abc", "xABCx", "none", "abc"),
    "hex": search("X'616263'", "xABCx", "abc"),
    "hex-lower-x": search("x'41'", "a", "A"),
    "hex-odd": search("X'414'", "A"),
    "hex-trailing": search("X'41'ZZ", "zz", "A"),
    "hex-empty": search("X''", "", "any"),
    "hex-zero": search("X'00'", "", "any"),
    "hex-any-char": search("X'GZ!~'", "text"),
    "empty": search("", "", "x"),
    "high-bytes": search("\x84\x8e", "\x84\x8e", "\x94\x99", "\x84\x8E"),
    "longer-than-lines": search("a much longer pattern", "short", "a much longer patter"),
    "blanks": search(" a b ", "x a b y", "a b"),
    "overlapping": search("aab", "aaab", "AAAB", "aAaB"),
    "at-end": search("end", "the END", "en"),
    "not-letters": search("[@`{", "{`@[", "[@`{", "{@`["),
    "full-field": search("X'" + "41" * 33 + "'", "A" * 40),
}

# ---------------------------------------------------------------- key decoder

def keys(*pieces, delay=25, latin1=False, terminal=()):
    data = bytes([1 if latin1 else 0, delay - 1, len(terminal)])
    for sequence, scan, ch in terminal:
        data += counted(sequence) + bytes([scan, ch])
    for piece in pieces:
        if isinstance(piece, bytes):
            piece = (piece, 0, False)
        text, pause, ask = piece
        # A piece holds at most 15 bytes; a longer one goes on at once.
        while True:
            part, text = text[:15], text[15:]
            data += bytes([len(part) | pause << 4 | (0x80 if ask else 0)]) + part
            if not text:
                break
            pause, ask = 0, False
    return data


KEY_DECODER = {
    "arrows": keys(b"\x1b[A\x1b[B\x1b[C\x1b[D"),
    "ss3": keys(b"\x1bOP\x1bOQ\x1bOH\x1bOF"),
    "tilde": keys(b"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[15~\x1b[21~"),
    "modifiers": keys(b"\x1b[1;5A\x1b[1;3B\x1b[1;2P\x1b[5;5~"),
    "lone-esc": keys(b"\x1b", (b"a", 5, False)),
    "esc-then-key": keys(b"\x1b", (b"[A", 1, True)),
    "alt": keys(b"\x1ba\x1bI\x1b\r\x1b\x7f"),
    "split-csi": keys(b"\x1b", b"[", b"1", b";", b"5", b"A"),
    "split-slowly": keys(b"\x1b", (b"[", 2, True), (b"1;5", 3, True), (b"A", 3, False)),
    "utf8": keys("é░ü€".encode(), "é".encode()[:1], "é".encode()[1:]),
    "utf8-broken": keys(b"\xc3", (b"A", 0, True), b"\xe2\x96", b"\xff\xfe"),
    "latin1": keys(b"\xe9\xfc\x85\x9b", latin1=True),
    "mouse-x10": keys(b"\x1b[M !!x"),
    "mouse-sgr": keys(b"\x1b[<0;10;5M\x1b[<0;10;5m"),
    "paste": keys(b"\x1b[200~text\x1b", b"[201~"),
    "linux-console": keys(b"\x1b[[A\x1b[[E\x1b[[Z"),
    "rxvt-alt": keys(b"\x1b\x1b[A\x1b\x1bOA\x1b\x1bx"),
    "rxvt-shift": keys(b"\x1b[2$\x1b[8^\x1b[7@"),
    "controls": keys(b"\x00\x01\x08\x09\x0d\x1a\x7f"),
    "csi-u": keys(b"\x1b[97;5u\x1b[13;5u\x1b[27;2;97~"),
    "terminfo": keys(b"\x1bOP\x1b[11~\x1bx", terminal=((b"[11~", 0x3B, 0), (b"x", 0x2D, 0))),
    "long-sequence": keys(b"\x1b[" + b"1" * 13, b"1" * 15, b"1" * 15, b"A"),
    "long-intermediates": keys(b"\x1b[" + b"#" * 13, b"#" * 15, b"#" * 15, b"%\x06"),
    "unknown": keys(b"\x1b[99z\x1b[?1;2c\x1b]0;title\x07"),
    "focus": keys(b"\x1b[I\x1b[O"),
    "mouse": keys(b"\x1b[<0;12;5M\x1b[<0;12;5m\x1b[<65;3;2M\x1b[<32;1;1M\x1b[M !!a"),
}

# ---------------------------------------------------------------- session

# The key table of session_fuzz.cpp, in its order.
SESSION_KEYS = [
    "down", "down_again", "down_once_more", "up", "up_again", "enter", "pgdn", "pgup", "home", "end", "right",
    "left", "alt_t", "alt_u", "P", "alt_p", "f1", "f2", "f3", "f4", "f10", "alt_g", "alt_i",
    "ctrl_enter", "ins", "del", "backspace", "tab", "ctrl_end", "p", "a", "X", "x", "'", "4",
    "1", "0", " ", "^", "@", ".", "*", "?", "d", "o", "c", "t", "h", "e", "r", "i", "m", "high",
    "f5", "shift_tab", "ctrl_home", "esc", "q", "/", "n", "N", "b", "g", "G", "j", "k", "alt_l",
    "shift_f3", "shift_f4", "ctrl_left", "ctrl_right", "alt_w", "#", "$", "-", "S",
]

# Mouse reports of session_fuzz.cpp, in its order: "mouse-KIND-ROW-COL" in a
# modern session is the byte E0h plus the kind's place, then the row and the
# column.
SESSION_MOUSE = ["wheel_up", "wheel_down", "press", "release"]


# The display sizes of session_fuzz.cpp, in its order; "resize-RxC" in a
# session with resizes is the byte F0h plus the size's place.
SESSION_SIZES = ["25x80", "24x80", "20x80", "30x100", "43x132", "60x200", "255x255", "21x81"]


def key_bytes(*names):
    """Each name is a key of the table or a resize; any other text is typed key by key."""
    data = b""
    for name in names:
        if name.startswith("resize-"):
            data += bytes([0xF0 + SESSION_SIZES.index(name[len("resize-"):])])
            continue
        if name.startswith("mouse-"):
            kind, row, col = name[len("mouse-"):].split("-")
            data += bytes([0xE0 + SESSION_MOUSE.index(kind), int(row), int(col)])
            continue
        for key in [name] if name in SESSION_KEYS else name:
            data += bytes([SESSION_KEYS.index(key)])
    return data


def session(document, *key_names, small_heap=0, mono=False, bios=False, cga=False, resizes=False,
            modern=False):
    options = ((1 if small_heap else 0) | (2 if mono else 0) | (4 if bios else 0) |
               (8 if cga else 0) | (16 if resizes else 0) | (32 if modern else 0))
    return (bytes([options]) + u16(small_heap) + u16(len(document)) + document +
            key_bytes(*key_names))


GUIDE = (b"^Contents\nKorvane guide\n" + numbered(40) + b"^Second part\n" + numbered(30) +
         b"^Other file@other.txt\n^Missing@nothing.txt\n^Directory@dir\n^Itself@doc.txt\n")
WIDE = b"".join((b"%03d " % n) + b"wide " * 40 + b"\n" for n in range(30))

SESSION = {
    "tour": session(numbered(60), "down", "down", "up", "pgdn", "pgdn", "pgup", "end", "up",
                    "up", "home", "enter", "esc"),
    "scroll-at-edges": session(numbered(30), *(["down"] * 25), "up", "pgdn", *(["up"] * 25),
                               "esc"),
    "short-document": session(numbered(5), "down", "down", "down", "down", "down", "down",
                              "pgdn", "end", "up", "esc"),
    "empty-document": session(b"", "down", "up", "pgdn", "pgup", "end", "home", "alt_t",
                              "P", "alt_p", "f3", "enter", "f4", "alt_i", "right", "esc"),
    "topics-only": session(b"^ONE\n^TWO\n", "enter", "down", "alt_i", "esc", "esc"),
    "tagging": session(numbered(50), "down", "alt_t", "down", "down", "up", "up", "up",
                       "alt_t", "alt_p", "P", "alt_t", "pgdn", "alt_u", "esc"),
    "sideways": session(WIDE, *(["right"] * 12), "left", "left", "down", "up", "home",
                        *(["left"] * 12), "esc"),
    "search": session(numbered(80), "f3", "1", "enter", "f4", "f4", "f3", "ctrl_end", "X",
                      "'", "4", "1", "'", "enter", "f4", "f3", "esc", "f4", "esc"),
    "search-not-found": session(numbered(10), "f3", "x", "x", "enter", "a", "down", "esc"),
    "index": session(GUIDE, "down", "enter", "alt_i", "pgdn", "pgup", "down", "down", "up",
                     "enter", "alt_i", "c", "enter", "esc"),
    "linked-file": session(GUIDE, "end", "enter", "alt_i", "o", "enter", "alt_i", "enter",
                           "down", "esc"),
    "missing-link": session(GUIDE, "enter", "alt_i", "m", "enter", "down", "esc"),
    "directory-link": session(GUIDE, "enter", "alt_i", "d", "enter", "a"),
    "new-file": session(numbered(12), "f2", "enter", "down", "f2", "ctrl_end", "o", "t", "h",
                        "e", "r", ".", "t", "x", "t", "enter", "down", "esc"),
    "new-file-missing": session(numbered(12), "f2", "ctrl_end", "a", "enter", "a"),
    "new-file-directory": session(numbered(12), "f2", "ctrl_end", "d", "i", "r", "enter", "a"),
    "new-file-escape": session(numbered(12), "f2", "esc"),
    "help-and-shell": session(numbered(40), "f1", "down", "down", "f10", "down", "alt_g",
                              "a", "up", "esc"),
    "field-keys": session(numbered(20), "f3", "a", "c", "ins", "x", "left", "del", "home",
                          "tab", "backspace", "ctrl_end", "f1", "f3", "down", "esc"),
    "small-heap": session(numbered(700), "a", small_heap=17000),
    "tiny-heap": session(numbered(3), "a", small_heap=1),
    "heap-for-topics": session(GUIDE, "alt_i", "enter", small_heap=16600),
    "monochrome": session(numbered(40), "down", "alt_t", "down", "pgdn", "up", "esc", mono=True),
    "bios-output": session(numbered(40), "down", "up", "f3", "1", "enter", "esc", bios=True),
    "cga": session(numbered(40), "down", "end", "up", "f1", "a", "esc", cga=True),
    "modern-keys": session(WIDE, "alt_l", "1", "4", "enter", "shift_f3", "d", "e",
                           "enter", "shift_f4", "n", "N", "/", "0", "1", "enter", "j", "k", "g",
                           "G", "b", " ", "f1", "pgdn", "f1", "a", "?", "X", "'", "4", "1", "'",
                           "enter", "right", "down", "alt_l", "a", "enter", "a", "q",
                           modern=True),
    "modern-mouse": session(numbered(60), "mouse-wheel_down-10-20", "mouse-wheel_up-3-0",
                            "mouse-press-5-30", "mouse-release-5-30", "mouse-press-24-0",
                            "a", "mouse-press-24-60", "esc", "mouse-press-0-0",
                            "mouse-press-30-70", "mouse-press-24-70", "f3", "1", "enter",
                            "mouse-press-12-0", "resize-43x132", "mouse-press-42-70", "q",
                            modern=True, resizes=True),
    "other-keys": session(numbered(30), "p", "ctrl_enter", "f5", "shift_tab", "ctrl_home",
                          "high", "^", "down", "esc"),
    "resizes": session(numbered(90), *(["down"] * 30), "resize-24x80", "down", "resize-43x132",
                       "pgdn", "resize-20x80", "up", "resize-255x255", "end", "resize-21x81",
                       "right", "resize-25x80", "esc", modern=True, resizes=True),
    "wrapped": session(WIDE + b"tall " * 900 + b"\n" + numbered(20), "alt_w", *(["down"] * 8),
                       "pgdn", "pgdn", *(["down"] * 30), "end", *(["up"] * 12), "#", "f3",
                       "t", "a", "enter", "resize-20x80", "pgup", "-", "S", "$",
                       "0", "-", "N", "alt_w", "resize-43x132", "down", "mouse-press-5-10",
                       "q", modern=True, resizes=True),
    "resize-in-pop-ups": session(GUIDE, "resize-60x200", "down", "resize-20x80", "enter",
                                 "f1", "resize-43x132", "a", "f3", "e", "resize-24x80",
                                 "enter", "f2", "resize-30x100", "resize-25x80", "esc",
                                 modern=True, resizes=True),
}


def main():
    write_corpus("loader", LOADER)
    write_corpus("format", FORMAT)
    write_corpus("search", SEARCH)
    write_corpus("key_decoder", KEY_DECODER)
    write_corpus("session", SESSION)
    for name in ("loader", "format", "search", "key_decoder", "session"):
        (HERE / "regressions" / name).mkdir(parents=True, exist_ok=True)


if __name__ == "__main__":
    main()
