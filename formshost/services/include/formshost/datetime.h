// Dates and the clock of the applications (local wall-clock time).
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace fh {

// A calendar day; sys_days is used only as a day count (no time zone meaning).
using Date = std::chrono::sys_days;
// A local wall-clock time to the millisecond (the day count of Date plus time of day).
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;
// A time of day.
using TimeOfDay = std::chrono::milliseconds;

Date MakeDate(int year, unsigned month, unsigned day);  // a valid date (unchecked)
std::chrono::year_month_day Ymd(Date d);
Date DateOf(DateTime t);
TimeOfDay TimeOf(DateTime t);
DateTime At(Date d, TimeOfDay t = TimeOfDay{0});

// Like the old DateSerial: month and day out of range roll over
// (DateSerial(1996, 13, 1) is 1997-01-01, DateSerial(1996, 3, 0) is 1996-02-29).
Date DateSerial(int year, int month, int day);
Date AddDays(Date d, int days);
// Adds months; a day past the end of the new month becomes its last day.
Date AddMonths(Date d, int months);
// Weekday with Sunday = 1 ... Saturday = 7.
int Weekday(Date d);
// Weekday counted from Monday: Monday = 0 ... Sunday = 6.
int WeekdayFromMonday(Date d);
int Year(Date d);
int Month(Date d);
int Day(Date d);

// The clock. Now() is the real local time, or a simulated time when a scripted run
// has set one (then it only moves by Advance). Used by every timer of the forms host.
class Clock {
 public:
  static DateTime now();
  static Date today();
  static void simulate(DateTime t);                   // start (or move) the simulated time
  static void advance(std::chrono::milliseconds by);  // simulated time only; else ignored
  static void useRealTime();
  static bool isSimulated();
};

// Two-digit years: a year yy (0..99) means the year in [p − 80, p + 19] whose
// last two digits are yy, p being this year (Clock::Today()) taken into
// 2001..2070, so the window always holds 1990–2020.
int ExpandTwoDigitYear(int yy, int pivot_year);

// Reads a date as the old run time's DateValue does: "yy/mm/dd", "yyyy/mm/dd",
// "y/m/d" (fields may be unpadded), "-" or "." in place of "/", "mm/dd" (in
// `pivot_year`), optionally followed by a space and a time, which is ignored.
// Two-digit years are expanded by ExpandTwoDigitYear. A bare number is no date.
std::optional<Date> TryParseDate(std::string_view text, int pivot_year);
// As TryParseDate with this year; throws RuntimeError 13 when the text is no date.
Date ParseDate(std::string_view text);
// Reads "h:nn" or "hh:nn:ss" (hours 0..23, minutes and seconds 0..59).
std::optional<TimeOfDay> TryParseTime(std::string_view text);
// Whether a text is a date or a time (the old IsDate).
bool IsDate(std::string_view text);

}  // namespace fh
