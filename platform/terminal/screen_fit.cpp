// The size logic of the terminal host.
#include "platform/terminal/screen_fit.h"

#include <algorithm>

// Works out how much of the screen a terminal can show; too few rows or too few columns alone is
// enough to bring up the notice.
ScreenFit fit_screen(int terminal_rows, int terminal_columns, int screen_rows, int screen_columns) {
    ScreenFit fit;
    terminal_rows = std::max(terminal_rows, 0);
    terminal_columns = std::max(terminal_columns, 0);
    fit.shown_rows = std::min(terminal_rows, screen_rows);
    fit.shown_columns = std::min(terminal_columns, screen_columns);
    bool fits = terminal_rows >= screen_rows && terminal_columns >= screen_columns;
    if (fits || terminal_rows == 0) return fit;

    fit.notice_row = terminal_rows - 1;
    // The screen loses a row only if it reaches the notice: 25 rows on a 24-row terminal show 23,
    // but on a 50-row one that is merely too narrow, all 25.
    fit.shown_rows = std::min(fit.shown_rows, fit.notice_row);
    std::string size = std::to_string(screen_columns) + "x" + std::to_string(screen_rows);
    std::string now = std::to_string(terminal_columns) + "x" + std::to_string(terminal_rows);
    fit.notice = "Korvane needs a terminal of " + size + " (this one is " + now + ")";
    // For an 80x25 screen on 40x24 the full text takes 53 columns, the short one 19.
    if (static_cast<int>(fit.notice.size()) > terminal_columns)
        fit.notice = "Korvane needs " + size;
    // The min keeps resize from padding a shorter notice with null characters.
    fit.notice.resize(std::min(fit.notice.size(), static_cast<size_t>(terminal_columns)));
    return fit;
}

DisplaySize display_for_terminal(int terminal_rows, int terminal_columns, DisplaySize smallest) {
    // std::clamp needs smallest to be within the maximum in both dimensions; otherwise its
    // behaviour is undefined.
    return {std::clamp(terminal_rows, smallest.rows, kMaxDisplayRows),
            std::clamp(terminal_columns, smallest.cols, kMaxDisplayColumns)};
}
