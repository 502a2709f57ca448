// The geometry of the viewer's screens, in one place. Every row and column
// that the viewer uses comes from here, derived from the screen's rows and
// columns as the screen kit found them (video_state): the status line on
// row 0, the text rows under it, the key bar on the last row, the fields of
// the status line, and where the prompts, the help window, the topic index
// and the splash screen stand.
//
// The PC's screen of 25 rows and 80 columns gives the program's own layout,
// and the classic presentation always has it; a larger screen lays out the
// same screens by the same rules.
#pragma once

#include <algorithm>
#include <cstdint>

// The PC's own screen.
constexpr int kPcScreenRows = 25;
constexpr int kPcScreenCols = 80;

// The smallest screen of the modern presentation: rows for the prompts and
// a few text rows, columns for the key bar's first words. A smaller
// terminal shows the part of this screen that fits.
constexpr int kSmallestScreenRows = 10;
constexpr int kSmallestScreenCols = 40;

// A rectangle of the screen, every side inclusive.
struct ScreenRect {
    int top;
    int left;
    int bottom;
    int right;

    bool operator==(const ScreenRect&) const = default;
};

int screen_rows();
int screen_cols();
ScreenRect whole_screen();

constexpr int kStatusRow = 0;
constexpr int kFirstTextRow = 1;
int last_text_row();
int text_row_count();
int key_bar_row();
// A page move shares one line with the page before it.
int page_step();

// The search and file-name prompts: rows 1 to 3 across the screen, the field
// on the middle row from column 1, the notices at the start of the bottom
// edge.
ScreenRect prompt_window();
constexpr int kPromptFieldRow = kFirstTextRow + 1;
constexpr int kPromptFieldCol = 1;
// The modern presentation's / and ? prompt: as the pagers have it, at the
// foot of the text rows, so that the window's first rows show what the
// pattern finds as it is typed.
ScreenRect bottom_prompt_window();
// The file-name field: the prompt's inside on the PC's screen.
constexpr int kFileFieldSize = kPcScreenCols - 2;

// F1's window, over the status line at the top-left; on a smaller screen
// as much of it as fits.
ScreenRect help_window();

// The DOCUMENT INDEX window on the bottom rows, one column short of the
// screen's width; its list fills it inside the frame. A taller screen gives
// the list the share of the rows that it has on 25, and never fewer than 7.
ScreenRect index_window();
int index_list_rows();

// The splash screen's title and maker, each centred in a field of this
// width on two rows about the screen's middle.
constexpr int kSplashTextWidth = 40;
int splash_title_row();
int splash_text_col();

// The column of "end-of-file" in the end-of-file marker, centred.
int eof_label_col(int label_width);

// The status line, left to right: L#, C#, #REC= and FILE= each with its
// value, the file name, then TAG and the free-memory figure at the right
// end. A value that needs more digits than the PC's template has room for
// moves the fields after it right, and the name gets what is left. A screen
// narrower than the PC's leaves the free-memory figure out, TAG at the
// right end, and one narrower still the FILE= label, for the name's sake.
struct StatusLayout {
    int line_no_label_col;
    int line_no_col;
    int offset_label_col;
    int offset_col;
    int offset_width;
    int records_label_col;
    int records_col;
    int file_label_col;
    int name_col;
    int name_width;
    int tag_col;
    int free_memory_col;
    bool file_label_shown;
    bool free_memory_shown;
    // The PC's own: 80 columns, every value within its room. The template
    // is then written as it stands, and the name as the PC wrote it.
    bool classic;
    bool operator==(const StatusLayout&) const = default;
};
constexpr int kFreeMemoryWidth = 8;

// The status line on a screen of cols columns for these values.
constexpr StatusLayout status_layout_on(int cols, uint64_t line_no, uint32_t offset,
                                        uint64_t records);
// The status line on this screen.
StatusLayout status_layout(uint64_t line_no, uint32_t offset, uint64_t records);

namespace status_fields {

constexpr int digits(uint64_t value) {
    int count = 1;
    for (; value >= 10; value /= 10)
        ++count;
    return count;
}

// The labels' widths, and the digits that each value has room for in the
// PC's template with a blank before the next label.
constexpr int kLineNoLabel = 2;   // L#
constexpr int kOffsetLabel = 2;   // C#
constexpr int kRecordsLabel = 5;  // #REC=
constexpr int kFileLabel = 5;     // FILE=
constexpr int kLineNoRoom = 6;
constexpr int kOffsetRoom = 3;
constexpr int kRecordsRoom = 4;
// TAG and the free-memory figure stand this far from the right edge, TAG
// alone at the end.
constexpr int kTagFromRight = 14;
constexpr int kFreeMemoryFromRight = 10;
constexpr int kTagWidth = 3;
// The narrowest screen with the FILE= label.
constexpr int kFileLabelCols = 60;

}  // namespace status_fields

constexpr StatusLayout status_layout_on(int cols, uint64_t line_no, uint32_t offset,
                                        uint64_t records) {
    using namespace status_fields;
    StatusLayout layout{};
    const int line_no_width = std::max(kLineNoRoom, digits(line_no));
    layout.offset_width = std::max(kOffsetRoom, digits(offset));
    const int records_width = std::max(kRecordsRoom, digits(records));
    layout.line_no_label_col = 0;
    layout.line_no_col = layout.line_no_label_col + kLineNoLabel;
    layout.offset_label_col = layout.line_no_col + line_no_width + 1;
    layout.offset_col = layout.offset_label_col + kOffsetLabel;
    layout.records_label_col = layout.offset_col + layout.offset_width + 1;
    layout.records_col = layout.records_label_col + kRecordsLabel;
    layout.file_label_col = layout.records_col + records_width + 1;
    layout.file_label_shown = cols >= kFileLabelCols;
    layout.name_col = layout.file_label_col + (layout.file_label_shown ? kFileLabel : 0);
    layout.free_memory_shown = cols >= kPcScreenCols;
    layout.tag_col = layout.free_memory_shown ? cols - kTagFromRight : cols - kTagWidth;
    layout.free_memory_col = cols - kFreeMemoryFromRight;
    layout.classic = cols == kPcScreenCols && line_no_width == kLineNoRoom &&
                     layout.offset_width == kOffsetRoom && records_width == kRecordsRoom;
    // The PC writes the name to the end of the row and lets TAG and the
    // figure cover it; otherwise it stops a blank short of TAG.
    layout.name_width =
        layout.classic ? cols - layout.name_col : layout.tag_col - 1 - layout.name_col;
    return layout;
}
