// Windows on the viewer's rectangles.
#include "viewer/screens/screen_areas.h"

// Passes the edges in win_open's order, top, left, bottom, right, and attr twice.
void open_window(const ScreenRect& rect, uint16_t attr, WindowStyle style, const char* title,
                 const char* footer) {
    win_open(rect.top, rect.left, rect.bottom, rect.right, attr, attr, style, title, footer);
}
