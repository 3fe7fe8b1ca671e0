/*
 * Checks how date and time texts are read, how calendar arithmetic carries over month ends, how
 * dates and numbers are formatted, and how the clock can be simulated. The parsing and year tests
 * pass the pivot year in, so their results do not depend on the day they run. The tests share no
 * data, but the clock test changes the static state of fh::Clock and has to put it back before it
 * ends.
 */
#include "formshost/datetime.h"

#include <gtest/gtest.h>

#include "formshost/format.h"
#include "formshost/runtime_error.h"

using namespace std::chrono;
using fh::MakeDate;

// The window runs from 80 years before the pivot to 19 after it. A text without a year takes the
// pivot year itself, so "04/01" becomes 2026-04-01.
TEST(Dates, ReadTextsWithTheTwoDigitYearWindow) {
  constexpr int kPivot = 2026;  // window 1946..2045
  const struct {
    const char* text;
    std::optional<fh::Date> expected;
  } cases[] = {
      {"96/04/01", MakeDate(1996, 4, 1)},
      {"96/4/1", MakeDate(1996, 4, 1)},
      {"96-04-01", MakeDate(1996, 4, 1)},
      {"1996/04/01", MakeDate(1996, 4, 1)},
      {"46/01/01", MakeDate(1946, 1, 1)},    // lower end of the window
      {"45/12/31", MakeDate(2045, 12, 31)},  // upper end
      {"00/02/29", MakeDate(2000, 2, 29)},
      {"04/01", MakeDate(kPivot, 4, 1)},  // month and day of this year
      {"4/1", MakeDate(kPivot, 4, 1)},
      {"96/04/01 10:00", MakeDate(1996, 4, 1)},
      {" 96/04/01 ", MakeDate(1996, 4, 1)},
      {"5", std::nullopt},  // a bare day number is no date
      {"05", std::nullopt},
      {"97/02/29", std::nullopt},
      {"96/13/01", std::nullopt},
      {"13/01", std::nullopt},
      {"96/04-01", std::nullopt},
      {"10:00", std::nullopt},
      {"96/04/01 x", std::nullopt},
      {"会議室", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(fh::TryParseDate(c.text, kPivot), c.expected) << c.text;
}

// With pivot 1996 the plain window is 1916..2015, yet 16 and 20 give 2016 and 2020, because 1990
// to 2020 are fixed. 21 lies outside that range and falls back to 1921. At the other end, pivot
// 2090 would put 90 in 2090, but it stays 1990, while 89 becomes 2089.
TEST(Dates, WindowFollowsThePivotYear) {
  const struct {
    int yy, pivot, year;
  } cases[] = {{96, 2026, 1996},
               {45, 2026, 2045},
               {46, 2026, 1946},
               {0, 1996, 2000},
               {16, 1996, 2016},
               {15, 1996, 2015},
               {99, 2000, 1999},
               {19, 2000, 2019},
               // 1990–2020 stay inside the window whatever the clock says
               {20, 1996, 2020},
               {21, 1996, 1921},
               {90, 2026, 1990},
               {20, 2026, 2020},
               {90, 2090, 1990},
               {89, 2090, 2089},
               {46, 2080, 2046}};
  for (const auto& c : cases) EXPECT_EQ(fh::ExpandTwoDigitYear(c.yy, c.pivot), c.year) << c.yy << " " << c.pivot;
}

// ParseDate throws where TryParseDate returns an empty optional; callers can rely on both the
// number 13 and its text.
TEST(Dates, FailedConversionRaisesTypeMismatch) {
  try {
    fh::ParseDate("not a date");
    FAIL();
  } catch (const fh::RuntimeError& e) {
    EXPECT_EQ(e.number, 13);
    EXPECT_EQ(e.text, "型が一致しません。");
  }
}

TEST(Dates, TimesAndIsDate) {
  EXPECT_EQ(fh::TryParseTime("10:00"), hours{10});
  EXPECT_EQ(fh::TryParseTime("9:05:30"), hours{9} + minutes{5} + seconds{30});
  // Hours end at 23 and minutes at 59, and digits without a colon are no time, so "1000" is not
  // read as 10:00.
  for (const char* bad : {"24:00", "10:60", "10", "1000", "10:", "a:00"}) EXPECT_FALSE(fh::TryParseTime(bad)) << bad;
  // IsDate also accepts a time alone, although TryParseDate refuses "10:00".
  for (const char* yes : {"96/04/01", "4/1", "10:00"}) EXPECT_TRUE(fh::IsDate(yes)) << yes;
  for (const char* no : {"5", "0:", "96-04-01x", "会議室"}) EXPECT_FALSE(fh::IsDate(no)) << no;
}

TEST(Dates, Arithmetic) {
  // Months and days outside their range carry over: month 13 of 1996 is January 1997, month 0 is
  // the December before, and day 0 is the last day of the month before.
  EXPECT_EQ(fh::DateSerial(1996, 13, 1), MakeDate(1997, 1, 1));
  EXPECT_EQ(fh::DateSerial(1996, 3, 0), MakeDate(1996, 2, 29));
  EXPECT_EQ(fh::DateSerial(1997, 0, 1), MakeDate(1996, 12, 1));
  EXPECT_EQ(fh::DateSerial(1997, -11, 1), MakeDate(1996, 1, 1));
  // AddMonths clamps the day to the length of the month it reaches instead of running into the
  // next one: January 31 plus one month is February 29 in 1996, and 13 months before 1996-03-31 is
  // 1995-02-28.
  EXPECT_EQ(fh::AddMonths(MakeDate(1996, 1, 31), 1), MakeDate(1996, 2, 29));
  EXPECT_EQ(fh::AddMonths(MakeDate(1996, 3, 31), -13), MakeDate(1995, 2, 28));
  EXPECT_EQ(fh::AddDays(MakeDate(1996, 12, 31), 1), MakeDate(1997, 1, 1));
  // 1996-04-01 was a Monday, 1996-04-07 a Sunday.
  EXPECT_EQ(fh::Weekday(MakeDate(1996, 4, 7)), 1);
  // Weekday counts from Sunday as 1 to Saturday as 7, WeekdayFromMonday from Monday as 0 to Sunday
  // as 6, so the two results cannot be swapped.
  EXPECT_EQ(fh::Weekday(MakeDate(1996, 4, 1)), 2);
  EXPECT_EQ(fh::Weekday(MakeDate(1996, 4, 6)), 7);
  EXPECT_EQ(fh::WeekdayFromMonday(MakeDate(1996, 4, 1)), 0);
  EXPECT_EQ(fh::WeekdayFromMonday(MakeDate(1996, 4, 7)), 6);
}

TEST(Formats, DatesTimesAndNumbers) {
  // Month, day, hour, minute and second all differ, so a mixed-up field shows. That matters for
  // "mm", which means the minute right after the hour ("hh:mm" gives 09:05) but the month in
  // "mmddhhss".
  const fh::DateTime t = fh::At(MakeDate(1996, 4, 1), hours{9} + minutes{5} + seconds{7});
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"yy/mm/dd", "96/04/01"}, {"YY/MM/DD", "96/04/01"}, {"MM/DD", "04/01"},       {"DD", "01"},
      {"hh:nn", "09:05"},       {"hh:mm", "09:05"},       {"mmddhhss", "04010907"}, {"yymmdd", "960401"},
      {"yyyy/m/d", "1996/4/1"}, {"yy年", "96年"},
  };
  for (const auto& c : cases) EXPECT_EQ(fh::Format(t, c.pattern), c.expected) << c.pattern;
  EXPECT_EQ(fh::Format(MakeDate(2005, 12, 31), "YY/MM/DD"), "05/12/31");

  // "00" is a minimum width: 123 keeps its three digits, and the minus sign of -5 is not counted
  // as one of the two.
  const struct {
    long long n;
    const char* pattern;
    const char* expected;
  } numbers[] = {{5, "00", "05"}, {23, "00", "23"},  {123, "00", "123"},
                 {0, "00", "00"}, {-5, "00", "-05"}, {7, "#", "7"}};
  for (const auto& c : numbers) EXPECT_EQ(fh::Format(c.n, c.pattern), c.expected) << c.n << " " << c.pattern;

  // Str reserves the first place for the sign, a space for zero and above. A fraction below one
  // loses its leading zero, so 0.5 becomes " .5".
  EXPECT_EQ(fh::Str(4LL), " 4");
  EXPECT_EQ(fh::Str(12LL), " 12");
  EXPECT_EQ(fh::Str(0LL), " 0");
  EXPECT_EQ(fh::Str(-3LL), "-3");
  EXPECT_EQ(fh::Str(0.5), " .5");
  EXPECT_EQ(fh::Str(-1.25), "-1.25");
  EXPECT_EQ(fh::Str(3.0), " 3");
}

TEST(Clock, SimulatedTimeMovesOnlyByAdvance) {
  // One second before midnight, so that advancing by 1500 ms must also change the date that
  // today() returns.
  const fh::DateTime start = fh::At(MakeDate(1996, 4, 1), hours{23} + minutes{59} + seconds{59});
  fh::Clock::simulate(start);
  EXPECT_TRUE(fh::Clock::isSimulated());
  EXPECT_EQ(fh::Clock::now(), start);
  fh::Clock::advance(milliseconds{1500});
  EXPECT_EQ(fh::Clock::now(), start + milliseconds{1500});
  EXPECT_EQ(fh::Clock::today(), MakeDate(1996, 4, 2));
  EXPECT_EQ(fh::Year(fh::Clock::today()), 1996);
  // The simulated time would otherwise stay in force for later tests in the same process.
  fh::Clock::useRealTime();
  EXPECT_FALSE(fh::Clock::isSimulated());
  // Any year after 2000 tells the real clock from the simulated 1996.
  EXPECT_GT(fh::Year(fh::Clock::today()), 2000);
}
