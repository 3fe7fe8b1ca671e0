// Geometry and colours of the gallery picture: a grid of cells, each a
// label line above one tab control. Shared by the window, the PNG writer
// and the picture test.
#pragma once

#include <formshost/ctlhost.h>

namespace gallery {

inline constexpr int kColumns = 5;
inline constexpr int kMargin = 8;
inline constexpr int kLabelHeight = 18;
inline constexpr int kControlWidth = 240;
inline constexpr int kControlHeight = 170;
inline constexpr int kCellWidth = kControlWidth + 16;
inline constexpr int kCellHeight = kLabelHeight + kControlHeight + 12;

// The form's background, answered to WM_CTLCOLOR as a brush (light blue-grey).
inline constexpr COLORREF kFormBackground = 0x00F4EEE8;
inline constexpr COLORREF kFormText = 0x00000000;
// Tab colours of every variant: a white-ish (cream) front and a light grey back.
inline constexpr COLORREF kFrontColor = 0x00E0F0F8;
inline constexpr COLORREF kBackColor = 0x00C8C8C8;

struct Cell {
  int labelX, labelY;      // top-left of the label text
  int controlX, controlY;  // top-left of the control
};

constexpr Cell CellAt(int i) {
  const int x = kMargin + (i % kColumns) * kCellWidth;
  const int y = kMargin + (i / kColumns) * kCellHeight;
  return Cell{x, y, x, y + kLabelHeight};
}

constexpr int FormWidth() { return 2 * kMargin + kColumns * kCellWidth; }
constexpr int FormHeight(int cells) { return 2 * kMargin + ((cells + kColumns - 1) / kColumns) * kCellHeight; }

}  // namespace gallery
