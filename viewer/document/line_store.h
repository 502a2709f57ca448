// The document: every shown line of the file, in file order, in the line
// table (line_table.h): a compact index of where each line starts in the
// document's text, with its flags. A line is known by its place among the
// lines, so that its neighbours are the places beside it and its number is
// its place counted from first_line_no.
//
// A line's text lies where the file's bytes are: in the mapping of a
// regular file, in the bytes a stream was copied into, or, for a line with
// a CR inside read in the PC's text mode, in a copy without it.
//
// The rest of the viewer knows a line only through the functions below (its
// neighbours, its number, its text and length, its tag), never through how
// the store keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/document/line_table.h"

// What the load found in a line's text, for work that can skip a line
// without such bytes. The store keeps four bits a line.
enum LineFlag : uint32_t {
    kLineHasEscape = 1u << 0,    // ESC or BS
    kLineHasHighByte = 1u << 1,  // a byte of 80h or above
    kLineHasTab = 1u << 2,
    // Any other control byte: NUL, Ctrl-Z, DEL, a CR inside the line ...
    kLineHasControl = 1u << 3,
    // Only while the line is being stored: its text still has a CR inside
    // (in the PC's mode), and the store gives it a copy without.
    kLineHasInnerCr = 1u << 4,
};

// A stored line: its place among the document's lines, the first at 0. A
// Line{} is none. Good while its document is loaded.
class Line {
  public:
    constexpr Line() = default;
    constexpr explicit Line(uint64_t place) : place_(place) {}
    constexpr explicit operator bool() const { return place_ != kNone; }
    constexpr uint64_t place() const { return place_; }
    constexpr bool operator==(const Line&) const = default;

  private:
    static constexpr uint64_t kNone = UINT64_MAX;
    uint64_t place_ = kNone;
};

// What the viewer knows of its document, reset as a whole.
struct Document {
    Line first_line;
    Line last_line;
    uint64_t line_counter = 0;  // number given to the last stored line
    uint64_t line_total = 0;    // lines stored (#REC)
    // The number of first_line: line_counter + 1 when its load began.
    uint64_t first_line_no = 1;
    // The name the document was opened by; empty when it cannot be read
    // again (a pipe, a device).
    std::string reload_name;
    // Where the loader's notices show: the cursor as the program found it.
    int notice_row = 0;
    int notice_col = 0;

    bool operator==(const Document&) const = default;
};

extern Document document;

// The line after this one, or none after the last.
inline Line next_line(Line line) {
    return line == document.last_line ? Line{} : Line(line.place() + 1);
}
// The line before this one, or none before the first.
inline Line prev_line(Line line) {
    return line == document.first_line ? Line{} : Line(line.place() - 1);
}
// 1, 2, 3 ... among the stored lines of the document.
inline uint64_t line_no(Line line) {
    return document.first_line_no + line.place();
}
// The line's text (line_length bytes, without its line end and trailing
// blanks, not terminated) and flags at once.
LineFacts line_facts(Line line);
inline const char* line_text(Line line) {
    return line_facts(line).text;
}
inline uint32_t line_length(Line line) {
    return line_facts(line).length;
}
inline std::string_view line_view(Line line) {
    const LineFacts facts = line_facts(line);
    return {facts.text, facts.length};
}
inline uint32_t line_flags(Line line) {
    return line_facts(line).flags;
}
bool is_tagged(Line line);
void set_tagged(Line line, bool tagged);
// No line tagged.
void untag_every_line();

// The lines from one on, forwards or back, each with its text and flags,
// a step in constant time: for the scans that read many lines.
class LineCursor {
  public:
    explicit LineCursor(Line from);
    Line line() const { return Line(cursor_.line()); }
    const LineFacts& facts() const { return cursor_.facts(); }
    void next() { cursor_.next(); }
    void prev() { cursor_.prev(); }

  private:
    LineTable::Walk cursor_;
};

// Loads the file named by file_name, which is upper-cased in place unless the
// presentation keeps names as given (the name as given is what is opened).
// Every failure ends the program. (The loader is line_loader.cpp.)
void load_file(std::string& file_name);
// Releases every line, text and topic of the document.
void free_document();
// The store as the program starts with it; the document must be released.
void reset_line_store();
// The stored line with that number, or none.
Line line_by_number(uint64_t line_no);
// Shows the memory notice, waits for a key and ends the program (code 1).
[[noreturn]] void end_for_lack_of_memory();
// Whether the document's file has changed since it was loaded, as far as
// the looks at it have told (document_watch.h).
bool file_changed_since_load();
