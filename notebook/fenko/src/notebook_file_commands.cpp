#include "notebook_file_commands.h"

#include "command_support.h"
#include "formshost/encoding.h"
#include "notebook/cd_notebook.h"
#include "notebook/messages.h"
#include "notebook/notebook_names.h"

namespace notebook::fenko {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotebookFilter = "Fenko File (*.FKN)|*.FKN|All Files (*.*)|*.*|";

// New, save as and the CD notebook take a name of a notebook not there yet;
// open asks for one that is.
FileDialogRequest NotebookDialog(const char* title, bool new_name) {
  return FileDialogRequest{.title = title, .filter = kNotebookFilter, .default_extension = "FKN", .new_name = new_name};
}

}  // namespace

void ChooseNotebook(NotebookFilesHost& host, const std::string& chosen) {
  // Making another notebook current clears the undo state (new and open alike).
  RunReportingRefusal([&] {
    const notebook::NotebookName name = notebook::ChosenNotebook(host.Session().folder(), chosen);
    notebook::RequireFolder(name, chosen);
    host.MakeCurrent(name.folder / name.file);
    host.ShowCurrentNotebook();
  });
}

// The list of another notebook clears the boxes: a memo typed but not yet
// registered is offered for the notebook it was typed in first (registering
// it there also gives a first-start notebook its file and so keeps its tab).
void NewNotebook(NotebookFilesHost& host) {
  const std::string chosen = host.AskFileName(NotebookDialog("新規作成", true));
  if (!chosen.empty() && host.AskToSave("クリアする前にメモを")) ChooseNotebook(host, chosen);
}

void OpenNotebook(NotebookFilesHost& host) {
  const std::string chosen = host.AskFileName(NotebookDialog("ファイル読込", false));
  if (!chosen.empty() && host.AskToSave("クリアする前にメモを")) ChooseNotebook(host, chosen);
}

void SaveNotebookAs(NotebookFilesHost& host) {
  const std::string chosen = host.AskFileName(NotebookDialog("ファイル保存", true));
  if (chosen.empty()) return;
  RunReportingRefusal([&] {
    const notebook::NotebookName name = notebook::ChosenNotebook(host.Session().folder(), chosen);
    notebook::RequireFolder(name, chosen);
    const fs::path target = name.folder / name.file;
    notebook::SaveAsResult result = host.Session().SaveAs(target, false);
    if (result == notebook::SaveAsResult::kTargetExists) {
      if (fh::MsgBox("「" + name.file + "」は既にあります。置き換えますか？", fh::vbYesNo + fh::vbExclamation) !=
          fh::vbYes) {
        return;
      }
      result = host.Session().SaveAs(target, true);
    }
    if (result != notebook::SaveAsResult::kSaved) return;
    host.SessionRestarted();
    fh::MsgBox(notebook::SavedAsMessage(name.file));
    host.ShowCurrentNotebook();
  });
}

void RenameNotebook(NotebookFilesHost& host) {
  const std::string current = host.CurrentFile();
  const std::string stem = current.size() > 4 ? current.substr(0, current.size() - 4) : current;
  const std::string answer = fh::InputBox(
      "タブ名（ファイル名）を変更します。\r\n\r\nただし全角４文字（半角８文字）以内です。", "タブ名変更", stem);
  RunReportingRefusal([&] {
    const auto target = notebook::RenameTarget(answer, host.Session().folder(), current);
    if (!target) return;
    host.Session().Rename(*target);
    host.SessionRestarted();
    host.ShowCurrentNotebook();
  });
}

void ConvertNotebookToUtf8(NotebookFilesHost& host) {
  const fs::path notebook = host.Session().notebook();
  const std::string file = host.CurrentFile();
  if (fh::EncodingOfFile(notebook) == fh::Encoding::kUtf8) {
    fh::MsgBox("メモファイル「" + file + "」は UTF-8 です。", fh::vbOKOnly + fh::vbInformation);
    return;
  }
  if (fh::MsgBox(notebook::ConvertQuestion(file), fh::vbYesNo + fh::vbQuestion + fh::vbDefaultButton2) != fh::vbYes)
    return;
  BusyCursor busy(host.MainWindow());
  RunReportingRefusal([&] {
    host.Session().ConvertToUtf8(notebook);
    host.NotebookRewritten();
    host.ShowCurrentNotebook();
  });
}

void CdNotebook(NotebookFilesHost& host) {
  const std::string chosen = host.AskFileName(NotebookDialog("新規ＣＤメモ作成", true));
  if (chosen.empty()) return;
  const std::string question = "ＣＤメモファイルを作成します。\r\nＣＤをプレーヤーにセットして下さい";
  if (fh::MsgBox(question, fh::vbOKCancel + fh::vbExclamation, "ＣＤメモファイル作成") == fh::vbCancel) return;
  BusyCursor busy(host.MainWindow());
  RunReportingRefusal([&] {
    const notebook::NotebookName name = notebook::ChosenNotebook(host.Session().folder(), chosen);
    notebook::RequireFolder(name, chosen);
    // The disc first: without one every file stays as it was.
    const auto lengths = notebook::ReadCdTrackLengths(host.CdDrive());
    if (lengths && !lengths->empty()) {
      host.MakeCurrent(name.folder / name.file);
      host.Session().WriteAnew(notebook::CdNotebookContent(*lengths));
      host.SessionRestarted();
      host.ShowCurrentNotebook();
    }
  });
}

}  // namespace notebook::fenko
