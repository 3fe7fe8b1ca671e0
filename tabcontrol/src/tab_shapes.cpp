// One tab: its outline in one of four shapes, 3-D edges, the opening of the
// current tab into the body, and its rotated, aligned caption.
#include <algorithm>
#include <cstring>

#include "tabcontrol/tab_drawing.h"
#include "tabcontrol/tab_layout.h"

namespace pelix {
namespace {

// Draws a tab in layers that must keep their order: filled outline, 3-D lines, caption, and for
// the current tab a borderless rectangle that opens it into the body. ShapeOf gives the points in
// the tab's own frame and PlaceTab turns them into client pixels, so one set of lists serves all
// four positions. DrawTab selects the brush and the rotated font first and keeps them to the end,
// because DrawCaption measures with that font and the opening is filled with that brush. Pixel
// extents, client rectangle and FirstTab are read from the record as they stand.
int16_t S16(int v) { return static_cast<int16_t>(v); }

struct UV {
  int u, v;
};

// Point (u, v) in a list written with w = W and h = H.
template <std::size_t N>
int Fill(POINT (&out)[12], const UV (&in)[N]) {
  // N must not exceed 12, the size of the target; the Round lists use all 12. Coordinates wrap to
  // 16 bits.
  for (std::size_t j = 0; j < N; ++j) out[j] = {S16(in[j].u), S16(in[j].v)};
  return static_cast<int>(N);
}

bool TopOrLeft(const TabRecord& rec) { return rec.Position == 0 || rec.Position == 2; }

// The Rectangle that wipes the body's outline (and 3-D lines) below the current tab.
RECT OpeningRect(const TabRecord& rec, int n) {
  // n is the slot counted from FirstTab, starting at 0. Flat top row at client origin 0, w = 75, h
  // = 20, n = 1: a = 75, b = 150, giving (76, 20, 151, 22). Drawn with a null pen, that fills
  // columns 76 to 149 of row 20, so the tab's side lines at 75 and 150 survive. The 3-D form
  // starts and ends further in to spare the edge lines too.
  const RECT rc = rec.clientRect;
  const int w = rec.tabWidthPx, h = rec.tabHeightPx;
  const int a = n * w, b = (n + 1) * w;
  const bool d3 = rec.Style3D != 0;
  auto r = [](int l, int t, int rr, int bb) { return RECT{S16(l), S16(t), S16(rr), S16(bb)}; };
  switch (rec.Position) {
    case 1:
      return d3 ? r(rc.left + a + 3, rc.bottom - h - 3, rc.left + b - 1, rc.bottom - h + 1)
                : r(rc.left + a + 1, rc.bottom - h - 1, rc.left + b + 1, rc.bottom - h + 1);
    case 2:
      return d3 ? r(rc.left + h, rc.top + a + 3, rc.left + h + 4, rc.top + b - 1)
                : r(rc.left + h, rc.top + a + 1, rc.left + h + 2, rc.top + b + 1);
    case 3:
      return d3 ? r(rc.right - h - 3, rc.top + a + 3, rc.right - h + 1, rc.top + b - 1)
                : r(rc.right - h - 1, rc.top + a + 1, rc.right - h + 1, rc.top + b + 1);
    default:
      return d3 ? r(rc.left + a + 3, rc.top + h, rc.left + b - 1, rc.top + h + 4)
                : r(rc.left + a + 1, rc.top + h, rc.left + b + 1, rc.top + h + 2);
  }
}

// move is true exactly where align holds TA_UPDATECP: the text then starts at the current
// position, which DrawCaption must set first.
struct TextPlacement {
  UINT align;
  bool move;
};

// Text alignment for Angle 1 and 3, and whether MoveTo sets the start point.
TextPlacement PlacementOf(int angle, int alignment) {
  // Angle 2 ignores the alignment here, and Angle 0 leaves placement to the DrawText format alone.
  // For 1 and 3 the top alignments 0, 3 and 6 need no start point.
  switch (angle) {
    case 2:
      return {TA_RIGHT | TA_BOTTOM, false};
    case 1:
      switch (alignment) {
        case 0:
        case 3:
        case 6:
          return {TA_RIGHT, false};
        case 1:
        case 2:
        case 7:
        case 8:
          return {TA_UPDATECP, true};
        default:
          return {TA_UPDATECP | TA_BOTTOM, true};
      }
    case 3:
      switch (alignment) {
        case 0:
        case 3:
        case 6:
          return {TA_BOTTOM, false};
        case 1:
        case 2:
          return {TA_UPDATECP | TA_RIGHT | TA_BOTTOM, true};
        default:
          return {TA_UPDATECP | TA_RIGHT, true};
      }
    default:
      return {0, false};
  }
}

// DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE, so only the top alignments can
// wrap a long caption.
constexpr UINT kDrawTextFormat[9] = {
    DT_WORDBREAK,                            // 0 Left - Top
    DT_VCENTER | DT_SINGLELINE,              // 1 Left - Middle
    DT_BOTTOM | DT_SINGLELINE,               // 2 Left - Bottom
    DT_RIGHT | DT_WORDBREAK,                 // 3 Right - Top
    DT_RIGHT | DT_VCENTER | DT_SINGLELINE,   // 4 Right - Middle
    DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,    // 5 Right - Bottom
    DT_CENTER | DT_WORDBREAK,                // 6 Center - Top
    DT_CENTER | DT_VCENTER | DT_SINGLELINE,  // 7 Center - Middle
    DT_CENTER | DT_BOTTOM | DT_SINGLELINE,   // 8 Center - Bottom
};

}  // namespace

COLORREF ResolveColor(uint32_t color) {
  // 0x80000005 asks for system colour 5; a plain colour just loses its top byte.
  if (color & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFFFF));
  return color & 0x00FFFFFF;
}

