/*
 * Checks the month layout first as plain data and then through the controls on a form. The page
 * tests compare the filled cells, first weekday and first date with a table of months, and the
 * grid test steps over a year's end in both year label styles. GridForm builds the grid in its
 * constructor, so a test can call ShowMonth at once.
 */
#include "schedule/month_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "formshost/format.h"

namespace schedule {
namespace {

// The filled cells as "first..last", e.g. "4..32".
std::string Filled(const MonthPage& p) {
  // Stays -1 when no cell is filled, so an empty page gives "-1..-1".
  int first = -1, last = -1;
  for (int n = 0; n < 42; ++n) {
    if (p.cells[n].empty()) continue;
    if (first < 0) first = n;
    last = n;
    // Numbers are counted from the first filled cell, so a gap or a repeated day fails here
    // although the range would still look right.
    EXPECT_EQ(p.cells[n], std::to_string(n - first + 1));
  }
  return std::to_string(first) + ".." + std::to_string(last);
}

TEST(MonthPage, DaysFromTheFirstDaysColumn) {
  struct Case {
    int year, month;
    int weekday;
    const char* filled;
    const char* first;
  };
  const Case cases[] = {
      {1996, 9, 1, "0..29", "1996/09/01"},   // starts on a Sunday: from cell 0
      {2026, 2, 1, "0..27", "2026/02/01"},   // 28 days in four full rows
      {1996, 2, 5, "4..32", "1996/02/01"},   // a leap February
      {2000, 1, 7, "6..36", "2000/01/01"},   // starts on a Saturday: into the sixth row
      {1996, 13, 4, "3..33", "1997/01/01"},  // a month past December rolls over
      {1997, 0, 1, "0..30", "1996/12/01"},
  };
  for (const auto& c : cases) {
    const MonthPage p = ComputeMonthPage(c.year, c.month);
    EXPECT_EQ(p.first_weekday, c.weekday) << c.year << "/" << c.month;
    EXPECT_EQ(Filled(p), c.filled) << c.year << "/" << c.month;
    EXPECT_EQ(fh::Format(p.first, "yyyy/mm/dd"), c.first);
  }
  const MonthPage p = ComputeMonthPage(1996, 2);
  EXPECT_EQ(fh::Format(p.DateOfCell(4), "yy/mm/dd"), "96/02/01");
  EXPECT_EQ(fh::Format(p.DateOfCell(32), "yy/mm/dd"), "96/02/29");
  // Cell 0 lies before the month: 0 - 5 + 1 = -4 days from 1 February.
  EXPECT_EQ(fh::Format(p.DateOfCell(0), "yy/mm/dd"), "96/01/28");
}

struct GridForm : fh::Form {
  explicit GridForm(YearLabel style) : fh::Form("GridForm"), Grid(this, style) {
    // After the four label positions come labelTop, buttonLeft, buttonTop, cellLeft, headTop and
    // cellTop.
    Grid.Build({{240, 780, 1200, 1620}, 780, 2340, 720, 240, 1080, 1320});
  }
  MonthGrid Grid;
};

TEST(MonthGrid, LabelsAndMonthButtonsInBothStyles) {
  struct Case {
    YearLabel style;
    const char* december_year;
    const char* january_year;
  };
  for (const auto& c : {Case{YearLabel::kNumber, " 1996", " 1997"}, Case{YearLabel::kTwoDigits, "96", "97"}}) {
    GridForm f(c.style);
    f.Grid.ShowMonth(1996, 12);
    EXPECT_EQ(f.Grid.Label5[0].caption(), c.december_year);
    EXPECT_EQ(f.Grid.Label5[1].caption(), " 12");
    // 1 December 1996 is a Sunday, so the month starts in cell 0.
    EXPECT_EQ(f.Grid.Label4[0].caption(), "1");
    f.Grid.NextMonth();
    EXPECT_EQ(f.Grid.Label5[0].caption(), c.january_year);
    EXPECT_EQ(f.Grid.Label5[1].caption(), " 1");
    // December had "3" in this cell. January 1997 starts on a Wednesday, in cell 3, so the old
    // number must be gone.
    EXPECT_EQ(f.Grid.Label4[2].caption(), "");
    EXPECT_EQ(f.Grid.Label4[3].caption(), "1");
    f.Grid.PreviousMonth();
    // The first step goes back over the year's end to December, the second stays within 1996.
    f.Grid.PreviousMonth();
    EXPECT_EQ(f.Grid.Label5[1].caption(), " 11");
    EXPECT_EQ(fh::Format(f.Grid.DateOfCell(f.Grid.FirstWeekday() - 1), "yy/mm/dd"), "96/11/01");
  }
  GridForm f(YearLabel::kTwoDigits);
  f.Grid.ShowMonth(2005, 3);
  // The remainder 5 is padded to two digits.
  EXPECT_EQ(f.Grid.Label5[0].caption(), "05");
}

}  // namespace
}  // namespace schedule
