// Saved areas and windows on the viewer's rectangles.
#include "viewer/screens/screen_areas.h"

#include "screen/cells.h"

void save_area(const ScreenRect& rect, std::vector<uint8_t>& area) {
    area.resize(static_cast<size_t>(scr_save_bytes(rect.top, rect.left, rect.bottom, rect.right)));
    scr_save(rect.top, rect.left, rect.bottom, rect.right, area.data());
}

void restore_area(const ScreenRect& rect, const std::vector<uint8_t>& area) {
    scr_restore(rect.top, rect.left, rect.bottom, rect.right, area.data());
}

void open_window(const ScreenRect& rect, uint16_t attr, WindowStyle style, const char* title,
                 const char* footer) {
    win_open(rect.top, rect.left, rect.bottom, rect.right, attr, attr, style, title, footer);
}
