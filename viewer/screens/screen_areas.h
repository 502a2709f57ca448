// The screen kit's rectangles as the viewer's ScreenRect: an area saved
// while a pop-up covers it, in a buffer sized for the screen in force, and
// the framed window drawn on a rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/windows.h"
#include "viewer/presentation/layout.h"

// Saves the rectangle into area, which is sized to hold it.
void save_area(const ScreenRect& rect, std::vector<uint8_t>& area);
// Puts back what save_area saved of the same rectangle.
void restore_area(const ScreenRect& rect, const std::vector<uint8_t>& area);
// win_open on the rectangle, its fill and frame in one attribute.
void open_window(const ScreenRect& rect, uint16_t attr, WindowStyle style, const char* title,
                 const char* footer);
