// Schedule memos: a memo whose title begins with "〆" gets a due date in the
// due-date dialog, is added to TALO.DAT (through the schedule data library,
// under the same lock as TALO) and keeps the date and time as its stamp. At
// start-up the notebook reminds of today's and tomorrow's entries.
//
// What the due-date dialog computes, without its window: the fields' steps,
// "時刻不要", the check and the result of OK, the entry written to TALO.DAT.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/datetime.h"
#include "notebook/memo_format.h"  // kScheduleMark
#include "schedule/datafile.h"
#include "schedule/month_grid.h"

namespace notebook {

inline constexpr std::string_view kBadDueDate = "日付が正しくありません。96/04/01 のように入力してください";
inline constexpr std::string_view kBadDueTime = "時刻が正しくありません。時は 0～23、分は 0～59 で入力してください";

// The month grid of the due-date dialog (Label5, Command7, Command8, Label3, Label4),
// with the year in two digits.
inline constexpr schedule::MonthGrid::Layout kDueDateGridLayout{
    {240, 780, 1200, 1620}, 780, 2340, 720, 240, 1080, 1320};

// The dialog's three fields.
struct DueDateFields {
  std::string date;     // "yy/mm/dd"
  std::string hours;    // "09", or "" for no time
  std::string minutes;  // "00", or "" for no time
  bool operator==(const DueDateFields&) const = default;
};

// On opening: today as "yy/mm/dd", the current hour in two digits, "00".
DueDateFields InitialDueDate(fh::DateTime now);
// "時刻不要": both time fields empty.
void ClearTime(DueDateFields& fields);

// A time field read as a number: leading spaces skipped, then digits (full-width
// digits too) up to the first other character; no digits reads as 0.
int FieldNumber(std::string_view field);
// The hour and minute buttons, written back in two digits. Hours: "▲" + 1 (24
// becomes 0), "▼" − 1 (−1 becomes 23). Minutes: "▲" + 5 (60 or more becomes 0),
// "▼" − 5 (below 0 becomes 55). A value typed out of range steps from 0.
std::string HourUp(std::string_view hours);
std::string HourDown(std::string_view hours);
std::string MinuteUp(std::string_view minutes);
std::string MinuteDown(std::string_view minutes);
// The day buttons: the date field read as a date, one day on or back, as
// "yy/mm/dd". A text that is no date raises run-time error 13.
std::string NextDay(std::string_view date_field);
std::string PreviousDay(std::string_view date_field);

// OK: an empty time field counts as "00"; the result is the date + " " + hours +
// ":" + minutes ("96/04/05 14:30"). The date field is read as the date conversion
// reads dates and written as "yy/mm/dd"; a field that is no date, or a time out of
// range, is refused with kBadDueDate or kBadDueTime (the dialog stays open).
struct DueDateResult {
  std::string result;        // "" when refused
  std::string_view refusal;  // the message, "" when accepted
};
DueDateResult ConfirmDueDate(const DueDateFields& fields, int pivot_year);

bool IsScheduleTitle(std::string_view title);
// The title with "〆" in front, unless it is there (picture button 5, the menu).
std::string AsScheduleTitle(std::string_view title);
// The memo's header line: "[" + title + "] " + result.
std::string ScheduleMemoHeader(std::string_view title, std::string_view result);
// The entry line as TALO.DAT receives it: result (or only its date when the time
// is "00:00") + " " + the title without "〆" + " ▼".
std::string TaloEntryLine(std::string_view result, std::string_view title);
// Appends the entry line and the memo text (its lines become the entry's notes)
// to TALO.DAT in the application directory, under TALO's lock. Text that CP932
// cannot store is refused with fh::UnstorableTextError before anything is written.
// An entry TALO.DAT already holds (the memo registered again) is not repeated.
schedule::AppendedEntry AppendScheduleMemo(const std::filesystem::path& app_dir, std::string_view result,
                                           std::string_view title, std::string_view memo_text);
// Takes back what AppendScheduleMemo appended, when the memo could not be written.
void TakeBackScheduleMemo(const std::filesystem::path& app_dir, const schedule::AppendedEntry& entry);
// Registers a schedule memo both or neither: appends its entry to TALO.DAT, then
// runs `write_memo` (the notebook's rewrite). When that fails the entry is taken
// back and the failure passed on. A process that dies in between leaves the entry,
// and registering the memo again does not repeat it.
void RegisterScheduleMemo(const std::filesystem::path& app_dir, std::string_view result, std::string_view title,
                          std::string_view memo_text, const std::function<void()>& write_memo);

// The date argument for the calendar program: the stamp's first 8 characters.
std::string CalendarDate(std::string_view stamp);
// The calendar program's command: `talo` beside this program, with the date when it
// is one ("yy/mm/dd" of a day that exists); anything else is left out.
std::vector<std::string> TaloCommand(const std::filesystem::path& program_dir, std::string_view date = {});

// The start-up reminder: "スケジュールが登録されています", CR LF, today's entries and,
// after CR LF, tomorrow's (each line after CR LF), for a message box with the
// exclamation icon; "" when TALO.DAT has none or does not exist.
std::string CheckTodaySchedule(const std::filesystem::path& app_dir, fh::Date today);

}  // namespace notebook
