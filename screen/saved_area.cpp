// Saved areas, row by row: a row's cells and text are put back only as far
// as the screen now reaches.
#include "screen/saved_area.h"

#include <algorithm>

#include "screen/cells.h"
#include "screen/video_state.h"

SavedArea scr_save_area(int top, int left, int bottom, int right) {
    SavedArea area{top, left, bottom, right, {}, {}};
    const auto cells = static_cast<size_t>((bottom - top + 1) * (right - left + 1));
    area.cells.resize(cells * 2);
    area.text.resize(cells);
    scr_save(top, left, bottom, right, area.cells.data());
    scr_save_text(top, left, bottom, right, area.text.data());
    return area;
}

void scr_restore_area(const SavedArea& area) {
    const int width = area.right - area.left + 1;
    const int bottom = std::min(area.bottom, video_state.rows - 1);
    const int right = std::min(area.right, video_state.cols - 1);
    if (right < area.left) return;
    for (int row = area.top; row <= bottom; ++row) {
        const auto first = static_cast<size_t>((row - area.top) * width);
        scr_restore(row, area.left, row, right, area.cells.data() + first * 2);
        scr_restore_text(row, area.left, row, right, area.text.data() + first);
    }
}
