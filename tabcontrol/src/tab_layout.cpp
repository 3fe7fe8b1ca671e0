// Tab row geometry shared by painting and mouse handling.
#include "tabcontrol/tab_layout.h"

#include "tabcontrol/tab_properties.h"

namespace pelix {
namespace {

// Turns the record's client rectangle, tab extents and Position into the places of the body, the
// tabs and the two scroll buttons, and turns mouse points back into tab or button numbers.
// ComputeRow decides whether buttons show and which tab is the last visible one; HitArrow, HitTab
// and ScrollStep rely on those results, so it has to run after a change to the row. Position 0
// puts the row at the top, 1 at the bottom, 2 at the left and 3 at the right.
int16_t S16(int v) { return static_cast<int16_t>(v); }

bool RowIsVertical(const TabRecord& rec) { return rec.Position == 2 || rec.Position == 3; }

}  // namespace

// Guards the divisions by tabWidthPx in ComputeRow and HitTab.
bool HasTabExtent(const TabRecord& rec) { return rec.tabWidthPx >= 1 && rec.tabHeightPx >= 1; }

RECT BodyRect(const TabRecord& rec) {
  RECT rc = rec.clientRect;
  const int16_t h = rec.tabHeightPx;
  switch (rec.Position) {
    case 1:
      rc.bottom = S16(rc.bottom - h);
      break;
    case 2:
      rc.left = S16(rc.left + h);
      break;
    case 3:
      rc.right = S16(rc.right - h);
      break;
    default:
      rc.top = S16(rc.top + h);
      break;
  }
  return rc;
}

int16_t RowLength(const TabRecord& rec) {
  const RECT rc = rec.clientRect;
  return RowIsVertical(rec) ? S16(rc.bottom - rc.top) : S16(rc.right - rc.left);
}

void ComputeRow(TabRecord& rec) {
  if (!HasTabExtent(rec)) {
    rec.arrowsShown = 0;
    rec.lastVisible = S16(rec.FirstTab - 1);
    return;
  }
  const int16_t length = RowLength(rec);
  const int16_t w = rec.tabWidthPx;
  const int16_t fit = S16(length / w);
  const int16_t fitWithButtons = S16(S16(length - 2 * kArrowSize) / w);
  // The buttons stay once the row is scrolled, even if all tabs would fit, because they lead back
  // to the first tabs. With length 300, width 48 and 19-pixel buttons, 6 tabs fit without buttons
  // and 262 / 48 = 5 with them.
  if (rec.FirstTab == 1 && rec.Tabs <= fit) {
    rec.arrowsShown = 0;
    rec.lastVisible = rec.Tabs;
  } else {
    rec.arrowsShown = 1;
    // This can run past Tabs near the end of the row, so users of lastVisible must check Tabs as
    // well.
    rec.lastVisible = S16(rec.FirstTab + fitWithButtons - 1);
  }
}

// Maps points from tab coordinates to the window in place, so a list may be passed only once. Here
// u runs along the row and v across it, with v = 0 at the body and negative values pointing away.
// With height 32 in a 300 by 200 client area, (4, -32) in the first slot becomes (4, 0) at the top
// and (4, 199) at the bottom.
void PlaceTab(const TabRecord& rec, int i, POINT* points, int count) {
  const RECT rc = rec.clientRect;
  const int16_t w = rec.tabWidthPx;
  const int16_t h = rec.tabHeightPx;
  const int16_t along = S16(S16(i - rec.FirstTab) * w);
  for (int j = 0; j < count; ++j) {
    const int16_t u = points[j].x;
    const int16_t v = points[j].y;
    switch (rec.Position) {
      case 1:
        points[j] = {S16(rc.left + along + u), S16(rc.bottom - h - 1 - v)};
        break;
      case 2:
        points[j] = {S16(rc.left + h + v), S16(rc.top + along + u)};
        break;
      case 3:
        points[j] = {S16(rc.right - h - 1 - v), S16(rc.top + along + u)};
        break;
      default:
        points[j] = {S16(rc.left + along + u), S16(rc.top + h + v)};
        break;
    }
  }
}

POINT ArrowOrigin(const TabRecord& rec, int k) {
  const RECT rc = rec.clientRect;
  const int16_t h = rec.tabHeightPx;
  // Button 1 starts two button sizes before the end of the row and button 2 one size before it.
  const int16_t offset = S16((k - 3) * kArrowSize);
  switch (rec.Position) {
    case 1:
      return {S16(rc.right + offset), S16(rc.bottom - h)};
    case 2:
      return {S16(rc.left + h - kArrowSize), S16(rc.bottom + offset)};
    case 3:
      return {S16(rc.right - h), S16(rc.bottom + offset)};
    default:
      return {S16(rc.right + offset), S16(rc.top + h - kArrowSize)};
  }
}

int HitArrow(const TabRecord& rec, int x, int y) {
  if (rec.arrowsShown == 0 || !HasTabExtent(rec)) return 0;
  for (int k = 1; k <= 2; ++k) {
    const POINT o = ArrowOrigin(rec, k);
    // One pixel smaller than the drawn button on the right and bottom.
    if (o.x <= x && x < o.x + kArrowSize - 1 && o.y <= y && y < o.y + kArrowSize - 1) return k;
  }
  return 0;
}

int HitTab(const TabRecord& rec, int x, int y) {
  if (!HasTabExtent(rec)) return 0;
  const RECT rc = rec.clientRect;
  const int16_t h = rec.tabHeightPx;
  int16_t a = 0;
  switch (rec.Position) {
    case 1:
      if (y < rc.bottom - h) return 0;
      a = S16(x - rc.left);
      break;
    case 2:
      if (x > rc.left + h) return 0;
      a = S16(y - rc.top);
      break;
    case 3:
      if (x < rc.right - h) return 0;
      a = S16(y - rc.top);
      break;
    default:
      if (y > rc.top + h) return 0;
      a = S16(x - rc.left);
      break;
  }
  // With width 48 and FirstTab 3, an offset of 100 gives 100 / 48 + 3 = tab 5.
  const int16_t i = S16(a / rec.tabWidthPx + rec.FirstTab);
  return (rec.FirstTab <= i && i <= rec.lastVisible && i <= rec.Tabs) ? i : 0;
}

// Returns the new first tab, which is above 0, or 0 if the row did not move. lastVisible keeps its
// old value until ComputeRow runs again.
int ScrollStep(TabRecord& rec, int k) {
  if (rec.arrowsShown == 0 || !HasTabExtent(rec)) return 0;
  if (k == 1) {
    if (rec.FirstTab <= 1) return 0;
    rec.FirstTab = S16(rec.FirstTab - 1);
    rec.pressedArrow = 1;
  } else if (k == 2) {
    if (rec.lastVisible >= rec.Tabs) return 0;
    rec.FirstTab = S16(rec.FirstTab + 1);
    rec.pressedArrow = 2;
  } else {
    return 0;
  }
  RepaintAll(rec);
  return rec.FirstTab;
}

}  // namespace pelix
