// The screen kit's windows on the viewer's rectangles (ScreenRect).
#pragma once

#include <cstdint>

#include "screen/windows.h"
#include "viewer/presentation/layout.h"

// win_open on the rectangle, its fill and frame in one attribute.
void open_window(const ScreenRect& rect, uint16_t attr, WindowStyle style, const char* title,
                 const char* footer);
