// The calendar window TaloFrm: two weeks as 14 day cells (Monday to Sunday in
// two columns) with each day's entries, rokuyo, holidays and the anchor day;
// buttons to move the view, return to today, prune, search and show help.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formshost/datetime.h"
#include "formshost/forms.h"
#include "schedule/calendar_mode.h"
#include "schedule/day_range_read_ahead.h"
#include "schedule/reminder_service.h"

namespace schedule::talo {

inline constexpr int kDayCells = 14;

// The first cell of the two weeks a view anchored on `base` shows: its Monday.
fh::Date FirstCellOf(fh::Date base);

class TaloFrm : public fh::Form {
 public:
  TaloFrm();

  // Redraws every cell from the view state and TALO.DAT.
  void ShowCalendar();
  // The date of the first day cell (always a Monday).
  fh::Date FirstCellDate() const;
  // The first view's days, read while the program started (main.cpp); the
  // first redraw takes them when they are still what TALO.DAT holds.
  schedule::DayRangeReadAhead FirstViewDays;

  // View state, shared with the dialogs.
  fh::Date BaseDate{};      // anchor day of the view
  int WeekOffset = 0;       // weeks the view is moved back from BaseDate's week
  int FirstCellOffset = 0;  // days from the first cell to BaseDate
  int ClickedCell = 0;      // cell last clicked (read by the entry dialog)
  std::filesystem::path DataFilePath;
  // Which calendar the cells show: from Talo.ini, or `--calendar` for one run.
  schedule::CalendarMode CalendarMode = schedule::CalendarMode::Current;
  // Switches the calendar, stores it in Talo.ini and redraws.
  void SetCalendarMode(schedule::CalendarMode mode);
  void SetDesktopColours(bool on);
  // Shows the two weeks of `day` with it highlighted (a clicked reminder).
  void ShowDay(fh::Date day);
  // The reminders of this run (remind_mode.h); none in scripted runs.
  std::unique_ptr<schedule::ReminderService> Reminders;

  fh::Label Label29{this, "Label29"};
  fh::CommandButton Command8{this, "Command8"};
  fh::CommandButton Command9{this, "Command9"};
  fh::CommandButton Command7{this, "Command7"};
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command3{this, "Command3"};
  fh::CommandButton Command2{this, "Command2"};
  fh::CommandButton Command4{this, "Command4"};
  fh::ControlArray<fh::Label> Label1{this, "Label1"};
  fh::ControlArray<fh::Label> Label15{this, "Label15"};
  fh::ControlArray<fh::Label> Label2{this, "Label2"};
  fh::ControlArray<fh::ListBox> List1{this, "List1"};
  // The title's popup menu (right button): the two calendars.
  fh::Menu mnCalendar{this, "mnCalendar"};
  fh::Menu mnOriginal{&mnCalendar, "mnOriginal"};
  fh::Menu mnCurrent{&mnCalendar, "mnCurrent"};
  // With a calendar server in Talo.ini: a separator, 同期 (sync now) and the
  // time of the last sync (greyed).
  fh::Menu mnSyncBar{&mnCalendar, "mnSyncBar"};
  fh::Menu mnSync{&mnCalendar, "mnSync"};
  fh::Menu mnLastSync{&mnCalendar, "mnLastSync"};
  // A separator and ﾃﾞｽｸﾄｯﾌﾟの色 (the windows in the desktop's palette, checked when chosen).
  fh::Menu mnColorsBar{&mnCalendar, "mnColorsBar"};
  fh::Menu mnColors{&mnCalendar, "mnColors"};
  // UTF-8に変換: converts TALO.DAT to UTF-8 (greyed once it is UTF-8).
  fh::Menu mnUtf8{&mnCalendar, "mnUtf8"};
  // Polls for FENKO's request to close (close_on_request.h); idle otherwise.
  fh::Timer Timer1{this, "Timer1"};
  // Syncs every few minutes and after TALO.DAT changed.
  fh::Timer Timer2{this, "Timer2"};

  // Sync state: on when Talo.ini names a server.
  bool SyncOn = false;
  bool DesktopColours = false;  // as stored in Talo.ini (Colors=Desktop)
  int SyncMinutes = 5;
  int SecondsSinceSync = 0;
  std::string LastSyncText;  // "MM/DD HH:NN", with "（失敗）" after a failed one
  // One sync now; `byUser` shows its result in a message box.
  void SyncNow(bool byUser);

 private:
  void BuildCells();
  void OnLoad();
  void SetUpCalendarMenu();
  void SetUpSync();
  void OnSyncTimer();
  bool DataFileChangedSinceSync() const;
  void OpenEntryDialog(fh::Label& clicked, int cell);
  void EditDay(int cell);
  void OnDayKey(int cell, int& key);
  void ShowHelp();
  void CleanUpData();
  void SearchData();
  void ConvertData();

  std::vector<std::unique_ptr<fh::LineControl>> rules_;  // Line2..Line8, Line10..Line16
  // TALO.DAT's time and size after the last sync, to see a change by TALO or FENKO.
  std::filesystem::file_time_type syncedTime_{};
  std::uintmax_t syncedSize_ = 0;
};

}  // namespace schedule::talo
