#include "notebook/schedule_memo.h"

#include <chrono>

#include "formshost/format.h"
#include "formshost/textfile.h"
#include "schedule/datafile.h"

namespace notebook {

namespace {

constexpr std::string_view kFullWidthZero = "０";  // ０..９ share their first two UTF-8 bytes

// A digit at `i` (ASCII or full-width): its value and length, else nullopt.
std::optional<std::pair<int, std::size_t>> DigitAt(std::string_view s, std::size_t i) {
  if (s[i] >= '0' && s[i] <= '9') return std::pair{s[i] - '0', std::size_t{1}};
  // The size test keeps s[i + 2] inside the text when a character is cut off. For "３" the third
  // byte lies 3 above that of "０", giving value 3 and length 3; other characters with the same two
  // lead bytes fall outside 0 to 9.
  if (i + 3 <= s.size() && s.substr(i, 2) == kFullWidthZero.substr(0, 2)) {
    const int d = static_cast<unsigned char>(s[i + 2]) - static_cast<unsigned char>(kFullWidthZero[2]);
    if (d >= 0 && d <= 9) return std::pair{d, std::size_t{3}};
  }
  return std::nullopt;
}

std::string TwoDigits(int v) { return fh::Format(static_cast<long long>(v), "00"); }

// A number at or above the limit counts as 0, not as the nearest valid value: "99" hours becomes
// 0, so the up button gives "01". No lower check is needed, because FieldNumber stops at a minus
// sign and cannot return a negative.
int InRange(std::string_view field, int limit) {
  const int v = FieldNumber(field);
  return v < limit ? v : 0;
}

// A time field for OK: "" is "00"; one or two digits within the limit, else nullopt.
std::optional<std::string> TimeField(std::string_view field, int limit) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.empty()) return "00";
  int value = 0, digits = 0;
  for (std::size_t i = 0; i < field.size();) {
    const auto d = DigitAt(field, i);
    // Stricter than FieldNumber: "1a" is refused here but steps as 1 with the buttons. A third
    // digit is refused as well, even in "005".
    if (!d || ++digits > 2) return std::nullopt;
    value = value * 10 + d->first;
    i += d->second;
  }
  if (value >= limit) return std::nullopt;
  return TwoDigits(value);
}

std::string ShiftDay(std::string_view field, int days) {
  return fh::Format(fh::AddDays(fh::ParseDate(field), days), "yy/mm/dd");
}

}  // namespace

DueDateFields InitialDueDate(fh::DateTime now) {
  const auto hour = std::chrono::duration_cast<std::chrono::hours>(fh::TimeOf(now)).count();
  return {fh::Format(fh::DateOf(now), "yy/mm/dd"), TwoDigits(static_cast<int>(hour)), "00"};
}

void ClearTime(DueDateFields& fields) {
  fields.hours.clear();
  fields.minutes.clear();
}

int FieldNumber(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  long long value = 0;
  while (i < field.size()) {
    const auto d = DigitAt(field, i);
    if (!d) break;
    // The cap keeps a long run of digits from overflowing, yet lies far above 24 and 60, so
    // InRange still turns such a number into 0.
    value = std::min<long long>(value * 10 + d->first, 1'000'000);
    i += d->second;
  }
  return static_cast<int>(value);
}

std::string HourUp(std::string_view hours) { return TwoDigits((InRange(hours, 24) + 1) % 24); }
// Adding 23 instead of subtracting 1 keeps the left side of % from going negative: 0 gives 23 % 24
// = 23.
std::string HourDown(std::string_view hours) { return TwoDigits((InRange(hours, 24) + 23) % 24); }

std::string MinuteUp(std::string_view minutes) {
  const int m = InRange(minutes, 60) + 5;
  return TwoDigits(m >= 60 ? 0 : m);
}

std::string MinuteDown(std::string_view minutes) {
  const int m = InRange(minutes, 60) - 5;
  return TwoDigits(m < 0 ? 55 : m);
}

