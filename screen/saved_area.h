// A rectangle of the screen kept as it was: each cell's character and
// attribute (as scr_save lays them out) and its text beside them. The
// program keeps the user's screen this way from start to exit; its windows
// keep nothing, the viewer paints what lay under them again.
#pragma once

#include <vector>

#include "platform/pc/platform.h"

struct SavedArea {
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;
    std::vector<uint8_t> cells;
    std::vector<VideoText> text;

    bool operator==(const SavedArea&) const = default;
};

SavedArea scr_save_area(int top, int left, int bottom, int right);
// Puts back what of the area lies on the screen now, which may have changed
// size since the area was saved.
void scr_restore_area(const SavedArea& area);
