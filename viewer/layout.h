// The geometry of the viewer's screen, in one place: the status line, the
// text rows, the key bar, and what derives from them.
#pragma once

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kLastRow = kScreenRows - 1;
constexpr int kLastCol = kScreenCols - 1;
constexpr int kStatusRow = 0;
constexpr int kFirstTextRow = 1;
constexpr int kTextRows = kScreenRows - 2;
constexpr int kLastTextRow = kFirstTextRow + kTextRows - 1;
constexpr int kKeyBarRow = kLastRow;
// A page move shares one line with the page before it.
constexpr int kPageStep = kTextRows - 1;
constexpr int kScreenSaveBytes = kScreenRows * kScreenCols * 2;
