// Tab row geometry on a plain record: visible slots, body, slot placement,
// scroll buttons, hit tests and scroll steps.
#include <gtest/gtest.h>

#include "tabcontrol/tab_layout.h"

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& o, const POINT& p) { return o << '(' << p.x << ',' << p.y << ')'; }
inline std::ostream& operator<<(std::ostream& o, const RECT& r) {
  return o << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}

namespace pelix {
namespace {

// A row on a 300 x 200 client with 48 x 32 pixel tabs unless told otherwise.
TabRecord Row(int16_t position, int16_t tabs, int16_t first, int16_t width = 300, int16_t height = 200) {
  TabRecord r{};
  r.Position = position;
  r.Tabs = tabs;
  r.CurrTab = 1;
  r.FirstTab = first;
  r.clientRect = {0, 0, width, height};
  r.tabWidthPx = 48;
  r.tabHeightPx = 32;
  return r;
}

struct RowCase {
  TabRecord rec;
  int16_t arrows, lastVisible;
};

TEST(ComputeRow, VisibleSlotsAndButtons) {
  TabRecord thin = Row(0, 8, 3);
  thin.tabWidthPx = 0;
  TabRecord negative = Row(0, 8, 1);
  negative.tabWidthPx = -9;
  TabRecord flat = Row(0, 3, 1);
  flat.tabHeightPx = 0;
  const RowCase cases[] = {
      {Row(0, 5, 1), 0, 5}, {Row(0, 6, 1), 0, 6},  // exactly fits
      {Row(0, 7, 1), 1, 5}, {Row(0, 8, 1), 1, 5},
      {Row(0, 8, 4), 1, 8}, {Row(0, 8, 4, 500), 1, 12},  // widened while scrolled: empty slots past Tabs
      {Row(0, 2, 2), 1, 6},                              // the buttons stay while the row is scrolled
      {Row(1, 8, 1), 1, 5}, {Row(2, 8, 1), 1, 3},        // along the height
      {Row(3, 4, 1), 0, 4}, {Row(0, 8, 1, 30), 1, 0},    // no room beside the buttons
      {thin, 0, 2},                                      // no extent: empty row, no buttons
      {negative, 0, 0},     {flat, 0, 0},
  };
  for (const RowCase& c : cases) {
    TabRecord r = c.rec;
    ComputeRow(r);
    SCOPED_TRACE(testing::Message() << "position " << r.Position << " tabs " << r.Tabs << " first " << r.FirstTab
                                    << " W " << r.tabWidthPx << " client " << r.clientRect);
    EXPECT_EQ(r.arrowsShown, c.arrows);
    EXPECT_EQ(r.lastVisible, c.lastVisible);
  }
}

TEST(Layout, BodyRowLengthAndButtonsForEachPosition) {
  const struct {
    int16_t position;
    RECT body;
    int16_t length;
    POINT button1, button2;
  } cases[] = {
      {0, {0, 32, 300, 200}, 300, {262, 13}, {281, 13}},
      {1, {0, 0, 300, 168}, 300, {262, 168}, {281, 168}},
      {2, {32, 0, 300, 200}, 200, {13, 162}, {13, 181}},
      {3, {0, 0, 268, 200}, 200, {268, 162}, {268, 181}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    TabRecord r = Row(c.position, 8, 1);
    EXPECT_EQ(BodyRect(r), c.body);
    EXPECT_EQ(RowLength(r), c.length);
    EXPECT_EQ(ArrowOrigin(r, 1), c.button1);
    EXPECT_EQ(ArrowOrigin(r, 2), c.button2);
  }
}

TEST(Layout, PlaceTabPutsSlotsSideBySideFromTheStartOfTheRow) {
  const struct {
    int16_t position, first;
    int tab;
    POINT origin, farCorner;  // frame (0, 0) and (W, -H)
  } cases[] = {
      {0, 1, 3, {96, 32}, {144, 0}}, {0, 2, 3, {48, 32}, {96, 0}},    {1, 1, 3, {96, 167}, {144, 199}},
      {2, 1, 2, {32, 48}, {0, 96}},  {3, 1, 2, {267, 48}, {299, 96}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " tab " << c.tab);
    TabRecord r = Row(c.position, 8, c.first);
    r.clientRect = {0, 0, 300, 200};
    POINT pts[2] = {{0, 0}, {48, -32}};
    PlaceTab(r, c.tab, pts, 2);
    EXPECT_EQ(pts[0], c.origin);
    EXPECT_EQ(pts[1], c.farCorner);
  }
}

struct HitCase {
  int16_t position, tabs, first, width;
  int x, y;
  int arrow, tab;
};

TEST(HitTests, ButtonsAndTabs) {
  const HitCase cases[] = {
      {0, 8, 1, 300, 100, 20, 0, 3},
      {0, 8, 1, 300, 100, 32, 0, 3},  // the band includes the body edge line
      {0, 8, 1, 300, 100, 33, 0, 0},  // below the band
      {0, 8, 1, 300, 270, 20, 1, 0},  // tab test would give 6, past lastVisible
      {0, 8, 1, 300, 280, 20, 0, 0},  // between the two hit squares
      {0, 8, 1, 300, 262, 13, 1, 0},
      {0, 8, 1, 300, 279, 30, 1, 0},
      {0, 8, 1, 300, 262, 31, 0, 0},  // the hit square is 18 pixels
      {0, 8, 1, 300, 281, 13, 2, 0},
      {0, 8, 1, 300, 298, 30, 2, 0},
      {0, 8, 1, 300, 299, 20, 0, 0},
      {0, 8, 4, 300, 10, 5, 0, 4},
      {0, 8, 4, 500, 250, 20, 0, 0},  // empty slot 9
      {0, 8, 4, 500, 239, 20, 0, 8},
      {0, 5, 1, 300, 270, 20, 0, 0},  // no buttons: nothing there
      {0, 5, 1, 300, 200, 20, 0, 5},
      {1, 8, 1, 300, 100, 168, 0, 3},  // bottom: band ends one pixel before the edge line
      {1, 8, 1, 300, 100, 167, 0, 0},
      {1, 8, 1, 300, 270, 170, 1, 0},
      {2, 8, 1, 300, 32, 60, 0, 2},
      {2, 8, 1, 300, 33, 60, 0, 0},
      {2, 8, 1, 300, 20, 185, 2, 0},
      {3, 8, 1, 300, 268, 60, 0, 2},
      {3, 8, 1, 300, 267, 60, 0, 0},
      {3, 8, 1, 300, 270, 165, 1, 0},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " first " << c.first << " width " << c.width
                                    << " at (" << c.x << "," << c.y << ")");
    TabRecord r = Row(c.position, c.tabs, c.first, c.width);
    ComputeRow(r);
    EXPECT_EQ(HitArrow(r, c.x, c.y), c.arrow);
    if (c.arrow == 0) {
      EXPECT_EQ(HitTab(r, c.x, c.y), c.tab);
    }
  }
}

TEST(HitTests, RowWithoutExtentHitsNothingEvenWithStaleLayout) {
  TabRecord r = Row(0, 8, 1);
  ComputeRow(r);  // buttons shown, lastVisible 5
  for (int16_t TabRecord::*extent : {&TabRecord::tabWidthPx, &TabRecord::tabHeightPx}) {
    TabRecord stale = r;
    stale.*extent = 0;
    EXPECT_EQ(HitTab(stale, 10, 10), 0);
    EXPECT_EQ(HitArrow(stale, 270, 20), 0);
    EXPECT_EQ(ScrollStep(stale, 2), 0);
    EXPECT_EQ(stale.FirstTab, 1);
  }
}

struct StepCase {
  int16_t tabs, first, arrows, lastVisible;
  int k;
  int result;
  int16_t first2, pressed;
};

TEST(ScrollStep, MovesOneTabTowardTheButtonsSide) {
  const StepCase cases[] = {
      {8, 1, 1, 5, 1, 0, 1, 0},                            // already at tab 1
      {8, 1, 1, 5, 2, 2, 2, 2}, {8, 4, 1, 8, 2, 0, 4, 0},  // the last tab is shown
      {8, 4, 1, 8, 1, 3, 3, 1}, {8, 4, 1, 9, 2, 0, 4, 0},  // lastVisible past Tabs
      {8, 3, 0, 8, 1, 0, 3, 0},                            // no buttons
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << " button " << c.k);
    TabRecord r = Row(0, c.tabs, c.first);
    r.arrowsShown = c.arrows;
    r.lastVisible = c.lastVisible;
    EXPECT_EQ(ScrollStep(r, c.k), c.result);
    EXPECT_EQ(r.FirstTab, c.first2);
    EXPECT_EQ(r.pressedArrow, c.pressed);
  }
}

}  // namespace
}  // namespace pelix
