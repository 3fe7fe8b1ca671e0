// The commands on notebook files (new, open, save as, rename, CD notebook)
// over the narrow view of the main window they need.
#pragma once

#include <filesystem>
#include <string>

#include "file_dialogs.h"
#include "formshost/forms.h"
#include "formshost/forms/mm_control.h"
#include "notebook/notebook_session.h"

namespace notebook::fenko {

class NotebookFilesHost {
 public:
  virtual ~NotebookFilesHost() = default;
  // The window the hourglass shows over.
  virtual fh::Form& MainWindow() = 0;
  virtual notebook::NotebookSession& Session() = 0;
  // The notebook file of the current tab as the user sees it ("FENKO.FKN").
  virtual std::string CurrentFile() const = 0;
  // The window's file dialog; "" on Cancel.
  virtual std::string AskFileName(const FileDialogRequest& request) = 0;
  // Offers to register a modified memo before the boxes are cleared; false
  // when the user cancels.
  virtual bool AskToSave(const std::string& prefix) = 0;
  // Makes `notebook` current: no undo and no revert left.
  virtual void MakeCurrent(const std::filesystem::path& notebook) = 0;
  // The session's file changed under the same notebook: no revert, the undo button anew.
  virtual void SessionRestarted() = 0;
  // The tab strip and the memo list of the current notebook, read anew.
  virtual void ShowCurrentNotebook() = 0;
  // The session rewrote the current notebook: revert and undo as it offers them.
  virtual void NotebookRewritten() = 0;
  // The CD drive the CD notebook reads its tracks from.
  virtual fh::MMControl& CdDrive() = 0;
};

void NewNotebook(NotebookFilesHost& host);
void OpenNotebook(NotebookFilesHost& host);
void SaveNotebookAs(NotebookFilesHost& host);
void RenameNotebook(NotebookFilesHost& host);
void CdNotebook(NotebookFilesHost& host);
// Converts the current notebook to UTF-8 after asking (the old program cannot
// read the converted file); undo gives back the CP932 file.
void ConvertNotebookToUtf8(NotebookFilesHost& host);

// Makes a notebook chosen in a dialog or typed (a name, possibly with a folder) current.
void ChooseNotebook(NotebookFilesHost& host, const std::string& chosen);

}  // namespace notebook::fenko
