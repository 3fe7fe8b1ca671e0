// The main window's screen capture: the captured picture goes into the next
// sticky window and onto the clipboard, and may be saved as a bitmap file and
// registered as an anything memo. A capture program in the settings is started
// instead.
#pragma once

#include <filesystem>
#include <string>

#include "area_capture.h"
#include "formshost/forms.h"
#include "formshost/forms/common_dialog.h"
#include "sticky_window.h"

namespace notebook {

// What the capture needs of the main window.
class StickyHost {
 public:
  virtual ~StickyHost() = default;
  virtual fh::Form& MainWindow() = 0;  // hidden while the screen is captured
  virtual fh::TextBox& MemoText() = 0;
  virtual fh::TextBox& MemoTitle() = 0;
  virtual fh::CommonDialog& FileDialog() = 0;  // CMDialog1
  virtual std::string CaptureProgram() const = 0;
  virtual std::filesystem::path StartDirectory() const = 0;
};

// The capture command (mnCapt). The main window is hidden until the capture
// and its dialogs are over.
void StartScreenCapture(StickyHost& host, StickyNotes& notes, AreaCapture& capture);

// After a capture: into the next sticky window, onto the clipboard, the save
// dialog and "何でもメモに登録しますか？".
void KeepCapture(StickyHost& host, StickyNotes& notes, const fh::Picture& picture);

}  // namespace notebook
