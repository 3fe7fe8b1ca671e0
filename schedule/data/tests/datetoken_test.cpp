/*
 * Checks how the date token at the start of a schedule line is cut off, padded and compared with a
 * day. Split yields the token, PadToken brings its fields to two digits, and FormOf, MonthKey and
 * Matches are then tried on padded text. The tests feed literal strings and fixed dates, so they
 * need no data file.
 */
#include "schedule/datetoken.h"

#include <gtest/gtest.h>

using fh::MakeDate;
using schedule::TokenForm;

TEST(DateToken, PadsEveryWrittenForm) {
  const struct {
    const char* token;
    const char* padded;  // with hyphens converted
    TokenForm form;
  } cases[] = {
      {"96/04/01", "96/04/01", TokenForm::kOneDay},
      {"96-04-01", "96/04/01", TokenForm::kOneDay},
      {"96/4/1", "96/04/01", TokenForm::kOneDay},
      {"96/4/01", "96/04/01", TokenForm::kOneDay},
      {"96/04/1", "96/04/01", TokenForm::kOneDay},
      {"04/01", "04/01", TokenForm::kYearly},
      {"4/1", "04/01", TokenForm::kYearly},
      {"4/01", "04/01", TokenForm::kYearly},
      {"04/1", "04/01", TokenForm::kYearly},
      {"05", "05", TokenForm::kMonthly},
      {"5", "05", TokenForm::kMonthly},
      {"", "", TokenForm::kNone},
      {"96/04/014", "96/04/014", TokenForm::kNone},
      {"10:00", "10:00", TokenForm::kYearly},
      {"96-4-1", "96-04-01", TokenForm::kOneDay},  // hyphens only in a written 8-character token
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(schedule::PadToken(c.token, true), c.padded);
    // FormOf gets the padded token, and the form follows its shape rather than its value: "10:00"
    // has the five characters of "04/01" and so counts as kYearly.
    EXPECT_EQ(schedule::FormOf(schedule::PadToken(c.token, true)), c.form);
  }
  EXPECT_EQ(schedule::PadToken("96-04-01", false), "96-04-01");
}

TEST(DateToken, MonthKeysAndMatching) {
  const fh::Date d = MakeDate(1996, 4, 1);
  EXPECT_EQ(schedule::MonthKey("96/04/01", d), "04");
  EXPECT_EQ(schedule::MonthKey("12/25", d), "12");
  EXPECT_EQ(schedule::MonthKey("17", d), "04");  // a day of every month passes the month test
  EXPECT_EQ(schedule::MonthKey("1234", d), std::nullopt);

  // Matches expects hyphens to be converted already, which is why "96-04-01" fails on its own day.
  // The "01" rows check that the day is compared as a whole field: it fits 1 December, not the
  // 11th.
  const struct {
    const char* padded;
    fh::Date day;
    bool match;
  } cases[] = {
      {"96/04/01", d, true},
      {"97/04/01", d, false},
      {"04/01", MakeDate(2030, 4, 1), true},
      {"04/01", MakeDate(1996, 4, 2), false},
      {"01", MakeDate(1996, 12, 1), true},
      {"01", MakeDate(1996, 12, 11), false},
      {"00/02/29", MakeDate(2000, 2, 29), true},
      {"96-04-01", d, false},
  };
  for (const auto& c : cases) EXPECT_EQ(schedule::Matches(c.padded, c.day), c.match) << c.padded;
}

TEST(DateToken, SplitsAtTheFirstAsciiSpace) {
  const auto s = schedule::Split("96/04/01 会議　室 3F");
  // The position is 1-based: eight token characters put the space at 9, which leaves 0 free to
  // mean that there is none.
  EXPECT_EQ(s.space, 9u);
  EXPECT_EQ(s.token, "96/04/01");
  EXPECT_EQ(s.text, "会議　室 3F");  // a full-width space does not separate
  EXPECT_EQ(schedule::Split("nospace").space, 0u);
  EXPECT_EQ(schedule::Split(" x").token, "");
}
