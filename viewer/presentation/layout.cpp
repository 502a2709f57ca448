// The viewer's geometry, from the screen's rows and columns. On the PC's 25
// rows and 80 columns each function gives the program's own number: text
// rows 1 to 23, pages of 22 lines, the index window on rows 16 to 24 and
// columns 0 to 78, the splash texts from row 10, column 20.
#include "viewer/presentation/layout.h"

#include "screen/video_state.h"

namespace {

// The help window holds its 17 rows of 57 characters in a frame.
constexpr ScreenRect kHelpWindow{0, 0, 18, 59};
// The index window on the PC's screen: 9 of its 25 rows, 7 of them the list.
constexpr int kPcIndexRows = 9;
constexpr int kIndexFrameRows = 2;

}  // namespace

int screen_rows() {
    return video_state.rows;
}

int screen_cols() {
    return video_state.cols;
}

ScreenRect whole_screen() {
    return {0, 0, screen_rows() - 1, screen_cols() - 1};
}

int last_text_row() {
    return screen_rows() - 2;
}

int text_row_count() {
    return last_text_row() - kFirstTextRow + 1;
}

int key_bar_row() {
    return screen_rows() - 1;
}

int page_step() {
    return text_row_count() - 1;
}

ScreenRect prompt_window() {
    return {kFirstTextRow, 0, kPromptFieldRow + 1, screen_cols() - 1};
}

ScreenRect bottom_prompt_window() {
    const int rows = prompt_window().bottom - prompt_window().top;
    return {last_text_row() - rows, 0, last_text_row(), screen_cols() - 1};
}

ScreenRect help_window() {
    return {kHelpWindow.top, kHelpWindow.left, std::min(kHelpWindow.bottom, screen_rows() - 1),
            std::min(kHelpWindow.right, screen_cols() - 1)};
}

int index_list_rows() {
    const int window_rows = std::max(kPcIndexRows, screen_rows() * kPcIndexRows / kPcScreenRows);
    return window_rows - kIndexFrameRows;
}

ScreenRect index_window() {
    const int bottom = screen_rows() - 1;
    return {bottom - index_list_rows() - 1, 0, bottom, screen_cols() - 2};
}

// Below the prompt window on a screen too short for the middle.
int splash_title_row() {
    return std::max((screen_rows() - 1) / 2 - 2, prompt_window().bottom + 1);
}

int splash_text_col() {
    return (screen_cols() - kSplashTextWidth) / 2;
}

int eof_label_col(int label_width) {
    return (screen_cols() - label_width) / 2;
}

StatusLayout status_layout(uint64_t line_no, uint32_t offset, uint64_t records) {
    return status_layout_on(screen_cols(), line_no, offset, records);
}
