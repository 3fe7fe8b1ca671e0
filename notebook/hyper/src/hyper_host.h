// What the hyper-note window needs of the main window: its memo list, opening
// a memo, the help notebook, its memo boxes and settings. The main window
// implements it; tests give a small fake.
#pragma once

#include <filesystem>
#include <string>

#include "formshost/forms.h"
#include "formshost/forms/common_dialog.h"

namespace notebook {

class HyperHost {
 public:
  virtual ~HyperHost() = default;

  // The main window itself: minimised while a stored hyper memo is shown,
  // restored when the hyper-note window closes.
  virtual fh::Form& MainWindow() = 0;
  // The memo list: its rows and the current row (from 0; -1 none).
  virtual int MemoRows() const = 0;
  virtual int CurrentMemoRow() const = 0;
  // Makes `row` current, shows its memo in the boxes and opens it as a double
  // click on the row does (a hyper memo there replaces the window's content).
  virtual void OpenMemoAt(int row) = 0;
  // The help notebook: whether it is shown, and going back to the notebook
  // and tab before it (with the start directory and the list reloaded).
  virtual bool HelpActive() const = 0;
  virtual void ReturnFromHelp() = 0;

  // The memo boxes: the text (Text1) and the title (Text2).
  virtual fh::TextBox& MemoText() = 0;
  virtual fh::TextBox& MemoTitle() = 0;
  // The application directory (pictures named without folder, captures).
  virtual std::filesystem::path AppDirectory() const = 0;
  // The capture program setting ("" for the built-in capture).
  virtual std::string CaptureProgram() const = 0;
  // The main window's common dialog (CMDialog1) and the folder current at start.
  virtual fh::CommonDialog& FileDialog() = 0;
  virtual std::filesystem::path StartDirectory() const = 0;
};

// The host of the hyper-note window (not owned; set by the main window at load).
void SetHyperHost(HyperHost* host);
HyperHost& TheHyperHost();

}  // namespace notebook
