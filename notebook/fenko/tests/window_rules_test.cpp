// The main window's rules that are tables: the time-stamp modes' columns, the
// list drag threshold, the auto indent's character positions.
#include <gtest/gtest.h>

#include "main_window_parts.h"
#include "text_positions.h"
#include "time_stamp_mode.h"

namespace notebook::fenko {
namespace {

TEST(TimeStampModes, ColumnsListWidthAndTextLeft) {
  // The first two numbers add up to 4230 for kNo, kMid, kYes and kUnset, 3200 for kN1 and 2500 for
  // kN2; from_menu moves only kN1's third number, 3550 against 3560.
  struct Case {
    TimeStampMode mode;
    bool from_menu;
    TimeStampColumns expected;
  } cases[] = {
      {TimeStampMode::kNo, true, {4229, 1, 4575, 4740}},     {TimeStampMode::kN1, true, {3199, 1, 3550, 3710}},
      {TimeStampMode::kN1, false, {3199, 1, 3560, 3710}},    {TimeStampMode::kN2, true, {2499, 1, 2840, 3010}},
      {TimeStampMode::kN2, false, {2499, 1, 2840, 3010}},    {TimeStampMode::kMid, true, {3200, 1030, 4575, 4740}},
      {TimeStampMode::kYes, true, {2500, 1730, 4575, 4740}}, {TimeStampMode::kUnset, false, {3200, 1030, 4575, 4740}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColumnsFor(c.mode, 3200, 1030, c.from_menu), c.expected) << TimeStampText(c.mode) << c.from_menu;
  }
}

TEST(TimeStampModes, TextWidensWhereTheListNarrows) {
  // The gain equals the shift of the fourth number above: 4740 - 3710 = 1030 for kN1, 4740 - 3010
  // = 1730 for kN2.
  EXPECT_EQ(ExtraTextWidth(TimeStampMode::kN1, 1030), 1030);
  EXPECT_EQ(ExtraTextWidth(TimeStampMode::kN2, 1030), 1730);
  EXPECT_EQ(ExtraTextWidth(TimeStampMode::kYes, 1030), 0);
}

TEST(ListDrag, StartsBeyondASquaredDistanceOf20000) {
  EXPECT_FALSE(DragStarts(0, 0, 100, 100));  // exactly 20000
  // 100² + 101² = 20201; the limit itself does not start a drag.
  EXPECT_TRUE(DragStarts(0, 0, 100, 101));
  EXPECT_FALSE(DragStarts(500, 500, 500, 641));  // 141² = 19881
  // 142² = 20164, the shortest whole move along one axis that starts a drag.
  EXPECT_TRUE(DragStarts(500, 500, 500, 642));
}

TEST(AutoIndent, CountsIdeographicSpacesOfTheLineBefore) {
  const std::string text = "見出し\r\n　　項目\r\n";
  // "　　項目" starts at character 5; the line ends at 9.
  EXPECT_EQ(LeadingIdeographicSpaces(text, 9), 2);
  // Position 3 ends the unindented first line; the next line's spaces don't count.
  EXPECT_EQ(LeadingIdeographicSpaces(text, 3), 0);
  // ASCII spaces are no indent here.
  EXPECT_EQ(LeadingIdeographicSpaces("  ab", 4), 0);
  // Positions count characters from 0, not UTF-8 bytes.
  EXPECT_EQ(CharAt(text, 10), "\n");
  // Past the end the result is empty.
  EXPECT_EQ(CharAt(text, 99), "");
}

}  // namespace
}  // namespace notebook::fenko