std::string NextDay(std::string_view date_field) { return ShiftDay(date_field, 1); }
std::string PreviousDay(std::string_view date_field) { return ShiftDay(date_field, -1); }

DueDateResult ConfirmDueDate(const DueDateFields& fields, int pivot_year) {
  const auto date = fh::TryParseDate(fields.date, pivot_year);
  // A date with a time after it is no date field.
  if (!date || fields.date.find(' ') != std::string::npos) return {"", kBadDueDate};
  const auto hours = TimeField(fields.hours, 24);
  const auto minutes = TimeField(fields.minutes, 60);
  if (!hours || !minutes) return {"", kBadDueTime};
  return {fh::Format(*date, "yy/mm/dd") + " " + *hours + ":" + *minutes, ""};
}

bool IsScheduleTitle(std::string_view title) { return title.starts_with(kScheduleMark); }

std::string AsScheduleTitle(std::string_view title) {
  return IsScheduleTitle(title) ? std::string(title) : std::string(kScheduleMark) + std::string(title);
}

std::string ScheduleMemoHeader(std::string_view title, std::string_view result) {
  return "[" + std::string(title) + "] " + std::string(result);
}

std::string TaloEntryLine(std::string_view result, std::string_view title) {
  const std::string_view rest = IsScheduleTitle(title) ? title.substr(kScheduleMark.size()) : title;
  // In "96/04/06 00:00" the time fills positions 9 to 13, and the first 9 characters are the date
  // with its space, so that branch adds no separator of its own.
  const bool no_time = result.size() >= 14 && result.substr(9, 5) == "00:00";
  const std::string head = no_time ? std::string(result.substr(0, 9)) : std::string(result) + " ";
  return head + std::string(rest) + " ▼";
}

schedule::AppendedEntry AppendScheduleMemo(const std::filesystem::path& app_dir, std::string_view result,
                                           std::string_view title, std::string_view memo_text) {
  return schedule::AppendNotebookEntry(schedule::DataFilePath(app_dir), result, AsScheduleTitle(title), memo_text);
}

void TakeBackScheduleMemo(const std::filesystem::path& app_dir, const schedule::AppendedEntry& entry) {
  schedule::TakeBackEntry(schedule::DataFilePath(app_dir), entry);
}

void RegisterScheduleMemo(const std::filesystem::path& app_dir, std::string_view result, std::string_view title,
                          std::string_view memo_text, const std::function<void()>& write_memo) {
  const schedule::AppendedEntry entry = AppendScheduleMemo(app_dir, result, title, memo_text);
  try {
    write_memo();
  } catch (...) {
    try {
      TakeBackScheduleMemo(app_dir, entry);
    } catch (...) {
      // The memo's own failure is the one to report.
    }
    throw;
  }
}

std::string CalendarDate(std::string_view stamp) {
  // The stamp's first 8 characters; stamps are ASCII dates.
  return std::string(stamp.substr(0, 8));
}

namespace {
bool IsCalendarDate(std::string_view date) {
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return false;
  for (const std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  auto number = [&](std::size_t at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
  // Two-digit years of either century have the same days, 00/02/29 counted as 2000's.
  const std::chrono::year_month_day ymd{std::chrono::year(2000 + number(0)),
                                        std::chrono::month(static_cast<unsigned>(number(3))),
                                        std::chrono::day(static_cast<unsigned>(number(6)))};
  return ymd.ok();
}
}  // namespace

std::vector<std::string> TaloCommand(const std::filesystem::path& program_dir, std::string_view date) {
  std::vector<std::string> command{(program_dir / "talo").string()};
  // Only a date goes on: a stamp of a notebook from elsewhere may hold anything,
  // such as an option of the calendar program. Anything else opens it on today.
  if (IsCalendarDate(date)) command.emplace_back(date);
  return command;
}

std::string CheckTodaySchedule(const std::filesystem::path& app_dir, fh::Date today) {
  return schedule::ScanReminders(schedule::DataFilePath(app_dir), today).Message();
}

}  // namespace notebook
