// The document: every shown line of the file as a LineRec in a doubly
// linked list on the far heap, each with its own heap copy of its text.
#pragma once

#include <cstdint>
#include <string>

struct LineRec {
    LineRec* prev;     // null for the first line
    LineRec* next;     // null for the last line
    uint16_t tagged;   // 0 or 1
    uint16_t length;   // characters in text
    uint32_t line_no;  // 1, 2, 3 ... among the stored lines
    char* text;        // NUL-terminated, no line end, no trailing blanks
};

constexpr int kMaxLineLength = 2000;

extern LineRec* first_line;
extern LineRec* last_line;
extern LineRec* cur_line;
extern uint32_t line_counter;  // number given to the last stored line
extern uint32_t line_total;    // lines stored (#REC)

// Loads the file named by file_name, which is upper-cased in place (the name
// as given is what is opened). Every failure ends the program.
void load_file(std::string& file_name);
// 0 when stored, 1 when the far heap has no room.
int append_line(const char* line);
// Releases every line, text and topic of the document.
void free_document();
// The stored line with that number, or null; constant time.
LineRec* line_by_number(uint32_t line_no);
// Shows the memory notice, waits for a key and ends the program (code 1).
[[noreturn]] void end_for_lack_of_memory();
