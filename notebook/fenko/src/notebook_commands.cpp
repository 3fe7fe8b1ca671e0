#include "notebook_commands.h"

#include <filesystem>

#include "file_dialogs.h"
#include "formshost/codepage.h"
#include "formshost/datetime.h"
#include "formshost/program_start.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "hyper_note.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "notebook/auto_dial.h"
#include "notebook/cd_notebook.h"
#include "notebook/cd_player.h"
#include "notebook/hyper_command.h"
#include "notebook/memo_action.h"
#include "notebook/memo_format.h"
#include "notebook/messages.h"
#include "notebook/schedule_memo.h"
#include "outside_programs.h"
#include "window_hosts.h"

namespace fenko {

namespace {

constexpr const char* kNotebookFilter = "Fenko File (*.FKN)|*.FKN|All Files (*.*)|*.*|";
constexpr const char* kAnythingFilter =
    "All Files (*.*)|*.*|WAVE File (*.WAV)|*.WAV|JPeg File (*.JPG)|*.JPG|MPeg File (*.MPG)|*.MPG|";

void Refused(const notebook::Refusal& r) { fh::MsgBox(r.message, fh::vbOKOnly + fh::vbExclamation); }

FileDialogRequest NotebookDialog(const char* title) {
  return FileDialogRequest{.title = title, .filter = kNotebookFilter, .default_extension = "FKN"};
}

// Errors of opening an attachment: a missing file or folder names the file.
void ReportRunError(const fh::RuntimeError& e, const std::string& file) {
  if (e.number == 53 || e.number == 76) {
    fh::MsgBox(e.text + "\r\n\r\n" + file, fh::vbOKOnly + fh::vbExclamation);
  } else {
    fh::MsgBox(e.text + "(" + std::to_string(e.number) + ")", fh::vbOKOnly + fh::vbExclamation);
  }
}

}  // namespace

// ---- Notebook commands ----

void ChooseNotebook(Form1& w, const std::string& chosen) {
  // Making another notebook current clears the undo state (new and open alike).
  try {
    const notebook::NotebookName name = notebook::ChosenNotebook(w.Session().folder(), chosen);
    notebook::RequireFolder(name, chosen);
    w.MakeCurrent(name.folder / name.file);
    w.BuildTabs();
    w.LoadMemoList();
  } catch (const notebook::Refusal& r) {
    Refused(r);
  }
}

void NewNotebook(Form1& w) {
  const std::string chosen = AskFileName(w, NotebookDialog("新規作成"));
  if (!chosen.empty()) ChooseNotebook(w, chosen);
}

void OpenNotebook(Form1& w) {
  const std::string chosen = AskFileName(w, NotebookDialog("ファイル読込"));
  if (!chosen.empty()) ChooseNotebook(w, chosen);
}

void SaveNotebookAs(Form1& w) {
  const std::string chosen = AskFileName(w, NotebookDialog("ファイル保存"));
  if (chosen.empty()) return;
  try {
    const notebook::NotebookName name = notebook::ChosenNotebook(w.Session().folder(), chosen);
    notebook::RequireFolder(name, chosen);
    const fs::path target = name.folder / name.file;
    notebook::SaveAsResult result = w.Session().SaveAs(target, false);
    if (result == notebook::SaveAsResult::kTargetExists) {
      if (fh::MsgBox("「" + name.file + "」は既にあります。置き換えますか？", fh::vbYesNo + fh::vbExclamation) !=
          fh::vbYes) {
        return;
      }
      result = w.Session().SaveAs(target, true);
    }
    if (result != notebook::SaveAsResult::kSaved) return;
    w.mnOrg.setEnabled(false);
    w.ShowUndoState();
    fh::MsgBox(notebook::SavedAsMessage(name.file));
    w.BuildTabs();
    w.LoadMemoList();
  } catch (const notebook::Refusal& r) {
    Refused(r);
  }
}

void RenameNotebook(Form1& w) {
  const std::string current = w.CurrentFile();
  const std::string stem = current.size() > 4 ? current.substr(0, current.size() - 4) : current;
  const std::string answer = fh::InputBox(
      "タブ名（ファイル名）を変更します。\r\n\r\nただし全角４文字（半角８文字）以内です。", "タブ名変更", stem);
  try {
    const auto target = notebook::RenameTarget(answer, w.Session().folder(), current);
    if (!target) return;
    w.Session().Rename(*target);
    w.mnOrg.setEnabled(false);
    w.ShowUndoState();
    w.BuildTabs();
    w.LoadMemoList();
  } catch (const notebook::Refusal& r) {
    Refused(r);
  }
}

void CdNotebook(Form1& w) {
  const std::string chosen = AskFileName(w, NotebookDialog("新規ＣＤメモ作成"));
  if (chosen.empty()) return;
  const std::string question = "ＣＤメモファイルを作成します。\r\nＣＤをプレーヤーにセットして下さい";
  if (fh::MsgBox(question, fh::vbOKCancel + fh::vbExclamation, "ＣＤメモファイル作成") == fh::vbCancel) return;
  w.setMousePointer(fh::vbHourglass);
  try {
    const notebook::NotebookName name = notebook::ChosenNotebook(w.Session().folder(), chosen);
    notebook::RequireFolder(name, chosen);
    // The disc first: without one every file stays as it was.
    const auto lengths = notebook::ReadCdTrackLengths(w.MMControl1);
    if (lengths && !lengths->empty()) {
      w.MakeCurrent(name.folder / name.file);
      w.Session().WriteAnew(notebook::CdNotebookContent(*lengths));
      w.ShowUndoState();
      w.BuildTabs();
      w.LoadMemoList();
      w.mnOrg.setEnabled(false);
    }
  } catch (const notebook::Refusal& r) {
    Refused(r);
  }
  w.setMousePointer(fh::vbDefault);
}

// ---- Memos of each kind ----

void SoundMemo(Form1& w) {
  try {
    const fs::path wave = notebook::NewAttachmentPath(w.app_dir, fh::Clock::Today(), ".WAV");
    w.Text2.setText("♪");
    std::error_code ec;
    fs::copy_file(w.app_dir / kRecordingTemplate, wave, ec);
    // A recorder that cannot start is skipped without a message, as the other file steps are.
    if (w.settings.sound != "0") {
      try {
        StartWithArgument(w.settings.sound, wave, w.program_dir);
      } catch (const fh::RuntimeError&) {
      }
    }
    w.Text1.setText(w.AttachmentText(wave));
  } catch (const notebook::Refusal& r) {
    Refused(r);
  }
}

void AnythingMemo(Form1& w) {
  const std::string chosen =
      AskFileName(w, FileDialogRequest{.title = "何でもメモ登録", .filter = kAnythingFilter, .default_extension = ""});
  std::error_code ec;
  fs::current_path(w.start_dir, ec);
  if (chosen.empty()) return;
  w.Text1.setText(chosen + "\r\n");
  w.Text2.setText("☆");
}

void FilesDropped(Form1& w, const std::vector<std::string>& paths) {
  w.List1.clear();
  for (const std::string& p : paths) w.List1.addItem(p);
  if (paths.empty()) return;
  w.Text1.setText(paths.front() + "\r\n");
  w.Text2.setText("☆");
}

void HyperMemo(Form1& w) {
  if (w.outline.active()) {
    const notebook::OutlineShown shown =
        notebook::HyperMemoFromOutline(w.outline, w.Text1.text(), w.Text1.height(), w.Text1.width());
    w.Text1.setText(shown.text);
    w.Text2.setText(shown.title_box);
    return;
  }
  HostsOf(w);
  StartNewHyperMemo();
}

void ToggleDrawing(Form1& w) {
  if (!w.AskToSave("クリアする前にメモを")) return;
  if (w.DrawingMode()) {
    w.SetDrawingMode(false);
    return;
  }
  ClearCanvas(w);
  w.Text1.setText("");
  w.Text2.setText("");
  w.SetModified(false);
  w.SetDrawingMode(true);
}

void StickyMemo(Form1& w) { StickyNotesOf(w).PinMemo(w.Text2.text(), w.Text1.text(), w.Text1.font()); }

namespace {

// The main window as the CD player sees it.
class PlayerHost final : public notebook::CdPlayerHost {
 public:
  Form1* w = nullptr;
  int CurrentMemoRow() const override { return w->ListRow(); }
  int MemoRowCount() const override { return static_cast<int>(w->Rows().size()); }
  bool MemoModified() const override { return w->Modified(); }
  void ShowMemoAt(int row) override {
    w->SetListRow(row);
    w->ShowMemo();
  }
  void OpenCurrentMemo() override { RunMemo(*w); }
  void CdPlayerClosed() override {
    if (w->isLoaded()) w->cd_player_open = false;
  }
};
PlayerHost player_host;

}  // namespace

void CdPlayer(Form1& w) {
  notebook::Form11& player = fh::form<notebook::Form11>();
  if (w.cd_player_open) {
    player.unload();
    return;
  }
  player_host.w = &w;
  player.host = &player_host;
  w.cd_player_open = true;
  player.show();
}

namespace {

// Auto dial's boxes as the window shows them.
class WindowDialUser : public DialUser {
 public:
  bool Confirm(const std::string& text) override { return fh::MsgBox(text, fh::vbOKCancel) == fh::vbOK; }
  std::string AskNumber(const std::string& found) override {
    return fh::InputBox(std::string(kAskPrompt), std::string(kAskTitle), found);
  }
  void Show(std::string_view message) override { fh::MsgBox(std::string(message)); }
};

}  // namespace

void DialNumber(Form1& w) {
  WindowDialUser user;
  AutoDial(DialRequest{.port_setting = w.settings.port,
                       .dial_prefix = w.settings.dial_prefix,
                       .selection = w.Text1.selText(),
                       .memo_text = w.Text1.text()},
           user);
}

void RegisterScheduleMemo(Form1& w) {
  w.Text2.setText(AsScheduleTitle(w.Text2.text()));
  w.SaveMemo();
}

void ScheduleCalendar(Form1& w) {
  if (!w.right_button_on_toolbar && w.Modified() && w.Command3D3.caption() == "登録") {
    w.schedule_result.clear();
    RegisterScheduleMemo(w);
    if (!w.schedule_result.empty()) {
      CloseCalendar(w);
      const std::string date = w.Rows().empty() ? "" : CalendarDate(w.Rows().front().stamp);
      fh::Dispatch([&] { StartCalendar(w.program_dir, date); });
    }
    return;
  }
  CloseCalendar(w);
  fh::Dispatch([&] { StartCalendar(w.program_dir); });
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
  if (row < 0 || row >= static_cast<int>(w.Rows().size())) return;
  const notebook::MemoRow& memo = w.Rows()[row];
  const notebook::MemoAction action =
      notebook::ActionOf(memo.title, memo.stamp, w.Text1.text(), w.app_dir, w.CurrentNotebook().parent_path());
  StopHyperAnimations();
  if (action.kind != notebook::MemoAction::kShowHyperNote) CloseHyperNote(w);
  w.setMousePointer(fh::vbHourglass);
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
        StartCalendar(w.program_dir, action.date);
        break;
      case notebook::MemoAction::kNothing:
        break;
    }
  } catch (const fh::RuntimeError& e) {
    ReportRunError(e, named);
  }
  w.setMousePointer(fh::vbDefault);
}

void ShowHyperNote(Form1& w, const std::string& caption, const std::string& text) {
  HostsOf(w);
  ShowHyperMemo(std::string(notebook::kHyperMark) + caption, text);
}

void CloseHyperNote(Form1& w) {
  (void)w;
  fenko::CloseHyperNote();
}

// ---- Outline view ----

void OutlineStep(Form1& w) {
  const notebook::OutlineShown shown = w.right_button_on_toolbar
                                           ? notebook::OutlineBack(w.outline)
                                           : notebook::OutlineDeeper(w.outline, w.Text1.text(), w.Text2.text());
  w.Text2.setText(shown.title_box);
  w.Text1.setText(shown.text);
  w.SetModified(false);
}

}  // namespace fenko
