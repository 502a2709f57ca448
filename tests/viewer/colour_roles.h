// The attributes of the colour set's roles (palette.h), as tests read them
// on the screen.
#pragma once

#include <cstdint>

constexpr uint8_t kText = 0x1F;
constexpr uint8_t kBar = 0x4F;
constexpr uint8_t kEof = 0x40;
constexpr uint8_t kMatch = 0x60;
constexpr uint8_t kFound = 0x6E;
constexpr uint8_t kNumber = 0x17;
constexpr uint8_t kEdge = 0x50;
