/*
 * Does calendar arithmetic on day counts, supplies the current local time and reads dates and
 * times from text. Month arithmetic goes through DateSerial, which turns out-of-range months and
 * days into a real date. The clock is either the system's or a simulated one, shared by all
 * threads behind one mutex. Parsing splits the text into digit fields, settles the year and then
 * checks the calendar; the Try functions return nothing on bad text, while ParseDate raises a type
 * mismatch.
 */
#include "formshost/datetime.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "formshost/runtime_error.h"

namespace fh {

using namespace std::chrono;

Date MakeDate(int y, unsigned m, unsigned d) { return sys_days{year{y} / month{m} / day{d}}; }
year_month_day Ymd(Date d) { return year_month_day{d}; }
Date DateOf(DateTime t) { return Date{floor<days>(t).time_since_epoch()}; }
TimeOfDay TimeOf(DateTime t) { return t - floor<days>(t); }
DateTime At(Date d, TimeOfDay t) { return DateTime{d.time_since_epoch()} + t; }

Date DateSerial(int y, int m, int d) {
  // Months roll over into years first, then the day counts from the first of the month.
  const int m0 = m - 1;
  // Rounds down, where plain division would round toward zero: month 0 of 2001 has m0 = -1, which
  // gives year 2000 and month 12.
  const int yy = y + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
  const int mm = ((m0 % 12) + 12) % 12 + 1;
  // Day 0 is thus the last day of the month before, and day 32 of January is 1 February.
  return sys_days{year{yy} / month{static_cast<unsigned>(mm)} / day{1}} + days{d - 1};
}

Date AddDays(Date d, int n) { return d + days{n}; }

Date AddMonths(Date d, int n) {
  const auto ymd = Ymd(d);
  const Date first = DateSerial(int(ymd.year()), int(unsigned(ymd.month())) + n, 1);
  const auto f = Ymd(first);
  // The day is cut to the length of the new month, so 31 January plus one month is 28 or 29
  // February.
  const auto last = year_month_day_last{f.year(), month_day_last{f.month()}}.day();
  return sys_days{f.year() / f.month() / std::min(ymd.day(), last)};
}

int Weekday(Date d) { return static_cast<int>(weekday{d}.c_encoding()) + 1; }
// c_encoding counts from Sunday = 0; adding 6 modulo 7 makes Monday 0 and Sunday 6.
int WeekdayFromMonday(Date d) { return (static_cast<int>(weekday{d}.c_encoding()) + 6) % 7; }
int Year(Date d) { return int(Ymd(d).year()); }
int Month(Date d) { return int(unsigned(Ymd(d).month())); }
int Day(Date d) { return int(unsigned(Ymd(d).day())); }

namespace {

// Guards both variables below.
std::mutex clock_mutex;
bool simulated = false;
DateTime simulated_now{};

DateTime RealNow() {
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&secs, &tm);
  // localtime_r yields whole seconds only, so the milliseconds come from the clock reading itself.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
  const Date d = MakeDate(tm.tm_year + 1900, unsigned(tm.tm_mon + 1), unsigned(tm.tm_mday));
  return At(d, hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec} + milliseconds{ms.count()});
}

}  // namespace

DateTime Clock::now() {
  std::lock_guard lock(clock_mutex);
  return simulated ? simulated_now : RealNow();
}
// Takes no lock of its own: now() locks the mutex, which is not recursive.
Date Clock::today() { return DateOf(now()); }
void Clock::simulate(DateTime t) {
  std::lock_guard lock(clock_mutex);
  simulated = true;
  simulated_now = t;
}
void Clock::advance(milliseconds by) {
  std::lock_guard lock(clock_mutex);
  // Without a simulated time this does nothing.
  if (simulated) simulated_now += by;
}
void Clock::useRealTime() {
  std::lock_guard lock(clock_mutex);
  simulated = false;
}
bool Clock::isSimulated() {
  std::lock_guard lock(clock_mutex);
  return simulated;
}

