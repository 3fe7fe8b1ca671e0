#include "schedule/rokuyo_calendar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace schedule {
namespace {

using namespace std::chrono;

std::string Show(year_month_day d) { return FormatShortDate(d); }

TEST(ExpandRokuyoCode, DecodesStartValueAndOneOrTwoRestarts) {
  const struct {
    std::uint32_t code;
    int day;
    int value;
  } cases[] = {
      {5125, 1, 5},    {5125, 11, 3},   {5125, 12, 5},    {5125, 13, 0},     // restart on the 12th
      {6022313, 1, 0}, {6022313, 2, 2}, {6022313, 30, 0}, {6022313, 31, 3},  // 6 is 0
      {6, 1, 0},       {6, 7, 0},       {6, 31, 0},                          // one digit: no restart
      {1011, 1, 1},    {1011, 2, 2},                                         // restart on day 1
      {1000, 1, 1},    {1000, 31, 1},                                        // no restart, start 1
      {94, 1, 0},      {94, 8, 1},      {94, 9, 4},                          // start value 0
      {3025310, 1, 3}, {3025310, 2, 5}, {3025310, 30, 3}, {3025310, 31, 0},  // restart at 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(int{ExpandRokuyoCode(c.code)[c.day - 1]}, c.value) << c.code << " day " << c.day;
}

TEST(RokuyoCode, CoversTheTableYearsOnly) {
  const struct {
    year_month ym;
    std::optional<std::uint32_t> code;
  } cases[] = {
      {1994y / 1, 5125},          {2020y / 12, 1154},        {1997y / 10, 6022313},
      {1993y / 12, std::nullopt}, {2021y / 1, std::nullopt}, {2000y / month{13}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RokuyoCode(c.ym), c.code) << int(c.ym.year()) << "/" << unsigned(c.ym.month());
}

TEST(RokuyoOf, DaysOfTheLunisolarCalendar) {
  const struct {
    year_month_day date;
    std::string_view name;
  } cases[] = {
      {1994y / 1 / 1, "赤口"},
      {1994y / 1 / 11, "仏滅"},
      {1994y / 1 / 12, "赤口"},
      {1994y / 1 / 13, "先勝"},
      {1997y / 10 / 2, "先負"},
      {1997y / 10 / 31, "仏滅"},
      {2003y / 2 / 1, "先勝"},
      {2003y / 2 / 7, "先勝"},
      {2020y / 12 / 31, "先負"},
      // Months whose codes were corrected: first days of lunar months and a day after one.
      {1994y / 6 / 1, "先勝"},
      {1994y / 6 / 9, "大安"},
      {2004y / 3 / 20, "先勝"},
      {2004y / 3 / 21, "友引"},
      {2004y / 6 / 18, "大安"},
      {2004y / 7 / 17, "赤口"},
      {2006y / 8 / 24, "先勝"},
      {2014y / 2 / 1, "友引"},
      {2014y / 10 / 24, "先負"},
      {2016y / 9 / 1, "友引"},
      {2020y / 5 / 23, "仏滅"},
  };
  for (const auto& c : cases) {
    const auto value = RokuyoOf(c.date);
    ASSERT_TRUE(value) << Show(c.date);
    EXPECT_EQ(RokuyoNames[*value], c.name) << Show(c.date);
  }
  EXPECT_FALSE(RokuyoOf(1993y / 12 / 31));
  EXPECT_FALSE(RokuyoOf(2021y / 1 / 1));
}

// Over the whole table the cycle advances by one a day except on the first
// day of a lunar month; lunar months last 29 or 30 days, and each restarts at
// the value after the previous one, except a leap month, which repeats it.
TEST(RokuyoOf, WholeTableFollowsTheLunarMonths) {
  // First days of the leap months of 1994-2020. After a 30-day month a leap
  // month shows no break in the cycle, so these are given, not found.
  const std::set<sys_days> leapMonths{sys_days{1995y / 9 / 25}, sys_days{1998y / 6 / 24},  sys_days{2001y / 5 / 23},
                                      sys_days{2004y / 3 / 21}, sys_days{2006y / 8 / 24},  sys_days{2009y / 6 / 23},
                                      sys_days{2012y / 4 / 21}, sys_days{2014y / 10 / 24}, sys_days{2017y / 6 / 24},
                                      sys_days{2020y / 5 / 23}};
  std::optional<sys_days> lastStart;
  int lastStartValue = 0, previous = *RokuyoOf(1994y / 1 / 1);
  for (sys_days d = sys_days{1994y / 1 / 2}; d <= sys_days{2020y / 12 / 31}; d += days{1}) {
    const int value = *RokuyoOf(year_month_day{d});
    const bool leap = leapMonths.contains(d);
    if (value != (previous + 1) % 6 || leap) {
      const std::string at = Show(year_month_day{d});
      if (lastStart) {
        const auto length = (d - *lastStart).count();
        EXPECT_TRUE(length == 29 || length == 30) << at << " after " << length << " days";
        EXPECT_EQ(value, (lastStartValue + (leap ? 0 : 1)) % 6) << at;
      }
      lastStart = d;
      lastStartValue = value;
    }
    previous = value;
  }
  EXPECT_EQ(lastStart, sys_days{2020y / 12 / 15});
}

TEST(RokuyoLabel, RowByMonthEmptyOutsideTheTable) {
  RokuyoOfDay rokuyo;
  rokuyo.rows[0].fill(0);
  rokuyo.rows[1].fill(4);
  rokuyo.rows[0][30] = 3;
  const struct {
    year_month_day date;
    std::string_view label;
  } cases[] = {
      {2000y / 1 / 5, "先勝"}, {2000y / 1 / 31, "仏滅"}, {2000y / 2 / 1, "大安"},
      {1993y / 1 / 5, ""},     {2021y / 2 / 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RokuyoLabel(rokuyo, January, c.date), c.label) << Show(c.date);
}

TEST(ComputeRokuyo, FillsTheMonthAndTheNextOneInsideTheTable) {
  const struct {
    year_month ym;
    std::optional<year_month> row1, row2;
  } cases[] = {
      {1997y / 10, 1997y / 10, 1997y / 11},    {1997y / 12, 1997y / 12, 1998y / 1},
      {2020y / 12, 2020y / 12, std::nullopt},  {1993y / 12, std::nullopt, 1994y / 1},
      {1993y / 6, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.ym.year())) + "/" + std::to_string(unsigned(c.ym.month())));
    const RokuyoOfDay rokuyo = ComputeRokuyo(c.ym);
    EXPECT_EQ(rokuyo.rows[0], c.row1 ? ExpandRokuyoCode(*RokuyoCode(*c.row1)) : RokuyoMonth{});
    EXPECT_EQ(rokuyo.rows[1], c.row2 ? ExpandRokuyoCode(*RokuyoCode(*c.row2)) : RokuyoMonth{});
  }
}

TEST(RokuyoLabels, TwoWeekViewsAtTheTableEdges) {
  const struct {
    year_month_day first;
    std::array<std::string_view, DayCellCount> labels;
  } cases[] = {
      // December 2020 labelled, January 2021 empty.
      {2020y / 12 / 28, {"赤口", "先勝", "友引", "先負", "", "", "", "", "", "", "", "", "", ""}},
      // Wholly before the table: empty.
      {1993y / 6 / 7, {}},
      // December 1993 empty, January 1994 labelled from the month after.
      {1993y / 12 / 27, {"", "", "", "", "", "赤口", "先勝", "友引", "先負", "仏滅", "大安", "赤口", "先勝", "友引"}},
      // Across a month with two restarts.
      {1997y / 9 / 29,
       {"大安", "赤口", "先勝", "先負", "仏滅", "大安", "赤口", "先勝", "友引", "先負", "仏滅", "大安", "赤口",
        "先勝"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RokuyoLabels(c.first), c.labels) << Show(c.first);
}

}  // namespace
}  // namespace schedule
