// The date token at the start of a schedule line and the rules by which a line
// is recognised as an entry of a given day.
//
// A line is date token + " " + entry text; the token is everything before the
// first ASCII space. Tokens are read in raw CP932 bytes: space, digits, "/", "-"
// and ":" never occur inside a double-byte character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formshost/datetime.h"

namespace schedule {

// A line split at its first ASCII space.
struct SplitLine {
  std::size_t space = 0;   // 1-based position of the first space; 0 when none
  std::string_view token;  // the bytes before the first space
  std::string_view text;   // the bytes after it
};
SplitLine Split(std::string_view line);

// The three token forms, chosen by the padded length.
enum class TokenForm { kOneDay /* "YY/MM/DD" */, kYearly /* "MM/DD" */, kMonthly /* "DD" */, kNone };

// Pads an unpadded token to 8, 5 or 2 characters ("4/1" -> "04/01", "96/4/1" ->
// "96/04/01", "5" -> "05"); with `hyphens`, an 8-character token's "-" at
// positions 3 and 6 become "/" ("96-04-01" -> "96/04/01"). Other lengths stay.
std::string PadToken(std::string_view token, bool hyphens);
TokenForm FormOf(std::string_view padded);

// The month key of a padded token: "MM" of "YY/MM/DD" and of "MM/DD"; for "DD" the
// month of `day` (so it always passes the month test); nullopt for other lengths.
std::optional<std::string> MonthKey(std::string_view padded, fh::Date day);

// Whether a padded token names `day`: it equals `day` written in the form's format.
bool Matches(std::string_view padded, fh::Date day);

// The texts a token is compared with for one day, made once per day.
struct DayKeys {
  explicit DayKeys(fh::Date day);
  fh::Date day;
  std::string one_day;  // "YY/MM/DD"
  std::string yearly;   // "MM/DD"
  std::string monthly;  // "DD"
  std::string month;    // "MM"
  bool Matches(std::string_view padded) const;
};

// Whether a token is a date or a time as the date conversion reads it (two-digit
// years around `pivot_year`); a bare number ("5", "05") is neither.
bool IsDateOrTime(std::string_view token, int pivot_year);

// Whether a token makes its line an entry the calendar shows on some day: once
// padded (hyphens read as "/"), "YY/MM/DD", "MM/DD" or "DD" in digits with a month
// 01..12 and a day 01..31 ("05", "4/1", "96-04-01"; not "5F", "10:00" or "13/01").
bool IsEntryToken(std::string_view token);

}  // namespace schedule