int ExpandTwoDigitYear(int yy, int pivot) {
  // The window slides with this year but always holds 1990–2020, the years
  // the schedule data covers: it is centred as if this year were 2001 at the
  // earliest and 2070 at the latest.
  pivot = std::clamp(pivot, 2001, 2070);
  const int low = pivot - 80;
  // With pivot 2024, low is 1944 and the window 1944–2043: 96 gives 1996, while 30 gives 1930,
  // below low, and so becomes 2030.
  int y = low - ((low % 100) + 100) % 100 + yy;  // the century of `low`, plus yy
  if (y < low) y += 100;
  return y;
}

namespace {

// Splits a text into runs of ASCII digits separated by single separators from
// `seps`; false on any other character, an empty field or mixed separators.
bool SplitNumbers(std::string_view s, std::string_view seps, std::vector<std::string_view>& out, char& sep) {
  out.clear();
  sep = 0;
  std::size_t start = 0;
  // Runs one step past the end so that the last field is closed like the others; an empty text or
  // a trailing separator fails there as an empty field.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] >= '0' && s[i] <= '9') continue;
    if (i == start) return false;  // empty field
    out.push_back(s.substr(start, i - start));
    if (i < s.size()) {
      if (seps.find(s[i]) == std::string_view::npos) return false;
      if (sep && sep != s[i]) return false;
      sep = s[i];
    }
    start = i + 1;
  }
  return true;
}

int ToInt(std::string_view digits) {
  int v = 0;
  for (const char c : digits) {
    v = v * 10 + (c - '0');
    // Stops a long run of digits before it can overflow int.
    if (v > 100000) return 100000;
  }
  return v;
}

std::optional<Date> ValidDate(int y, int m, int d) {
  // Also refuses the -1 that year_of gives for a malformed year, and keeps negative values from
  // the unsigned casts below.
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return std::nullopt;
  const year_month_day ymd{year{y}, month{unsigned(m)}, day{unsigned(d)}};
  if (!ymd.ok()) return std::nullopt;
  return sys_days{ymd};
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<Date> TryParseDate(std::string_view text, int pivot) {
  text = Trim(text);
  // A time after the date ("96/04/01 10:00") is read and ignored.
  if (const auto sp = text.find(' '); sp != std::string_view::npos) {
    // A bad time spoils the whole text: "96/04/01 25:00" is no date.
    if (!TryParseTime(Trim(text.substr(sp + 1)))) return std::nullopt;
    text = text.substr(0, sp);
  }
  std::vector<std::string_view> f;
  char sep = 0;
  if (!SplitNumbers(text, "/-.", f, sep)) return std::nullopt;
  auto year_of = [&](std::string_view s) -> int {
    if (s.size() <= 2) return ExpandTwoDigitYear(ToInt(s), pivot);
    if (s.size() == 4) return ToInt(s);
    return -1;
  };
  if (f.size() == 3) {
    if (f[1].size() > 2 || f[2].size() > 2) return std::nullopt;
    return ValidDate(year_of(f[0]), ToInt(f[1]), ToInt(f[2]));
  }
  if (f.size() == 2 && f[0].size() <= 2 && f[1].size() <= 2)  // "mm/dd" of this year
    return ValidDate(pivot, ToInt(f[0]), ToInt(f[1]));
  return std::nullopt;
}

Date ParseDate(std::string_view text) {
  // The current year serves as pivot for two-digit years and as the year of "mm/dd"; under a
  // simulated clock it is the simulated year.
  const auto d = TryParseDate(text, Year(Clock::today()));
  if (!d) throw RuntimeError(kErrTypeMismatch);
  return *d;
}

std::optional<TimeOfDay> TryParseTime(std::string_view text) {
  std::vector<std::string_view> f;
  char sep = 0;
  text = Trim(text);
  if (!SplitNumbers(text, ":", f, sep) || f.size() < 2 || f.size() > 3) return std::nullopt;
  for (const auto& part : f)
    if (part.size() > 2) return std::nullopt;
  const int h = ToInt(f[0]), n = ToInt(f[1]), s = f.size() == 3 ? ToInt(f[2]) : 0;
  if (h > 23 || n > 59 || s > 59) return std::nullopt;
  return hours{h} + minutes{n} + seconds{s};
}

bool IsDate(std::string_view text) {
  // A time alone counts too, so "10:00" passes here although ParseDate would throw on it.
  return TryParseDate(text, Year(Clock::today())).has_value() || TryParseTime(text).has_value();
}

}  // namespace fh