TabShape ShapeOf(int style, int position, int W, int H) {
  // The outer line runs 1 pixel inside the outline and the inner one 2 pixels inside. Both lists
  // must have the same number of points, since lineCount is taken from the outer one and used for
  // both.
  TabShape s{};
  switch (style) {
    case 1:
      s.outlineCount = Fill(s.outline, {UV{0, 0}, {4, -H}, {W - 4, -H}, {W, 0}});
      // The last point is doubled so that DrawTab can lower it to v = 2 and get a short vertical
      // run, matching the end of the inner line.
      s.lineCount = Fill(s.outer, {UV{1, -1}, {1, 0}, {5, 1 - H}, {W - 5, 1 - H}, {W - 1, 0}, {W - 1, 0}});
      Fill(s.inner, {UV{2, 2}, {2, 0}, {6, 2 - H}, {W - 6, 2 - H}, {W - 2, 0}, {W - 2, 3}});
      s.splitTopLeft = 4;
      s.splitBottomRight = 3;
      s.captionCorner = {S16(W - 4), S16(-H)};
      break;
    case 2:
      s.outlineCount = Fill(s.outline, {UV{0, 0},
                                        {0, 9 - H},
                                        {1, 8 - H},
                                        {2, 5 - H},
                                        {5, 2 - H},
                                        {9, -H},
                                        {W - 9, -H},
                                        {W - 8, 1 - H},
                                        {W - 5, 2 - H},
                                        {W - 2, 5 - H},
                                        {W, 9 - H},
                                        {W, 0}});
      s.lineCount = Fill(s.outer, {UV{1, -1},
                                   {1, 9 - H},
                                   {2, 8 - H},
                                   {3, 5 - H},
                                   {5, 3 - H},
                                   {9, 1 - H},
                                   {W - 9, 1 - H},
                                   {W - 8, 2 - H},
                                   {W - 5, 3 - H},
                                   {W - 3, 5 - H},
                                   {W - 1, 9 - H},
                                   {W - 1, 0}});
      Fill(s.inner, {UV{2, 2},
                     {2, 9 - H},
                     {3, 8 - H},
                     {4, 5 - H},
                     {5, 4 - H},
                     {9, 2 - H},
                     {W - 9, 2 - H},
                     {W - 8, 3 - H},
                     {W - 5, 4 - H},
                     {W - 4, 5 - H},
                     {W - 2, 9 - H},
                     {W - 2, 3}});
      // A split counts the points of the white part. Here 7 takes points 0 to 6, the near side,
      // its corner and the far edge; 2 takes the near side only, so the far edge falls in shadow.
      s.splitTopLeft = 7;
      s.splitBottomRight = 2;
      s.captionCorner =
          (position == 2 || position == 3) ? POINT{S16(W - 2), S16(2 - H)} : POINT{S16(W - 5), S16(2 - H)};
      break;
    case 3:
      s.outlineCount = Fill(s.outline, {UV{0, 0}, {0, -H}, {W, -H}, {W, 0}});
      s.lineCount = Fill(s.outer, {UV{1, -1}, {1, 1 - H}, {W - 1, 1 - H}, {W - 1, 0}});
      Fill(s.inner, {UV{2, 2}, {2, 2 - H}, {W - 2, 2 - H}, {W - 2, 3}});
      s.splitTopLeft = 3;
      s.splitBottomRight = 2;
      s.captionCorner = {S16(W), S16(-H)};
      break;
    // Any style outside 1 to 3 lands here: a box with its two far corners cut by 3 pixels.
    default:
      s.outlineCount = Fill(s.outline, {UV{0, 0}, {0, 3 - H}, {3, -H}, {W - 3, -H}, {W, 3 - H}, {W, 0}});
      s.lineCount = Fill(s.outer, {UV{1, -1}, {1, 3 - H}, {3, 1 - H}, {W - 3, 1 - H}, {W - 1, 3 - H}, {W - 1, 0}});
      Fill(s.inner, {UV{2, 2}, {2, 3 - H}, {3, 2 - H}, {W - 3, 2 - H}, {W - 2, 3 - H}, {W - 2, 3}});
      s.splitTopLeft = 4;
      s.splitBottomRight = 3;
      s.captionCorner = {S16(W), S16(-H)};
      break;
  }
  return s;
}

