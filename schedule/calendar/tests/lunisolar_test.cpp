#include "schedule/lunisolar.h"

#include <gtest/gtest.h>

#include "schedule/astronomy.h"
#include "schedule/calendar_mode.h"
#include "schedule/rokuyo_calendar.h"

namespace schedule {
namespace {

using namespace std::chrono;

TEST(Lunisolar, AgreesWithTheRokuyoTableOnEveryDayOf1994To2020) {
  int days = 0;
  for (sys_days d = sys_days{1994y / 1 / 1}; d <= sys_days{2020y / 12 / 31}; d += std::chrono::days{1}) {
    const year_month_day date{d};
    ASSERT_EQ(LunisolarRokuyoOf(date), RokuyoOf(date)) << FormatShortDate(date);
    ++days;
  }
  EXPECT_EQ(days, 9862);
}

TEST(Lunisolar, NewMoonJustBeforeMidnightStartsTheMonthThatDay) {
  // The new moon of 2017-02-26 is at 23:58 JST.
  const double jde = astro::NewMoonJde(212);
  EXPECT_EQ(astro::JapanDay(jde), sys_days{2017y / 2 / 26});
  EXPECT_EQ(ToLunarDate(2017y / 2 / 26), (LunarDate{2, false, 1}));
  EXPECT_EQ(ToLunarDate(2017y / 2 / 25), (LunarDate{1, false, 29}));
}

TEST(Lunisolar, SpotChecks) {
  const struct {
    year_month_day date;
    LunarDate lunar;
    std::string_view rokuyo;
  } cases[] = {
      {2017y / 2 / 26, {2, false, 1}, "友引"},
      {2026y / 10 / 11, {9, false, 1}, "先負"},
      {2026y / 12 / 21, {11, false, 13}, "大安"},
      {2026y / 2 / 17, {1, false, 1}, "先勝"},  // lunar new year
      {2027y / 2 / 7, {1, false, 1}, "先勝"},   // new moon 2027-02-06 15:56 UT: the 6th in China, the 7th in Japan
      {2023y / 3 / 22, {2, true, 1}, "友引"},   // leap 2nd month
      {2020y / 5 / 23, {4, true, 1}, "仏滅"},   // leap 4th month
      {2033y / 11 / 22, {11, false, 1}, "大安"},
      {2033y / 12 / 22, {11, true, 1}, "大安"},  // the leap 11th month of 2033/34
      {2034y / 1 / 20, {12, false, 1}, "赤口"},
      {2034y / 2 / 19, {1, false, 1}, "先勝"},
      {1873y / 1 / 1, {12, false, 3}, "友引"},  // Meiji 5, 12th month, 3rd day became 1873-01-01
      {2100y / 12 / 31, {12, false, 1}, "赤口"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToLunarDate(c.date), c.lunar) << FormatShortDate(c.date);
    EXPECT_EQ(LunisolarRokuyoLabel(c.date), c.rokuyo) << FormatShortDate(c.date);
  }
}

TEST(Lunisolar, NothingOutside1873To2100) {
  for (const year_month_day d : {1872y / 12 / 31, 2101y / 1 / 1, 1800y / 6 / 1, year_month_day{2020y / 2 / 30}}) {
    EXPECT_EQ(ToLunarDate(d), std::nullopt);
    EXPECT_EQ(LunisolarRokuyoLabel(d), "");
  }
}

TEST(Lunisolar, EveryMonthHas29Or30DaysAndEveryYearTwelveNumbers) {
  // Walking 1873–2100: the day counts 1, 2, … and restarts at 1 after 29 or 30;
  // a month number follows its predecessor, or repeats it as a leap month.
  std::optional<LunarDate> previous;
  for (sys_days d = sys_days{1873y / 1 / 1}; d <= sys_days{2100y / 12 / 31}; d += days{1}) {
    const auto lunar = ToLunarDate(year_month_day{d});
    ASSERT_TRUE(lunar);
    if (previous) {
      if (lunar->day == 1) {
        ASSERT_TRUE(previous->day == 29 || previous->day == 30) << FormatShortDate(year_month_day{d});
        if (lunar->leap)
          ASSERT_EQ(lunar->month, previous->month) << FormatShortDate(year_month_day{d});
        else
          ASSERT_EQ(lunar->month, previous->month % 12 + 1) << FormatShortDate(year_month_day{d});
      } else {
        ASSERT_EQ(lunar->day, previous->day + 1);
        ASSERT_EQ(lunar->month, previous->month);
      }
    }
    previous = lunar;
  }
}

}  // namespace
}  // namespace schedule
