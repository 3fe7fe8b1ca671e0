// Geometry of the tab row: body, tab slots, visible slots, scroll buttons,
// hit tests and scrolling. All arithmetic is signed 16-bit; divisions
// truncate toward zero.
//
// A tab extent below one pixel (a control thinner than 40 pixels along an
// axis) leaves the row empty: ComputeRow shows no buttons and sets
// lastVisible = FirstTab - 1, and the hit tests and the scroll step give 0
// without dividing.
#pragma once

#include "tabcontrol/tab_record.h"

namespace pelix {

// Side of one scroll button, and the part of the row kept for both.
inline constexpr int16_t kArrowSize = 19;

// True when the tab extents allow a layout (both at least one pixel).
bool HasTabExtent(const TabRecord& rec);

RECT BodyRect(const TabRecord& rec);
int16_t RowLength(const TabRecord& rec);
// Writes lastVisible and arrowsShown.
void ComputeRow(TabRecord& rec);
// Moves count points of tab i from its tab frame (u along the row, v <= 0 away
// from the body) into client pixels, in place.
void PlaceTab(const TabRecord& rec, int i, POINT* points, int count);
// Top-left corner of scroll button k (1 or 2).
POINT ArrowOrigin(const TabRecord& rec, int k);
int HitArrow(const TabRecord& rec, int x, int y);
int HitTab(const TabRecord& rec, int x, int y);
// Moves the row one tab by button k; the new FirstTab, or 0 when it cannot move.
int ScrollStep(TabRecord& rec, int k);

}  // namespace pelix