void DrawTab(const TabRecord& rec, HDC dc, int i, const char* text) {
  const bool current = i == rec.CurrTab;
  const bool d3 = rec.Style3D != 0;

  const HBRUSH brush = CreateSolidBrush(ResolveColor(current ? rec.FrontTabColor : rec.BackTabColor));
  HGDIOBJ oldBrush = 0;
  if (brush) oldBrush = SelectObject(dc, brush);

  const HGDIOBJ baseFont = rec.tabFont ? rec.tabFont : GetStockObject(SYSTEM_FONT);
  LOGFONT lf{};
  GetObject(baseFont, sizeof(LOGFONT), &lf);
  // Escapement is in tenths of a degree, so Angle 1 gives 900 and Angle 3 gives 2700.
  lf.lfEscapement = S16(rec.Angle * 900);
  const HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ oldFont = 0;
  if (font) oldFont = SelectObject(dc, font);

  const int oldMode = SetBkMode(dc, TRANSPARENT);

  TabShape s = ShapeOf(rec.Style, rec.Position, rec.tabWidthPx, rec.tabHeightPx);
  PlaceTab(rec, i, s.outline, s.outlineCount);
  if (d3) {
    if (current) {
      // The edge lines run on into the body's 3-D lines below the opening.
      s.outer[0] = {1, 1};
      // The end points are changed while still in the tab frame; after PlaceTab, y would no longer
      // be the distance from the body.
      s.outer[s.lineCount - 1].y = 2;
      PlaceTab(rec, i, s.inner, s.lineCount);
    }
    PlaceTab(rec, i, s.outer, s.lineCount);
  }
  Polygon(dc, s.outline, s.outlineCount);
  if (d3) {
    const int k = TopOrLeft(rec) ? s.splitTopLeft : s.splitBottomRight;
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    Polyline(dc, s.outer, k);
    if (current) Polyline(dc, s.inner, k);
    // If the pen cannot be created, the white pen stays selected and the rest of the line is drawn
    // white.
    const HPEN shadow = CreatePen(PS_SOLID, 1, current ? rec.frontShadow : rec.backShadow);
    if (shadow) SelectObject(dc, shadow);
    // Starts on the last white point so the two parts join. Square on a top row has 4 points and k
    // = 3: white takes points 0 to 2, shadow points 2 and 3.
    Polyline(dc, s.outer + (k - 1), s.lineCount - (k - 1));
    if (current) Polyline(dc, s.inner + (k - 1), s.lineCount - (k - 1));
    // The old pen goes back first, because GDI does not delete an object still selected into a DC.
    SelectObject(dc, oldPen);
    if (shadow) DeleteObject(shadow);
  }

  // PlaceTab may turn these so that the second corner lies left of or above the first; DrawCaption
  // puts them in order.
  POINT corners[2] = {{0, 0}, s.captionCorner};
  PlaceTab(rec, i, corners, 2);
  DrawCaption(rec, dc, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, text);

  if (current) {
    const HPEN nullPen = CreatePen(PS_NULL, 1, 0);
    HGDIOBJ oldPen = 0;
    if (nullPen) oldPen = SelectObject(dc, nullPen);
    const RECT o = OpeningRect(rec, i - rec.FirstTab);
    Rectangle(dc, o.left, o.top, o.right, o.bottom);
    if (nullPen) {
      SelectObject(dc, oldPen);
      DeleteObject(nullPen);
    }
  }

  if (brush) {
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  if (font) {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  SetBkMode(dc, oldMode);
}

// The caption font must already be selected in dc, since the text is measured before it is drawn.
void DrawCaption(const TabRecord& rec, HDC dc, RECT box, const char* text) {
  const DWORD extent = GetTextExtent(dc, text, Lstrlen(text));
  const int16_t cx = static_cast<int16_t>(LOWORD(extent));
  const int16_t cy = static_cast<int16_t>(HIWORD(extent));
  if (box.right < box.left) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  if (rec.Style3D) box = {S16(box.left + 2), S16(box.top + 2), S16(box.right - 2), S16(box.bottom - 2)};

  // Must come before the lookups: a value outside 0 to 8 would index past the format table, so it
  // becomes 7.
  const int alignment = (rec.Alignment >= 0 && rec.Alignment <= 8) ? rec.Alignment : 7;
  const TextPlacement p = PlacementOf(rec.Angle, alignment);
  const UINT oldAlign = SetTextAlign(dc, p.align);
  if (p.move) {
    // Halves are the 16-bit sums shifted right by one bit.
    auto half = [](int sum) { return S16(S16(sum) >> 1); };
    // With left + right = 100 and cx = 20, a centred alignment gives x = 40 for Angle 1 and 60 for
    // Angle 3. Top alignments never get here, so whatever is not a middle one is a bottom one and
    // takes box.bottom.
    int16_t x = 0, y = 0;
    const bool leftEdge = alignment == 1 || alignment == 2;
    const bool rightEdge = alignment == 4 || alignment == 5;
    const bool middle = alignment == 1 || alignment == 4 || alignment == 7;
    if (leftEdge)
      x = box.left;
    else if (rightEdge)
      x = box.right;
    else
      x = half(box.left + box.right + (rec.Angle == 1 ? -cx : cx));
    y = middle ? half(box.top + box.bottom + cy) : box.bottom;
    MoveTo(dc, x, y);
  }
  DrawText(dc, text, -1, &box, kDrawTextFormat[alignment]);
  // The DC belongs to the caller; a leftover alignment would shift the next text drawn with it.
  SetTextAlign(dc, oldAlign);
}

}  // namespace pelix
