// The outline view's levels and the hyper memo made from an outline.
#include <gtest/gtest.h>

#include "notebook/outline.h"

using namespace notebook;

namespace {
// Depth is the number of leading full-width blanks, here 0 to 2. The last line has no line end.
const std::string kText =
    "第一章\r\n"
    "　節一\r\n"
    "　　項a\r\n"
    "　節二\r\n"
    "第二章\r\n"
    "　節三";
}  // namespace

// Level n shows the lines of depth below n and marks with "▼" a line whose subordinate lines are
// hidden. The view remembers the full text, so going back restores it exactly.
TEST(Outline, LevelsDeeperAndBack) {
  OutlineView v;
  const OutlineShown one = OutlineDeeper(v, kText, "本");
  EXPECT_EQ(one.title_box, "本 - 1");
  EXPECT_EQ(one.text, "第一章 ▼\r\n第二章 ▼\r\n");
  // The field holds the level the next press will show, one more than the title says.
  EXPECT_EQ(v.level, 2);
  const OutlineShown two = OutlineDeeper(v, one.text, one.title_box);
  EXPECT_EQ(two.title_box, "本 - 2");
  // Only the line of depth 2 is hidden now, so the mark moves from the chapters to the section
  // above it.
  EXPECT_EQ(two.text, "第一章\r\n　節一 ▼\r\n　節二\r\n第二章\r\n　節三");
  EXPECT_EQ(v.level, 3);
  const OutlineShown back = OutlineBack(v);
  EXPECT_EQ(back.text, one.text);
  const OutlineShown off = OutlineBack(v);
  EXPECT_EQ(off.text, kText);
  EXPECT_EQ(off.title_box, "本");
  EXPECT_FALSE(v.active());
}

TEST(Outline, ALevelThatHidesNothingEndsTheView) {
  OutlineView v;
  OutlineDeeper(v, kText, "本");
  OutlineDeeper(v, kText, "本");
  const OutlineShown full = OutlineDeeper(v, kText, "本");  // level 3 hides nothing
  EXPECT_EQ(full.text, kText);
  EXPECT_EQ(full.title_box, "本");
  EXPECT_FALSE(v.active());
}

// Level 1 would already show everything, so each press ends at once and leaves no state behind for
// the next.
TEST(Outline, ATextWithoutIndentedLinesEnds) {
  OutlineView v;
  for (int press = 0; press < 3; ++press) {
    const OutlineShown s = OutlineDeeper(v, "a\r\nb\r\nc", "t");
    EXPECT_EQ(s.text, "a\r\nb\r\nc");
    EXPECT_EQ(s.title_box, "t");
    EXPECT_FALSE(v.active());
  }
}

TEST(Outline, ALevelShowingAsManyLinesAsTheOneBeforeIsSkipped) {
  // Level 1 shows 2 lines; level 2 shows the same 2 (nothing at depth 1 alone), so
  // the view goes on to level 3.
  OutlineView v;
  // Depths are 0, 2, 3 and 0. Level 3 hides just the third line, which puts the mark on the
  // second.
  const std::string text = "a\r\n　　b\r\n　　　c\r\nd";
  EXPECT_EQ(OutlineDeeper(v, text, "t").title_box, "t - 1");
  const OutlineShown s = OutlineDeeper(v, text, "t");
  EXPECT_EQ(s.title_box, "t - 3");
  EXPECT_EQ(s.text, "a\r\n　　b ▼\r\nd");
}

TEST(Outline, HyperMemoFromAnOutline) {
  OutlineView v;
  const OutlineShown one = OutlineDeeper(v, kText, "本");
  const OutlineShown hyper = HyperMemoFromOutline(v, one.text, 2655, 4575);
  EXPECT_EQ(hyper.title_box, "★本");
  // Each chapter becomes a pop-up entry and the lines under it lose one blank of indent. The two
  // numbers passed in end up in the "<HPQ>" line, and the outline as shown stays in front.
  EXPECT_EQ(hyper.text,
            "第一章 ▼\r\n第二章 ▼\r\n"
            "<HPQ> 2655, 4575,ＭＳ 明朝, 12\r\n"
            "<POP> 0, 0,ＭＳ 明朝, 12,FF0000,第一章 　\r\n"
            "節一\r\n"
            "　項a\r\n"
            "節二\r\n"
            "<POP> 240, 0,ＭＳ 明朝, 12,FF0000,第二章 　\r\n"
            "節三\r\n");
  EXPECT_FALSE(v.active());
}
