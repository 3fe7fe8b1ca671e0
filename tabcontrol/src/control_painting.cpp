// Painting of the whole control: background, body, tabs and scroll buttons.
#include <cstring>

#include "tabcontrol/tab_drawing.h"
#include "tabcontrol/tab_layout.h"

namespace pelix {
namespace {

// Braced POINT lists refuse an int that may not fit their 16-bit fields, so the narrowing is
// spelled out here.
int16_t S16(int v) { return static_cast<int16_t>(v); }

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  // Bytes from 0xF8 up fail the first test and end here as stray bytes of length 1, while 0xE3
  // gives 3.
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Draws two joined segments with the selected pen. LineTo leaves out its end pixel, so the last
// point stays unpainted.
void Line(HDC dc, int x0, int y0, int x1, int y1, int x2, int y2) {
  MoveTo(dc, x0, y0);
  LineTo(dc, x1, y1);
  LineTo(dc, x2, y2);
}

}  // namespace

// Reading byte 255 is valid only because the length is known to exceed 255 by then.
std::size_t CutTabText(const char* field, std::size_t length) {
  if (length <= kMaxTabText) return length;
  const auto* p = reinterpret_cast<const unsigned char*>(field);
  // Find the start of the character that holds byte kMaxTabText; a sequence
  // is at most 4 bytes, so look back at most 3 continuation bytes.
  std::size_t start = kMaxTabText;
  while (start > kMaxTabText - 3 && IsContinuation(p[start])) --start;
  if (IsContinuation(p[start])) return kMaxTabText;  // not UTF-8 here: cut at the byte limit
  // A 3-byte character at bytes 254 to 256 gives start 254, and 254 + 3 is over 255, so the cut
  // falls at 254 and drops it whole.
  return start + SequenceLength(p[start]) > kMaxTabText ? start : kMaxTabText;
}

// Moves on by the full field and not by the kept part, so the cut tail of a long text never turns
// up as the next tab. "A||B" gives "A", an empty text and "B".
void CaptionFields::Next(char* out) {
  const char* bar = std::strchr(rest_, '|');
  const std::size_t length = bar ? static_cast<std::size_t>(bar - rest_) : std::strlen(rest_);
  const std::size_t kept = CutTabText(rest_, length);
  std::memcpy(out, rest_, kept);
  out[kept] = '\0';
  rest_ = bar ? bar + 1 : rest_ + length;
}

// Paints from back to front: parent background, body, visible tabs, scroll buttons. The fresh
// client area is stored in the record first, because the layout functions receive nothing but the
// record.
void PaintControl(TabRecord& rec, HDC dc) {
  RECT client{};
  GetClientRect(rec.controlWindow, &client);
  rec.clientRect = client;

  // The parent chooses the background brush and keeps ownership, so it is not deleted here; an
  // answer of 0 leaves the background unpainted.
  const HBRUSH background =
      static_cast<HBRUSH>(SendMessage(GetParent(rec.controlWindow), WM_CTLCOLOR, dc, MAKELONG(rec.controlWindow, 0)));
  if (background) {
    const HGDIOBJ old = SelectObject(dc, background);
    FillRect(dc, &client, background);
    SelectObject(dc, old);
  }

  const HBRUSH bodyBrush = CreateSolidBrush(ResolveColor(rec.FrontTabColor));
  HGDIOBJ oldBrush = 0;
  if (bodyBrush) oldBrush = SelectObject(dc, bodyBrush);
  const RECT body = BodyRect(rec);
  Rectangle(dc, body.left, body.top, body.right, body.bottom);
  if (rec.Style3D) {
    const int l = body.left, t = body.top, r = body.right, b = body.bottom;
    // Keeps the DC's own pen for the restore below, even when the shadow pen replaces the white
    // one in between.
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    Line(dc, l + 1, b - 3, l + 1, t + 1, r - 2, t + 1);
    Line(dc, l + 2, b - 4, l + 2, t + 2, r - 3, t + 2);
    const HPEN shadow = CreatePen(PS_SOLID, 1, rec.frontShadow);
    if (shadow) SelectObject(dc, shadow);
    // Rectangle leaves out its right and bottom edge, so the frame lies at r - 1 and b - 1 and
    // these shadow lines sit just inside it.
    Line(dc, r - 2, t + 2, r - 2, b - 2, l + 1, b - 2);
    Line(dc, r - 3, t + 3, r - 3, b - 3, l + 2, b - 3);
    SelectObject(dc, oldPen);
    if (shadow) DeleteObject(shadow);
  }
  if (bodyBrush) {
    // The brush must leave the DC before it is deleted, since GDI does not delete a selected
    // object properly.
    SelectObject(dc, oldBrush);
    DeleteObject(bodyBrush);
  }

  // Must run before the loop and the button test, which read the lastVisible and arrowsShown it
  // writes.
  ComputeRow(rec);

  CaptionFields fields(rec.captionText ? HostStringText(rec.captionText) : "");
  char text[kMaxTabText + 1];
  for (int i = 1; i <= rec.Tabs; ++i) {
    // Hidden tabs use up their field as well. With FirstTab 3 the first two texts are read and
    // dropped, so tab 3 still gets the third.
    fields.Next(text);
    if (rec.FirstTab <= i && i <= rec.lastVisible) DrawTab(rec, dc, i, text);
  }

  // Drawn last, so the buttons lie over any tab that reaches under them.
  if (rec.arrowsShown == 1) {
    DrawArrowButton(rec, dc, 1, rec.pressedArrow == 1);
    DrawArrowButton(rec, dc, 2, rec.pressedArrow == 2);
  }
}

void DrawArrowButton(const TabRecord& rec, HDC dc, int k, bool pressed) {
  const POINT o = ArrowOrigin(rec, k);
  const int x0 = o.x, y0 = o.y;
  struct D {
    int dx, dy;
  };
  static constexpr D kTriangles[4][3] = {
      {{7, 9}, {11, 5}, {11, 13}},  // row across, button 1: points left
      {{7, 5}, {11, 9}, {7, 13}},   // row across, button 2: points right
      {{5, 11}, {9, 7}, {13, 11}},  // row upright, button 1: points up
      {{5, 7}, {9, 11}, {13, 7}},   // row upright, button 2: points down
  };
  const bool upright = rec.Position == 2 || rec.Position == 3;
  // Upright rows use the second pair of triangles: Position 2 with button 2 gives index 2 + 1 = 3,
  // pointing down.
  const D* tri = kTriangles[(upright ? 2 : 0) + (k == 2 ? 1 : 0)];
  // A pressed button moves its triangle one pixel right and down.
  const int shift = pressed ? 1 : 0;
  POINT triangle[3];
  for (int j = 0; j < 3; ++j) triangle[j] = {S16(x0 + tri[j].dx + shift), S16(y0 + tri[j].dy + shift)};

  const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  const HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  const HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  const HGDIOBJ white = GetStockObject(WHITE_PEN);

  const HGDIOBJ oldBrush = SelectObject(dc, face);
  // Covers pixels 0 to 18 of the button, so the edge lines at 1 and 17 fall just inside the frame.
  Rectangle(dc, x0, y0, x0 + kArrowSize, y0 + kArrowSize);
  SelectObject(dc, black);
  Polygon(dc, triangle, 3);
  const HGDIOBJ oldPen = SelectObject(dc, white);
  // Pressed shows a single dark line at the top left; raised shows two white lines there and two
  // dark ones at the bottom right.
  if (pressed) {
    SelectObject(dc, shadow);
    Line(dc, x0 + 1, y0 + 16, x0 + 1, y0 + 1, x0 + 17, y0 + 1);
  } else {
    Line(dc, x0 + 1, y0 + 16, x0 + 1, y0 + 1, x0 + 17, y0 + 1);
    Line(dc, x0 + 2, y0 + 15, x0 + 2, y0 + 2, x0 + 16, y0 + 2);
    SelectObject(dc, shadow);
    Line(dc, x0 + 17, y0 + 2, x0 + 17, y0 + 17, x0 + 1, y0 + 17);
    Line(dc, x0 + 16, y0 + 3, x0 + 16, y0 + 16, x0 + 2, y0 + 16);
  }
  // Both old objects go back into the DC before the brush and pen made here are deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  if (face) DeleteObject(face);
  if (shadow) DeleteObject(shadow);
}

void ReleaseArrow(TabRecord& rec, HDC dc, int k) {
  if (rec.arrowsShown != 1) return;
  // The button is drawn from the argument and not from this field; clearing it keeps the next full
  // paint in step with what is on screen.
  rec.pressedArrow = 0;
  DrawArrowButton(rec, dc, k, false);
}

}  // namespace pelix
