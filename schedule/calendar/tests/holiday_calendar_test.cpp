#include "schedule/holiday_calendar.h"

#include <gtest/gtest.h>

#include <set>

namespace schedule {
namespace {

using namespace std::chrono;

TEST(IsHolidayText, FixedDatesInEveryYearAndSpringEquinoxByYear) {
  const struct {
    const char* text;
    bool holiday;
  } cases[] = {
      // Every fixed date, in two years, whatever the weekday.
      {"95/01/01", true},
      {"95/01/15", true},
      {"95/02/11", true},
      {"95/04/29", true},
      {"95/05/03", true},
      {"95/05/04", true},
      {"95/05/05", true},
      {"95/09/15", true},
      {"95/09/23", true},
      {"95/10/10", true},
      {"95/11/03", true},
      {"95/11/23", true},
      {"95/12/23", true},
      {"99/05/04", true},
      {"10/01/15", true},
      {"97/09/23", true},
      // Neighbours and dates the tables do not hold.
      {"96/09/22", false},
      {"95/01/14", false},
      {"95/01/02", false},
      {"95/07/20", false},
      {"95/12/24", false},
      {"95/11/24", false},
      // Spring equinox: the 20th in some years, the 21st in others.
      {"96/03/20", true},
      {"96/03/21", false},
      {"95/03/21", true},
      {"95/03/20", false},
      {"90/03/21", true},
      {"92/03/20", true},
      {"00/03/20", true},
      {"00/03/21", false},
      {"01/03/20", false},
      {"01/03/21", false},
      {"89/03/21", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsHoliday(c.text), c.holiday) << c.text;
}

TEST(IsHolidayDate, ComparesTheTwoDigitYearText) {
  const struct {
    year_month_day date;
    const char* text;
    bool holiday;
  } cases[] = {
      {2000y / 3 / 20, "00/03/20", true},  {1999y / 3 / 21, "99/03/21", true},
      {2099y / 3 / 21, "99/03/21", true},  // the equinox entries match a century apart
      {2005y / 3 / 20, "05/03/20", false}, {2005y / 3 / 21, "05/03/21", false},
      {2021y / 11 / 3, "21/11/03", true},  {1994y / 2 / 1, "94/02/01", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatShortDate(c.date), c.text);
    EXPECT_EQ(IsHoliday(c.date), c.holiday) << c.text;
  }
}

TEST(HolidayCells, MarksHolidaysAndCarriesASundayHolidayToTheVisibleMonday) {
  const struct {
    year_month_day first;
    std::set<int> red;
  } cases[] = {
      {1995y / 1 / 9, {6, 7}},           // Sunday 01/15 in cell 6 carries to cell 7
      {1996y / 2 / 12, {0}},             // Sunday 02/11 before the view carries to cell 0
      {1997y / 11 / 10, {13}},           // Sunday 11/23 in the last cell: its Monday is off screen
      {2001y / 12 / 17, {6, 7}},         // Sunday 12/23 in cell 6
      {2001y / 12 / 24, {0, 8}},         // ... and before the next view; 01/01 across the year end
      {1995y / 4 / 24, {5, 9, 10, 11}},  // Saturday 04/29 carries nothing; 05/03..05/05
      {2000y / 3 / 13, {7}},             // spring equinox on a Monday
      {1996y / 6 / 3, {}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(weekday{sys_days{c.first}}, Monday) << FormatShortDate(c.first);
    const auto red = HolidayCells(c.first);
    std::set<int> got;
    for (int i = 0; i < DayCellCount; ++i)
      if (red[i]) got.insert(i);
    EXPECT_EQ(got, c.red) << FormatShortDate(c.first);
  }
}

}  // namespace
}  // namespace schedule
