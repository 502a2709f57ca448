// The one-line entry field: a caller's text edited in place on one row.
//
// The field edits characters. What characters it holds is its own: the
// PC's field holds those of code page 437 (a character below 80h is that
// byte, one above it the glyph of a byte from 80h up) and shows each as its
// byte, as the PC did; the modern presentation's holds any character, shown
// as itself, a wide one in two columns, typed as the user typed it
// (typed_character). Positions count characters either way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screen/keyboard.h"

// Where the entry field shows its cursor position (counted from 1) as the
// cursor moves: a field of width columns from (row, col) in attr.
struct ColumnCounter {
    int row;
    int col;
    uint16_t attr;
    int width = 3;
};

// Where a field shows: its row, and the columns it may take from its column.
struct FieldPlace {
    int row;
    int vis;
};
// Paints the screen under an entry field afresh (the window around the
// field included) after a host event that changes it: the display's new
// size (key_resize), or more of the document to take in (key_input); and
// returns where the field shows now, which a new size changes (a window at
// the foot of the screen moves with it). The field then shows itself again
// there.
using FieldBackdrop = FieldPlace (*)(KeyCode event);
// Told the text (as it would end now) each time a key has changed it,
// for a caller that shows what the text would do while it is typed. False
// when it was cut short (a key came meanwhile): it is told the text again
// after the next key, even one that leaves the text as it was.
using FieldWatcher = bool (*)(const std::u32string& text);

enum class FieldCharacters { code_page_437, unicode };
// How the field opens: as the PC's did (overwrite mode, the cursor on the
// first character), or as today's programs do (insert mode, the text
// offered selected with the cursor after it: typing or erasing replaces it
// whole, a cursor key keeps it for editing), or again after a mistake, the
// text kept for editing (insert mode, the cursor after it).
enum class FieldManners { pc, today, editing };

// The field: size characters shown in vis columns on row from col, in attr.
struct FieldSpec {
    int row;
    int col;
    int size;
    int vis;
    uint16_t attr;
    FieldCharacters characters = FieldCharacters::code_page_437;
    FieldManners manners = FieldManners::pc;
    std::optional<ColumnCounter> counter = std::nullopt;
    FieldBackdrop backdrop = nullptr;
    FieldWatcher watcher = nullptr;
    // Whether blanks typed at the end belong to the text, as in a pattern;
    // else the text ends at its last character that is not a blank, as the
    // PC's field ended it.
    bool keeps_blanks_at_end = false;
};

// Edits text (cut to the field's size as it opens) until a key ends the
// editing, and returns that key; text then has no trailing blanks (but those
// typed, in a field that keeps them). While
// the field is open text holds exactly size characters, blanks included.
// A host event never ends the editing: on a resize, and on more input when
// there is a backdrop, the backdrop (when there is one) is painted and the
// field shown again as it was, where the backdrop puts it, its text,
// cursor and insert mode kept.
KeyCode edit_field(const FieldSpec& field, std::u32string& text);
