// Drawing of the tab control: single tabs with their captions, the whole
// control and its scroll buttons. Every GDI object created for a step is
// deleted before the step returns; stock objects are never deleted.
#pragma once

#include <cstddef>
#include <string_view>

#include "tabcontrol/tab_record.h"

namespace pelix {

// Longest tab text in bytes.
inline constexpr std::size_t kMaxTabText = 255;

// A stored colour as RGB: bit 31 names the system colour of the low 16 bits.
COLORREF ResolveColor(uint32_t color);

// Point lists of one tab shape in the tab frame (u along the row, v <= 0).
struct TabShape {
  POINT outline[12];  // A: the filled polygon
  int outlineCount;
  POINT outer[12];       // B: the outer 3-D line
  POINT inner[12];       // C: the inner 3-D line, current tab only
  int lineCount;         // points of B and of C
  int splitTopLeft;      // k1: white part ends here for rows on top or left
  int splitBottomRight;  // k2: for rows at the bottom or right
  POINT captionCorner;   // frame corner opposite (0, 0)
};
TabShape ShapeOf(int style, int position, int w, int h);

void DrawTab(const TabRecord& rec, HDC dc, int i, const char* text);
void DrawCaption(const TabRecord& rec, HDC dc, RECT box, const char* text);

// Splits the caption into tab texts: each "|" byte ends a field (in UTF-8
// that byte is always a whole character). A field over kMaxTabText bytes is
// cut after its last whole UTF-8 character within the limit.
class CaptionFields {
 public:
  explicit CaptionFields(const char* caption) : rest_(caption ? caption : "") {}
  // Copies the next field, zero-ended, into out (kMaxTabText + 1 bytes);
  // an exhausted caption gives empty fields.
  void Next(char* out);

 private:
  const char* rest_;
};
// Length of a field of `length` bytes after the cut at kMaxTabText bytes.
std::size_t CutTabText(const char* field, std::size_t length);

void PaintControl(TabRecord& rec, HDC dc);
void DrawArrowButton(const TabRecord& rec, HDC dc, int k, bool pressed);
// Draws button k raised again when the buttons are shown.
void ReleaseArrow(TabRecord& rec, HDC dc, int k);

}  // namespace pelix
