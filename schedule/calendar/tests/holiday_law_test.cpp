/*
 * Checks the holiday names in three independent ways: day by day against a table read from disk,
 * by hand-picked dates on both sides of changes in the rules, and by an arithmetic formula for the
 * two equinox days. An empty name stands for "no holiday" throughout, so a name on an ordinary day
 * fails just like a missing one. The last tests look at the two-week cells built on top, where
 * index i is the first day plus i, and compare the two calendar modes.
 */
#include "schedule/holiday_law.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "schedule/calendar_mode.h"

namespace schedule {
namespace {

using namespace std::chrono;

// The zero padding matters: the result is the lookup key into the table, so 5 January 1955 must
// come out as "1955-01-05", exactly as the table file spells it.
std::string Iso(year_month_day d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(d.year()), unsigned(d.month()), unsigned(d.day()));
  return text;
}

// Maps date text to holiday name. A file that cannot be opened gives an empty map, not an error,
// so the caller has to check the size.
std::map<std::string, std::string> ReadTable() {
  std::map<std::string, std::string> table;
  std::ifstream in(HOLIDAY_TABLE);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string date, name;
    // Extraction stops at white space, so a name ends at its first blank.
    fields >> date >> name;
    table[date] = name;
  }
  return table;
}

TEST(HolidayLaw, EveryDayOf1955To2050AsTheTable) {
  const auto table = ReadTable();
  // Catches a missing or truncated table here, before the loop would blame the first holiday it
  // meets.
  ASSERT_GT(table.size(), 1400u);
  for (sys_days d = sys_days{1955y / 1 / 1}; d <= sys_days{2050y / 12 / 31}; d += days{1}) {
    const year_month_day date{d};
    const auto it = table.find(Iso(date));
    // Compares in both directions: a date absent from the table must give an empty name.
    ASSERT_EQ(HolidayName(date), it == table.end() ? "" : it->second) << Iso(date);
  }
}

// Neighbouring cases pin a rule from both sides. In 2008, 5/4 was a Sunday and 5/5 a holiday, so
// the substitute moves on to 5/6.
TEST(HolidayLaw, Traps) {
  const struct {
    year_month_day date;
    std::string_view name;
  } cases[] = {
      {1992y / 5 / 6, ""},  // 5/3 on a Sunday: the substitute is 5/4, not the next free day
      {1992y / 5 / 4, "振替休日"},
      {1997y / 5 / 4, ""},  // a Sunday between two holidays was no citizens' holiday before 2007
      {1998y / 5 / 6, ""},
      {2003y / 5 / 4, ""},
      {1973y / 4 / 30, "振替休日"},  // the first substitute holiday
      {1973y / 4 / 29, "天皇誕生日"},
      {1973y / 2 / 12, ""},           // before the substitute rule (2/11 was a Sunday)
      {1988y / 5 / 4, "国民の休日"},  // the first citizens' holiday
      {1986y / 5 / 4, ""},            // a Sunday
      {2026y / 9 / 22, "国民の休日"},
      {2008y / 5 / 6, "振替休日"},  // from 2007 the next day that is no holiday
      {2007y / 5 / 4, "みどりの日"},
      {2006y / 4 / 29, "みどりの日"},
      {2007y / 4 / 29, "昭和の日"},
      {1988y / 4 / 29, "天皇誕生日"},
      {1989y / 12 / 23, "天皇誕生日"},
      {2018y / 12 / 23, "天皇誕生日"},
      {2019y / 12 / 23, ""},
      {2019y / 2 / 23, ""},
      {2020y / 2 / 23, "天皇誕生日"},
      {2020y / 2 / 24, "振替休日"},
      {1999y / 1 / 15, "成人の日"},
      {2000y / 1 / 10, "成人の日"},
      {2000y / 1 / 15, ""},
      {1999y / 10 / 10, "体育の日"},
      {2000y / 10 / 9, "体育の日"},
      {1995y / 7 / 20, ""},
      {1996y / 7 / 20, "海の日"},
      {2003y / 7 / 21, "海の日"},
      {2003y / 9 / 15, "敬老の日"},
      {2015y / 8 / 11, ""},
      {2016y / 8 / 11, "山の日"},
      {2020y / 7 / 23, "海の日"},
      {2020y / 7 / 24, "スポーツの日"},
      {2020y / 8 / 10, "山の日"},
      {2020y / 10 / 12, ""},
      {2021y / 7 / 22, "海の日"},
      {2021y / 7 / 23, "スポーツの日"},
      {2021y / 8 / 8, "山の日"},
      {2021y / 8 / 9, "振替休日"},
      {2021y / 10 / 11, ""},
      {2022y / 10 / 10, "スポーツの日"},
      {1959y / 4 / 10, "皇太子明仁親王の結婚の儀"},
      {1989y / 2 / 24, "昭和天皇の大喪の礼"},
      {1990y / 11 / 12, "即位礼正殿の儀"},
      {1993y / 6 / 9, "皇太子徳仁親王の結婚の儀"},
      {2019y / 4 / 30, "国民の休日"},
      {2019y / 5 / 1, "天皇の即位の日"},
      {2019y / 5 / 2, "国民の休日"},
      {2019y / 10 / 22, "即位礼正殿の儀"},
      {1966y / 2 / 11, ""},
      {1967y / 2 / 11, "建国記念の日"},
      {1979y / 9 / 24, "秋分の日"},
      {2012y / 9 / 22, "秋分の日"},
      {1948y / 1 / 1, ""},  // before the law
  };
  for (const auto& c : cases) EXPECT_EQ(HolidayName(c.date), c.name) << Iso(c.date);
}

