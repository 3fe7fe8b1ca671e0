/*
 * Opens what lies behind a memo or a toolbar button: the CD player window, the calendar, a sound,
 * a program, a document or a hyper note. RunMemo lets ActionOf classify the selected row,
 * dispatches on the kind, and turns an fh::RuntimeError from any of the starts into a message box.
 * The CD player works on the main window through one shared PlayerHost, and the window's
 * cd_player_open flag makes its button a toggle.
 */
#include "notebook_commands.h"

#include <filesystem>

#include "command_hosts.h"
#include "command_support.h"
#include "file_dialogs.h"
#include "formshost/codepage.h"
#include "formshost/datetime.h"
#include "formshost/program_start.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "hyper_note.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "notebook/cd_player.h"
#include "notebook/hyper_command.h"
#include "notebook/memo_action.h"
#include "notebook/memo_format.h"
#include "notebook/messages.h"
#include "notebook/schedule_memo.h"
#include "outside_programs.h"
#include "window_hosts.h"

namespace notebook::fenko {

namespace {

// Errors of opening an attachment: a missing file or folder names the file.
void ReportRunError(const fh::RuntimeError& e, const std::string& file) {
  if (e.number == 53 || e.number == 76) {
    fh::MsgBox(e.text + "\r\n\r\n" + file, fh::vbOKOnly + fh::vbExclamation);
  } else {
    // Other errors show their number instead of the file: number 5 puts "(5)" after the text.
    fh::MsgBox(e.text + "(" + std::to_string(e.number) + ")", fh::vbOKOnly + fh::vbExclamation);
  }
}

}  // namespace

// ---- The CD player and the calendar ----

namespace {

// The main window as the CD player sees it.
class PlayerHost final : public notebook::CdPlayerHost {
 public:
  Form1* w = nullptr;
  int CurrentMemoRow() const override { return w->ListRow(); }
  int MemoRowCount() const override { return static_cast<int>(w->Rows().size()); }
  bool MemoModified() const override { return w->Modified(); }
  void ShowMemoAt(int row) override {
    // The row is selected first, because ShowMemo is not told which one to show.
    w->SetListRow(row);
    w->ShowMemo();
  }
  void CdPlayerClosed() override {
    if (w->isLoaded()) w->cd_player_open = false;
  }
};
// Lives as long as the program, since the player is given a pointer to it that is still needed
// after CdPlayer returns.
PlayerHost player_host;

}  // namespace

void CdPlayer(Form1& w) {
  notebook::Form11& player = fh::TheForm<notebook::Form11>();
  if (w.cd_player_open) {
    // The flag is not cleared here; CdPlayerClosed does that.
    player.unload();
    return;
  }
  player_host.w = &w;
  player.host = &player_host;
  w.cd_player_open = true;
  player.show();
}

void ScheduleCalendar(Form1& w) {
  if (!w.right_button_on_toolbar && w.Modified() && w.RegisterAction() == SaveAction::kRegister) {
    // Emptied first, so that a result found afterwards comes from this registration and not from
    // an earlier one. If it stays empty, the calendar is not opened.
    w.schedule_result.clear();
    WithMemoKinds(w, RegisterScheduleMemo);
    if (!w.schedule_result.empty()) {
      // The date comes from the stamp of the first row; with no rows it is "", which opens the
      // calendar without a date.
      const std::string date = w.Rows().empty() ? "" : CalendarDate(w.Rows().front().stamp);
      fh::Dispatch([&] { OpenCalendar(w.app_dir, w.program_dir, date); });
    }
    return;
  }
  fh::Dispatch([&] { OpenCalendar(w.app_dir, w.program_dir); });
}

// ---- Opening a memo ----

namespace {
// A memo's document opens by the rule of the hyper note's commands: win.ini's
// "[Extensions]" when that file is there, else the desktop's association.
void OpenMemoDocument(const notebook::MemoAction& action) {
  const notebook::CommandStart start =
      notebook::DocumentStart(action.file, action.extension, notebook::WindowsDirectory());
  switch (start.kind) {
    case notebook::CommandStart::kDocument:
      fh::OpenDocument(action.file);
      break;
    case notebook::CommandStart::kAssociated:
      // Checked here so that a missing document is reported by name through error 53 before its
      // program is started.
      if (!fh::FileExists(action.file)) throw fh::RuntimeError(53);
      fh::StartProgram(start.request);
      break;
    default:
      break;  // an extension win.ini does not name opens nothing
  }
}
}  // namespace

void RunMemo(Form1& w) {
  const int row = w.ListRow();
  // Without a selected row there is nothing to open, and Rows() must not be indexed.
  if (row < 0 || row >= static_cast<int>(w.Rows().size())) return;
  const notebook::MemoRow& memo = w.Rows()[row];
  const notebook::MemoAction action =
      notebook::ActionOf(memo.title, memo.stamp, w.Text1.text(), w.app_dir, w.CurrentNotebook().parent_path());
  StopHyperAnimations();
  if (action.kind != notebook::MemoAction::kShowHyperNote) CloseHyperNote(w);
  BusyCursor busy(w);
  // What an error message will name: the file, unless a case below replaces it with the command
  // line or the calendar program.
  std::string named = action.file.string();
  try {
    switch (action.kind) {
      case notebook::MemoAction::kPlaySound:
        PlaySound(action.file);
        break;
      case notebook::MemoAction::kRunProgram:
        named = action.command_line;
        StartCommandLine(action.command_line, w.program_dir);
        break;
      case notebook::MemoAction::kOpenDocument:
        OpenMemoDocument(action);
        break;
      case notebook::MemoAction::kShowHyperNote:
        ShowHyperNote(w, action.caption, w.Text1.text());
        break;
      case notebook::MemoAction::kStartSchedule:
        named = "talo";
        OpenCalendar(w.app_dir, w.program_dir, action.date);
        break;
      case notebook::MemoAction::kNothing:
        break;
    }
  } catch (const fh::RuntimeError& e) {
    ReportRunError(e, named);
  }
}

void ShowHyperNote(Form1& w, const std::string& caption, const std::string& text) {
  HostsOf(w);
  ShowHyperMemo(std::string(notebook::kHyperMark) + caption, text);
}

void CloseHyperNote(Form1& w) {
  (void)w;
  // Qualified because the plain name would find the one-argument function here, which hides the
  // one in the outer namespace.
  notebook::CloseHyperNote();
}

}  // namespace notebook::fenko
