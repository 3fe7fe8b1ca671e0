/*
 * Draws fourteen day cells from a data file and turns clicks, keys, menu choices and timer ticks
 * into changes of that view or file. The constructor lays out controls and wires handlers; the
 * first reading of settings and data waits for OnLoad. Handlers that move the view change BaseDate
 * or WeekOffset and then call ShowCalendar, which derives FirstCellOffset from them. FirstCellDate
 * depends on that offset, and the dialogs and EditDay turn a cell number into a date through it. A
 * second timer drives syncing, which redraws when entries came in, were deleted or conflicted.
 */
#include "calendar_window.h"

#include <array>
#include <optional>
#include <string>
#include <system_error>

#include "edit_dialog.h"
#include "entry_dialog.h"
#include "formshost/appdir.h"
#include "formshost/format.h"
#include "formshost/forms/event_depth.h"
#include "formshost/forms/popup_menu.h"
#include "formshost/forms/user_input.h"
#include "jump_dialog.h"
#include "schedule/datafile.h"
#include "schedule/holiday_calendar.h"
#include "schedule/rokuyo_calendar.h"
#include "talo_command.h"
#include "talo_settings.h"
#include "talo_sync.h"
#include "window_colors.h"

namespace schedule::talo {

namespace {

constexpr std::array<const char*, 7> kWeekdays{"月", "火", "水", "木", "金", "土", "日"};

constexpr const char* kHelpText =
    "Talo Ver1.1\r\n"
    "\r\n"
    "    データ追加：日付をクリック\r\n"
    "    データ編集：スケジュールをクリック\r\n"
    "\r\n"
    "    データ整理：３０日以上前のデータを削除\r\n"
    "    データ検索：スケジュールから文字列を検索\r\n"
    "\r\n"
    "    表示日変更：タイトルのブルーの年月文字をクリック";

void SetUpButton(fh::CommandButton& b, const char* caption, int left, int width) {
  b.setCaption(caption);
  b.move(left, 0, width, 375);
}

void SetUpCellLabel(fh::Label& l, int left, int top, int width) {
  l.move(left, top, width, 255);
  l.setBackColor(kGrey);
  l.setAlignment(fh::vbCenter);
}

// Weekday label colours before the entries and holidays are marked.
fh::Color WeekdayColour(int cell) {
  // Cells 0 to 6 are the left column and 7 to 13 the right, so the remainder is the weekday
  // counted from Monday: cell 12 gives 5, a Saturday, and cell 13 gives 6, a Sunday.
  switch (cell % 7) {
    case 5:
      return kDarkBlue;
    case 6:
      return kRed;
    default:
      return kWindowText;
  }
}

}  // namespace

TaloFrm::TaloFrm() : fh::Form("TaloFrm") {
  setCaption("Talo");
  setBackColor(kGrey);
  setMaxButton(false);
  move(0, 0, 8730, 6720);

  Label29.move(1020, 120, 1935, 255);
  Label29.setForeColor(kBlue);
  Label29.setBackColor(kGrey);
  Label29.setFont(fh::Font{.name = "ＭＳ ゴシック", .size = 12});
  Label29.setAlignment(fh::vbCenter);

  SetUpButton(Command8, "ﾃﾞｰﾀ整理", 4260, 1095);
  SetUpButton(Command9, "検 索", 5400, 975);
  SetUpButton(Command7, "?", 6420, 375);
  Command7.setFontName("System");
  SetUpButton(Command1, "≪", 6900, 375);
  SetUpButton(Command3, "∥", 7320, 255);
  SetUpButton(Command2, "≫", 7620, 375);
  SetUpButton(Command4, "終", 8100, 495);

  BuildCells();
  SetUpCalendarMenu();

  Load = [this] { OnLoad(); };
  // Closing the calendar ends the program, dialogs and reminders included.
  Unload = [this](int&) {
    // The reminder service is destroyed before the other forms unload. The loop then passes over
    // this form, which is already unloading.
    Reminders.reset();
    for (fh::Form* f : fh::Forms()) {
      if (f != this) f->unload();
    }
  };

  Command1.Click = [this] {
    // WeekOffset counts weeks backwards, so this button adds two to go to earlier dates and
    // Command2 subtracts two to go to later ones.
    WeekOffset += 2;
    ShowCalendar();
  };
  Command2.Click = [this] {
    WeekOffset -= 2;
    ShowCalendar();
  };
  Command3.Click = [this] {
    WeekOffset = 0;
    // Today is read again at each press, so a window left open past midnight returns to the new
    // day.
    BaseDate = fh::Clock::today();
    ShowCalendar();
  };
  Command4.Click = [this] { unload(); };
  Command7.Click = [this] { ShowHelp(); };
  Command8.Click = [this] { CleanUpData(); };
  Command9.Click = [this] { SearchData(); };

  Label1.Click = [this](int k) { OpenEntryDialog(Label1[k], k); };
  Label15.Click = [this](int k) { OpenEntryDialog(Label15[k], k); };
  Label2.Click = [this](int k) { OpenEntryDialog(Label2[k], k); };
  List1.MouseDown = [this](int k, int, int, double, double) { EditDay(k); };
  List1.KeyDown = [this](int k, int& key, int) { OnDayKey(k, key); };
  Label29.Click = [this] {
    Label29.setMousePointer(fh::vbHourglass);
    fh::TheForm<Form2>().show();
    Label29.setMousePointer(fh::vbDefault);
  };
}

void TaloFrm::BuildCells() {
  for (int k = 0; k < kDayCells; ++k) {
    // Worked example: cell 9 has row 2 in the right column, so its date label is at left 4380 and
    // top 480 + 1800 = 2280, and its list is at top 420 + 1800 = 2220.
    const int row = k % 7;
    const bool right = k >= 7;
    const int x0 = right ? 4380 : 0;
    SetUpCellLabel(Label1.add(k), x0, 480 + 900 * row, 615);
    fh::Label& weekday = Label15.add(k);
    SetUpCellLabel(weekday, right ? 4440 : x0, 780 + 900 * row, right ? 495 : 615);
    weekday.setCaption(kWeekdays[row]);
    fh::Label& rokuyo = Label2.add(k);
    SetUpCellLabel(rokuyo, right ? 4320 : x0, 1020 + 900 * row, 615);
    rokuyo.setFont(fh::Font{.name = "ＭＳ 明朝", .size = 12});
    fh::ListBox& list = List1.add(k);
    list.move(right ? 4980 : 600, 420 + 900 * row, 3675, 840);
    list.setBackColor(kListBack);
  }
  // The rule above each cell's labels: Line2..Line8 on the left, Line10..Line16 on the right.
  for (int k = 0; k < kDayCells; ++k) {
    const int x0 = k >= 7 ? 4380 : 0;
    const int y = 420 + 900 * (k % 7);
    // The numbering skips Line9: cell 6 gets Line8 and cell 7 gets Line10.
    const int number = k < 7 ? 2 + k : 10 + (k - 7);
    auto line = std::make_unique<fh::LineControl>(this, "Line" + std::to_string(number));
    line->setPoints(x0, y, x0 + 600, y);
    // The vector owns the line controls and keeps them alive as long as the window; the local
    // pointer is empty after this.
    rules_.push_back(std::move(line));
  }
}

void TaloFrm::SetUpCalendarMenu() {
  mnCalendar.setCaption("暦");
  mnCalendar.setVisible(false);  // shown only as the title's popup
  mnOriginal.setCaption(std::string(schedule::CalendarModeName(schedule::CalendarMode::Original)));
  mnCurrent.setCaption(std::string(schedule::CalendarModeName(schedule::CalendarMode::Current)));
  mnColorsBar.setCaption("-");
  mnColors.setCaption("ﾃﾞｽｸﾄｯﾌﾟの色");
  mnUtf8.setCaption("UTF-8に変換");
  // Check marks and the enabled state are worked out here from the current settings and the file's
  // encoding, so the code that changes those need not update the menu.
  mnCalendar.Click = [this] {
    mnOriginal.setChecked(CalendarMode == schedule::CalendarMode::Original);
    mnCurrent.setChecked(CalendarMode == schedule::CalendarMode::Current);
    mnColors.setChecked(DesktopColours);
    mnUtf8.setEnabled(fh::EncodingOfFile(DataFilePath) == fh::Encoding::kCp932);
  };
  mnUtf8.Click = [this] { ConvertData(); };
  mnColors.Click = [this] { SetDesktopColours(!DesktopColours); };
  mnOriginal.Click = [this] { SetCalendarMode(schedule::CalendarMode::Original); };
  mnCurrent.Click = [this] { SetCalendarMode(schedule::CalendarMode::Current); };
  Label29.MouseUp = [this](int button, int, double, double) {
    if (button == fh::vbRightButton) fh::PopupMenu(mnCalendar);
  };
}

// Seconds between two looks at TALO.DAT.
constexpr int kSyncTick = 10;

void TaloFrm::SetUpSync() {
  const SyncSettings settings = ReadSyncSettings(SettingsFilePath(fh::ApplicationDirectory()));
  // An empty address in the settings means no syncing: the three menu items are hidden and the
  // timer gets interval 0, which keeps it from firing.
  SyncOn = !settings.url.empty();
  SyncMinutes = settings.minutes;
  mnSyncBar.setCaption("-");
  mnSync.setCaption("同期");
  mnLastSync.setCaption("前回の同期：なし");
  mnLastSync.setEnabled(false);
  for (fh::Menu* m : {&mnSyncBar, &mnSync, &mnLastSync}) m->setVisible(SyncOn);
  mnSync.Click = [this] { SyncNow(true); };
  Timer2.Timer = [this] { OnSyncTimer(); };
  Timer2.setInterval(SyncOn ? kSyncTick * 1000 : 0);
}

bool TaloFrm::DataFileChangedSinceSync() const {
  std::error_code e;
  const auto time = std::filesystem::last_write_time(DataFilePath, e);
  // A file whose time cannot be read counts as unchanged, so a missing file does not start a sync
  // on each tick.
  if (e) return false;
  // Time and size are both compared, so a rewrite that keeps one of them is still noticed. Before
  // the first sync syncedTime_ holds its default value, so the first tick that gets this far
  // normally finds a difference and syncs.
  return time != syncedTime_ || std::filesystem::file_size(DataFilePath, e) != syncedSize_;
}

void TaloFrm::OnSyncTimer() {
  // Not while a dialog or message waits for the user.
  if (fh::InputDepth() > 1 || !visible()) return;
  SecondsSinceSync += kSyncTick;
  // With 5 minutes set, the limit is 300 seconds, reached on the 30th counted tick. Ticks skipped
  // above add nothing, so time spent in a dialog does not count.
  if (SecondsSinceSync >= SyncMinutes * 60 || DataFileChangedSinceSync()) SyncNow(false);
}

void TaloFrm::SyncNow(bool byUser) {
  setMousePointer(fh::vbHourglass);
  const schedule::caldav::Result r = SyncOnce(fh::ApplicationDirectory(), fh::Clock::today());
  setMousePointer(fh::vbDefault);
  // The counter restarts after a failed sync too, so the next automatic try waits for the full
  // interval or for a change to the file.
  SecondsSinceSync = 0;
  std::error_code e;
  // The stamp is taken after the sync, so that what the sync itself wrote is not mistaken for a
  // new change on the next tick.
  syncedTime_ = std::filesystem::last_write_time(DataFilePath, e);
  syncedSize_ = e ? 0 : std::filesystem::file_size(DataFilePath, e);
  LastSyncText = fh::Format(fh::Clock::now(), "mm/dd hh:nn") + (r.ok ? "" : "（失敗）");
  mnLastSync.setCaption("前回の同期：" + LastSyncText);
  // Entries that were only sent are already on screen, so they cause no redraw.
  if (r.received + r.deleted + r.conflicts > 0) ShowCalendar();
  if (!byUser) return;
  std::vector<std::string> lines = r.messages;
  // The summary is left out only when the sync failed and moved nothing; the messages then stand
  // alone.
  if (r.ok || r.sent + r.received + r.deleted + r.conflicts > 0) lines.push_back(r.Summary());
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\r\n") + l;
  fh::MsgBox(text, fh::vbOKOnly + (r.ok ? 0 : fh::vbExclamation), "同期");
}

void TaloFrm::SetCalendarMode(schedule::CalendarMode mode) {
  CalendarMode = mode;
  WriteCalendarMode(SettingsFilePath(fh::ApplicationDirectory()), mode);
  ShowCalendar();
}

void TaloFrm::SetDesktopColours(bool on) {
  DesktopColours = on;
  fh::UseDesktopColours(on);
  try {
    WriteDesktopColours(SettingsFilePath(fh::ApplicationDirectory()), on);
  } catch (const fh::RuntimeError& e) {
    fh::MsgBox(e.what(), fh::vbOKOnly + fh::vbExclamation);  // the choice holds for this run
  }
}

void TaloFrm::ConvertData() {
  // No is the default: the old programs cannot read the converted file.
  const std::string question = std::string("TALO.DAT を UTF-8 に変換しますか？") + "\r\n\r\n" +
                               "変換した TALO.DAT は、以前の TALO と FENKO では読めなくなります。";
  if (fh::MsgBox(question, fh::vbYesNo + fh::vbQuestion + fh::vbDefaultButton2) != fh::vbYes) return;
  if (schedule::ConvertToUtf8(DataFilePath) == schedule::Conversion::kUnreadableBytes)
    fh::MsgBox("TALO.DAT には読めない文字があるため、UTF-8 に変換できません。", fh::vbOKOnly + fh::vbExclamation);
  ShowCalendar();
}

void TaloFrm::ShowDay(fh::Date day) {
  BaseDate = day;
  // With offset 0 the day falls in the left column, where ShowCalendar highlights it.
  WeekOffset = 0;
  ShowCalendar();
  zOrder();
}

void TaloFrm::OnLoad() {
  setWidth(8820);
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  // The path must be set before ShowCalendar below and before the sync timer first ticks, as both
  // use it.
  DataFilePath = schedule::DataFilePath(fh::ApplicationDirectory());
  WeekOffset = 0;
  BaseDate = fh::Clock::today();
  const TaloCommand command = ParseTaloCommand(fh::App.command());
  // A calendar given on the command line wins over the stored one and is not written back, so the
  // next start uses the stored choice again.
  CalendarMode = command.calendar ? *command.calendar : ReadCalendarMode(SettingsFilePath(fh::ApplicationDirectory()));
  DesktopColours = ReadDesktopColours(SettingsFilePath(fh::ApplicationDirectory()));
  fh::UseDesktopColours(DesktopColours);
  SetUpSync();
  if (!command.problem.empty()) fh::MsgBox(command.problem, fh::vbOKOnly + fh::vbExclamation);
  // A command line that is no date is reported as the run time reports an
  // untrapped error; the window then opens on today.
  if (!command.date.empty()) {
    fh::Dispatch([&] { BaseDate = fh::ParseDate(command.date); });
  }
  ShowCalendar();
}

// A Thursday has weekday number 3, so the result is three days earlier. This matches what
// ShowCalendar computes for WeekOffset 0, and the early read in main.cpp depends on that to fetch
// the same fourteen days.
fh::Date FirstCellOf(fh::Date base) { return fh::AddDays(base, -fh::WeekdayFromMonday(base)); }

// The result is right only while FirstCellOffset belongs to the present BaseDate, so ShowCalendar
// must run after any change to BaseDate or WeekOffset.
fh::Date TaloFrm::FirstCellDate() const { return fh::AddDays(BaseDate, -FirstCellOffset); }

void TaloFrm::ShowCalendar() {
  // The lists are emptied first because the entries are appended below; without this a redraw
  // would show them twice.
  for (int i = 0; i < kDayCells; ++i) List1[i].clear();
  for (int i = 0; i < kDayCells; ++i) Label15[i].setForeColor(WeekdayColour(i));

  // For a Wednesday and WeekOffset 2 this is 2 + 14 = 16 days back; for WeekOffset -2 it is 2 - 14
  // = -12, so the first cell lies 12 days after BaseDate. Both are Mondays.
  FirstCellOffset = fh::WeekdayFromMonday(BaseDate) + 7 * WeekOffset;
  const fh::Date first = FirstCellDate();
  // The title follows the first cell alone, so two weeks that start on 29 December are headed
  // December although most of their days are in January.
  Label29.setCaption(std::to_string(fh::Year(first)) + "年 " + std::to_string(fh::Month(first)) + "月");

  const schedule::DayCellCalendar calendar = schedule::CalendarCells(first, CalendarMode);

  schedule::EnsureDataFile(DataFilePath);
  // The days read at program start are used if they fit this file, first day and count; otherwise
  // the file is read now.
  std::optional<schedule::DayEntries> ahead = FirstViewDays.take(DataFilePath, first, kDayCells);
  const schedule::DayEntries entries =
      ahead ? *std::move(ahead) : schedule::ReadDayRange(DataFilePath, first, kDayCells);
  for (int i = 0; i < kDayCells; ++i) {
    for (const std::string& text : entries.days[i]) List1[i].addItem(text);
    // This must come after the weekday colours set at the top, so that red replaces the blue of a
    // marked Saturday.
    if (entries.Marked(i)) Label15[i].setForeColor(kRed);
  }

  for (int i = 0; i < kDayCells; ++i) {
    Label1[i].setBackColor(kGrey);
    Label1[i].setForeColor(kBlack);
  }
  // The test also keeps the index in range: with WeekOffset 0 the offset is 0 to 6, with 2 it is
  // 14 to 20, and with -2 it is negative.
  if (WeekOffset == 0) Label1[FirstCellOffset].setBackColor(kYellow);

  for (int i = 0; i < kDayCells; ++i) {
    Label1[i].setCaption(fh::Format(fh::AddDays(first, i), "MM/DD"));
    Label2[i].setCaption(std::string(calendar.rokuyo[i]));
  }

  for (int i = 0; i < kDayCells; ++i) {
    // The current calendar names each holiday as the tip of its cell's labels.
    const std::string name(calendar.holidayName[i]);
    // The tip is set before the holiday test, so a cell that is no holiday loses the name left
    // from the previous view.
    Label1[i].setToolTipText(name);
    Label15[i].setToolTipText(name);
    if (!calendar.holiday[i]) continue;
    // Holidays are coloured last because the loop above resets the date labels to black.
    Label15[i].setForeColor(kRed);
    Label1[i].setForeColor(kRed);
  }
}

void TaloFrm::OpenEntryDialog(fh::Label& clicked, int cell) {
  // The cell must be stored before the dialog is shown, since the dialog works out its starting
  // date from it while loading.
  ClickedCell = cell;
  clicked.setMousePointer(fh::vbHourglass);
  fh::TheForm<Form1>().show();
  clicked.setMousePointer(fh::vbDefault);
}

void TaloFrm::EditDay(int cell) {
  // A day without entries has nothing to edit, so nothing is extracted and no dialog opens.
  if (List1[cell].listCount() == 0) return;
  setMousePointer(fh::vbHourglass);
  Sed& editor = fh::TheForm<Sed>();
  editor.Edit(schedule::ExtractDay(DataFilePath, fh::AddDays(FirstCellDate(), cell)));
  // Modal, so the calendar cannot be used while the extracted day is being edited; the pointer is
  // restored once the dialog has closed.
  editor.show(fh::vbModal);
  setMousePointer(fh::vbDefault);
}

// The day lists are walked with the arrow keys: up and down to the day before
// and after, left and right to the same weekday of the other week; Enter
// opens the entry form for the day, as a click on its date does.
void TaloFrm::OnDayKey(int cell, int& key) {
  // Down from cell 6 goes to cell 7, the next Monday at the top of the right column, and Right
  // from cell 3 goes to cell 10. At the edges the target stays the same cell.
  int to = cell;
  switch (key) {
    case fh::vbKeyUp:
      to = cell > 0 ? cell - 1 : cell;
      break;
    case fh::vbKeyDown:
      to = cell < kDayCells - 1 ? cell + 1 : cell;
      break;
    case fh::vbKeyLeft:
      to = cell >= 7 ? cell - 7 : cell;
      break;
    case fh::vbKeyRight:
      to = cell < 7 ? cell + 7 : cell;
      break;
    case fh::vbKeyReturn:
      key = 0;
      OpenEntryDialog(Label1[cell], cell);
      return;
    default:
      return;
  }
  // Clearing the key stops the list box from also acting on it, even at an edge where the focus
  // stays. Keys not handled above return earlier and keep their usual effect.
  key = 0;
  if (to != cell) List1[to].setFocus();
}

void TaloFrm::ShowHelp() { fh::MsgBox(kHelpText, fh::vbOKOnly); }

void TaloFrm::CleanUpData() {
  if (fh::MsgBox("古いデータを整理します", fh::vbOKCancel + fh::vbExclamation, "データ整理") == fh::vbCancel) {
    return;
  }
  const int removed = schedule::CleanUp(DataFilePath, fh::Clock::today());
  fh::MsgBox(std::to_string(removed) + "個のデータを整理しました", fh::vbOKOnly);
  ShowCalendar();
}

void TaloFrm::SearchData() {
  const std::string needle = fh::InputBox("検索する文字を入力してください");
  // Empty input ends the search without a message.
  if (needle.empty()) return;
  fh::MsgBox(schedule::SearchText(schedule::SearchShown(DataFilePath, needle)), fh::vbOKOnly);
}

}  // namespace schedule::talo