// The equinox days by the widely published approximation for 1900–2099, an
// independent check of the days the Sun's longitude gives.
TEST(HolidayLaw, EquinoxDaysMatchThePublishedApproximation) {
  for (int y = 1955; y <= 2050; ++y) {
    const double t = y - 1980;
    // Integer division truncates toward zero, so years before 1980 subtract 1983 to round down:
    // 1979 gives -4 / 4 = -1, where -1 / 4 would give 0.
    const int leaps = y < 1980 ? (y - 1983) / 4 : (y - 1980) / 4;
    const int spring = int((y < 1980 ? 20.8357 : 20.8431) + 0.242194 * t - leaps);
    // For 2012: 23.2488 + 0.242194 * 32 - 8 = 22.999, cut to 22. Rounding instead of truncating
    // would give the wrong day.
    const int autumn = int((y < 1980 ? 23.2588 : 23.2488) + 0.242194 * t - leaps);
    EXPECT_EQ(HolidayName(year{y} / 3 / unsigned(spring)), "春分の日") << y;
    EXPECT_EQ(HolidayName(year{y} / 9 / unsigned(autumn)), "秋分の日") << y;
  }
}

TEST(CalendarCells, CurrentModeNamesHolidaysAndShowsRokuyoOfAnyYear) {
  // Monday 2026-09-14: 敬老の日, 国民の休日 and 秋分の日 in the second week.
  const auto cells = CalendarCells(sys_days{2026y / 9 / 14}, CalendarMode::Current);
  EXPECT_EQ(cells.holidayName[7], "敬老の日");
  EXPECT_EQ(cells.holidayName[8], "国民の休日");
  EXPECT_EQ(cells.holidayName[9], "秋分の日");
  EXPECT_TRUE(cells.holiday[8]);
  EXPECT_FALSE(cells.holiday[6]);  // a plain Sunday is drawn by the weekday colour only
  // 2026 lies past the years RokuyoCode covers, yet every cell must have a label in this mode.
  for (std::string_view r : cells.rokuyo) EXPECT_FALSE(r.empty());
  const auto original = CalendarCells(sys_days{2026y / 9 / 14}, CalendarMode::Original);
  for (std::string_view r : original.rokuyo) EXPECT_TRUE(r.empty());
  EXPECT_FALSE(original.holiday[8]);
  EXPECT_TRUE(original.holiday[9]);  // the fixed 09/23
}

TEST(CalendarCells, CurrentModeIsEmptyOutside1873To2100) {
  // The limit applies to each cell, not to the whole view: index 4 is still labelled and index 5
  // is not.
  const auto late = CalendarCells(sys_days{2100y / 12 / 27}, CalendarMode::Current);  // a Monday
  EXPECT_FALSE(late.rokuyo[4].empty());                                               // 2100-12-31
  EXPECT_TRUE(late.rokuyo[5].empty());                                                // 2101-01-01
  const auto early = CalendarCells(sys_days{1872y / 12 / 30}, CalendarMode::Current);
  EXPECT_TRUE(early.rokuyo[1].empty());
  EXPECT_FALSE(early.rokuyo[2].empty());  // 1873-01-01
}

}  // namespace
}  // namespace schedule
