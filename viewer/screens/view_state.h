// What the viewer shows, as one value reset as a whole: the document's name,
// the window on its lines, tagging, the sideways shift, following the end,
// the found text's mark, the screen's own lines at its width, the message
// in the key bar's place, and the link a topic hands to the command loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewer/document/line_store.h"
#include "viewer/presentation/layout.h"
#include "viewer/screens/line_cells.h"
#include "viewer/screens/shown_lines.h"

// The text that a search found, in the line's bytes; where it stands on the
// screen is the line's cells' to say (line_cells.h).
struct MatchMark {
    Line line;
    uint32_t offset;  // bytes into the line's text
    uint32_t length;  // bytes

    bool operator==(const MatchMark&) const = default;
};

// Where row 1 starts inside top_line in wrap mode: the display column of
// top_line's row that the window starts at. It holds while top_line is the
// line it was set for, so that another line put at the top shows from its
// first row (line_rows.h).
struct WrappedTop {
    Line line;
    uint64_t column = 0;

    bool operator==(const WrappedTop&) const = default;
};

// A command that waits for more of the count of the document's lines
// (count_waits.h): End, a line (by its number or its share, as typed), or a
// search going on in the lines to come, from the one at search_from.
struct CountWait {
    enum class Kind : uint8_t { end, line, search };
    Kind kind;
    std::string line;
    uint64_t search_from = 0;

    bool operator==(const CountWait&) const = default;
};

// The name the launcher gives standard input.
constexpr char kStandardInputPath[] = "/dev/stdin";

// The matches of the search that stands on a line, in its bytes, in the
// matches' attribute: the search's to tell (search_marks.h).
using LineMarker = void (*)(Line line, std::vector<CellMark>& marks);

struct View {
    // The name of the document; the classic loader upper-cases it. Not
    // limited to 80 characters: a name from the command line or a topic link
    // is kept whole.
    std::string view_file;
    // The directory of the document as its name was given, up to and with
    // the last slash (or backslash); empty for a name without one.
    std::string document_directory;
    // What the status line calls standard input (kStandardInputPath) where
    // names show as given: the page's name when man pipes it in.
    std::string standard_input_title = "(standard input)";
    // The first document of the run with two or more topics opens the index.
    bool index_on_start = true;
    // While the splash prompt is open: its field shows no column counter.
    bool splash_active = false;

    // The lines the window shows: the document's, or a filter view's.
    ShownLines shown_lines;
    int cursor_row = kFirstTextRow;  // a text row, the row of cur_line
    Line top_line;
    Line cur_line;
    Line bottom_line;
    // Display columns shifted left: a multiple of kShiftStep, but where
    // Ctrl-Left and Ctrl-Right put it (presentation.h). 0 in wrap mode.
    uint32_t h_offset = 0;
    // Wrap mode: long lines go on over the rows below them; else they are
    // cut at the screen's edge. And a column of line numbers beside the
    // text. Both start as the presentation says, and keys switch them.
    bool wrapping = false;
    bool numbering = false;
    WrappedTop wrapped_top;
    bool tag_mode = false;
    uint64_t tag_anchor = 0;  // line_no where tagging began
    // The lines that d and u move the window by, once a count said so; 0:
    // half the text rows.
    uint32_t half_page_lines = 0;
    // Follow mode: the end of the document in view as lines come.
    bool following_end = false;
    std::optional<CountWait> count_wait;
    std::optional<MatchMark> match_mark;
    // Every match of the search that stands is marked on the rows that show
    // it, while shown (ALT-M switches); the marker is none until a search.
    LineMarker line_marker = nullptr;
    bool matches_shown = true;

    // The screen's own lines at its width (fill_screen_lines): blanks, the
    // end-of-file marker with its label in the middle, and the key bar
    // (key_bar.h).
    std::string blank_line;
    std::string eof_marker_line;
    std::string key_bar_line;
    // The layout of the status line as it was last painted.
    StatusLayout status_shown = status_layout_on(kPcScreenCols, 0, 0, 0);
    // A message in the key bar's place until the next key (message_line.h).
    std::string message;

    // A topic chosen in the index that names a file, for the loop to open.
    bool link_pending = false;
    std::string link_name;

    bool operator==(const View&) const = default;
};

extern View view;

// The screen's own lines for the width of the screen now.
void fill_screen_lines();
// The line at the top of the window, from its first row, and current.
void head_window_with(Line line);
// document_directory from view_file, before the classic loader upper-cases it.
void note_document_directory();
// The view as the program starts with it.
void reset_view_state();
