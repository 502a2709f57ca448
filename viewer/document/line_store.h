// The document: every shown line of the file as a LineRec, in file order,
// in one array that never moves (its address space is reserved whole and
// filled as the file is read), so that a line's neighbours are the records
// beside it and its number is its place in the array.
//
// A record's text lies where the file's bytes are: in the mapping of a
// regular file, in the blocks that a stream was copied into, or, for a line
// with a CR inside read in the PC's text mode, in a copy without it.
//
// The rest of the viewer knows a line only through the functions below (its
// neighbours, its number, its text and length, its tag), never through the
// record's fields, so that the store may keep its lines as it likes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct LineRec {
    const char* text;  // no line end, no trailing blanks; not terminated
    uint32_t length;   // characters in text
    uint32_t flags;    // LineFlag bits
};
static_assert(sizeof(LineRec) == 16, "the records of a big file are most of its memory");

// The tag, and what the load found in a line's text, for work that can
// skip a line without such bytes.
enum LineFlag : uint32_t {
    kLineTagged = 1u << 0,
    kLineHasEscape = 1u << 1,    // ESC or BS
    kLineHasHighByte = 1u << 2,  // a byte of 80h or above
    kLineHasTab = 1u << 3,
    // Any other control byte: NUL, Ctrl-Z, DEL, a CR inside the line ...
    kLineHasControl = 1u << 4,
    // Only while the line is being stored: its text still has a CR inside
    // (in the PC's mode), and the store gives it a copy without.
    kLineHasInnerCr = 1u << 5,
};

// What the viewer knows of its document, reset as a whole.
struct Document {
    LineRec* first_line = nullptr;
    LineRec* last_line = nullptr;
    uint32_t line_counter = 0;  // number given to the last stored line
    uint32_t line_total = 0;    // lines stored (#REC)
    // The number of first_line: line_counter + 1 when its load began.
    uint32_t first_line_no = 1;
    // The name the document was opened by; empty when it cannot be read
    // again (a pipe, a device).
    std::string reload_name;
    // Where the loader's notices show: the cursor as the program found it.
    int notice_row = 0;
    int notice_col = 0;

    bool operator==(const Document&) const = default;
};

extern Document document;

// The line after this one, or null after the last.
inline LineRec* next_line(const LineRec* line) {
    const Document& d = document;
    return line == d.last_line ? nullptr : d.first_line + (line - d.first_line) + 1;
}
// The line before this one, or null before the first.
inline LineRec* prev_line(const LineRec* line) {
    const Document& d = document;
    return line == d.first_line ? nullptr : d.first_line + (line - d.first_line) - 1;
}
// 1, 2, 3 ... among the stored lines of the document.
inline uint32_t line_no(const LineRec* line) {
    return document.first_line_no + static_cast<uint32_t>(line - document.first_line);
}
// The line's text: line_length bytes, without its line end and trailing
// blanks, not terminated.
inline const char* line_text(const LineRec* line) {
    return line->text;
}
inline uint32_t line_length(const LineRec* line) {
    return line->length;
}
inline std::string_view line_view(const LineRec* line) {
    return {line->text, line->length};
}
inline uint32_t line_flags(const LineRec* line) {
    return line->flags;
}
inline bool is_tagged(const LineRec* line) {
    return (line->flags & kLineTagged) != 0;
}
inline void set_tagged(LineRec* line, bool tagged) {
    line->flags = tagged ? line->flags | kLineTagged : line->flags & ~kLineTagged;
}

// Loads the file named by file_name, which is upper-cased in place unless the
// presentation keeps names as given (the name as given is what is opened).
// Every failure ends the program. (The loader is line_loader.cpp.)
void load_file(std::string& file_name);
// False when the far heap has no room for the line.
bool append_line(const char* line);
// Releases every line, text and topic of the document.
void free_document();
// The store as the program starts with it; the document must be released.
void reset_line_store();
// The stored line with that number, or null; constant time.
LineRec* line_by_number(uint32_t line_no);
// Shows the memory notice, waits for a key and ends the program (code 1).
[[noreturn]] void end_for_lack_of_memory();
// Whether the document's file has changed since it was loaded, as far as
// the looks at it have told (document_watch.h).
bool file_changed_since_load();
