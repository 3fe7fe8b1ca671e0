/*
 * Splits a line at its first space, pads the token to a fixed width and tests the padded text
 * against a day or against number ranges. The length after padding alone picks the form: 8, 5 or 2
 * bytes. Padding inserts zeros by position and checks no digits, so a token that is no date can
 * still come out with a valid length; the comparison with the day's texts or the checks in
 * IsEntryToken then turn it down.
 */
#include "schedule/datetoken.h"

#include <cstring>

#include "formshost/format.h"

namespace schedule {

SplitLine Split(std::string_view line) {
  const auto p = line.find(' ');
  if (p == std::string_view::npos) return {0, line, {}};
  // The position is 1-based so that 0 can mean "no space": a line that begins with a space gives 1
  // and an empty token.
  return {p + 1, line.substr(0, p), line.substr(p + 1)};
}

std::string PadToken(std::string_view t, bool hyphens) {
  std::string s(t);
  switch (t.size()) {
    case 1:
      return "0" + s;  // D
    case 3:
      return "0" + s.substr(0, 2) + "0" + s.substr(2);  // M/D
    case 4:
      return t[1] == '/' ? "0" + s                              // M/DD
                         : s.substr(0, 3) + "0" + s.substr(3);  // MM/D
    case 6:
      return s.substr(0, 3) + "0" + s.substr(3, 2) + "0" + s.substr(5);  // YY/M/D
    case 7:
      // The slash at index 4 tells "96/4/15", padded to "96/04/15", from "96/04/5", padded to
      // "96/04/05".
      return t[4] == '/' ? s.substr(0, 3) + "0" + s.substr(3)   // YY/M/DD
                         : s.substr(0, 6) + "0" + s.substr(6);  // YY/MM/D
    case 8:
      if (hyphens) {
        if (s[2] == '-') s[2] = '/';
        if (s[5] == '-') s[5] = '/';
      }
      return s;
    default:
      return s;
  }
}

TokenForm FormOf(std::string_view padded) {
  switch (padded.size()) {
    case 8:
      return TokenForm::kOneDay;
    case 5:
      return TokenForm::kYearly;
    case 2:
      return TokenForm::kMonthly;
    default:
      return TokenForm::kNone;
  }
}

std::optional<std::string> MonthKey(std::string_view padded, fh::Date day) {
  switch (FormOf(padded)) {
    case TokenForm::kOneDay:
      return std::string(padded.substr(3, 2));
    case TokenForm::kYearly:
      return std::string(padded.substr(0, 2));
    case TokenForm::kMonthly:
      return fh::Format(day, "MM");
    case TokenForm::kNone:
      break;
  }
  return std::nullopt;
}

DayKeys::DayKeys(fh::Date d)
    : day(d),
      one_day(fh::Format(d, "YY/MM/DD")),
      yearly(fh::Format(d, "MM/DD")),
      monthly(fh::Format(d, "DD")),
      month(fh::Format(d, "MM")) {}

bool DayKeys::Matches(std::string_view padded) const {
  switch (padded.size()) {
    case 8:
      return padded == one_day;
    case 5:
      return padded == yearly;
    case 2:
      return padded == monthly;
    default:
      return false;
  }
}

bool Matches(std::string_view padded, fh::Date day) { return DayKeys(day).Matches(padded); }

bool IsDateOrTime(std::string_view token, int pivot_year) {
  return fh::TryParseDate(token, pivot_year).has_value() || fh::TryParseTime(token).has_value();
}

bool IsEntryToken(std::string_view token) {
  const std::string p = PadToken(token, true);
  auto two = [&](std::size_t at, int low, int high) {
    // The length test comes first, so both reads stay inside p.
    if (at + 2 > p.size() || p[at] < '0' || p[at] > '9' || p[at + 1] < '0' || p[at + 1] > '9') return false;
    const int v = (p[at] - '0') * 10 + (p[at + 1] - '0');
    return v >= low && v <= high;
  };
  switch (FormOf(p)) {
    case TokenForm::kOneDay:
      // The day is checked up to 31 whatever the month is, so "96/02/31" passes.
      return two(0, 0, 99) && p[2] == '/' && two(3, 1, 12) && p[5] == '/' && two(6, 1, 31);
    case TokenForm::kYearly:
      // "10:00" is also 5 bytes long and its 10 passes as a month; the test for "/" is what
      // rejects it.
      return two(0, 1, 12) && p[2] == '/' && two(3, 1, 31);
    case TokenForm::kMonthly:
      return two(0, 1, 31);
    case TokenForm::kNone:
      break;
  }
  return false;
}

}  // namespace schedule
