// The document: every shown line of the file as a LineRec in a doubly
// linked list on the far heap, each with its own heap copy of its text.
//
// The rest of the viewer knows a line only through the functions below (its
// neighbours, its number, its text and length, its tag), never through the
// record's fields, so that the store may keep its lines as it likes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct LineRec {
    LineRec* prev;     // null for the first line
    LineRec* next;     // null for the last line
    uint16_t tagged;   // 0 or 1
    uint16_t length;   // characters in text
    uint32_t line_no;  // 1, 2, 3 ... among the stored lines
    char* text;        // no line end, no trailing blanks
};

// The line after this one, or null after the last.
inline LineRec* next_line(const LineRec* line) {
    return line->next;
}
// The line before this one, or null before the first.
inline LineRec* prev_line(const LineRec* line) {
    return line->prev;
}
// 1, 2, 3 ... among the stored lines of the document.
inline uint32_t line_no(const LineRec* line) {
    return line->line_no;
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
inline bool is_tagged(const LineRec* line) {
    return line->tagged != 0;
}
inline void set_tagged(LineRec* line, bool tagged) {
    line->tagged = tagged ? 1 : 0;
}

constexpr int kMaxLineLength = 2000;

extern LineRec* first_line;
extern LineRec* last_line;
extern LineRec* cur_line;
extern uint32_t line_counter;  // number given to the last stored line
extern uint32_t line_total;    // lines stored (#REC)

// Loads the file named by file_name, which is upper-cased in place (the name
// as given is what is opened). Every failure ends the program.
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
