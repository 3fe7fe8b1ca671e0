/*
 * Runs the capture command from hiding the main window to asking about the memo.
 * StartScreenCapture hides the window, opens the capture and returns; the callback it leaves
 * behind keeps the picture, goes back to the start folder and shows the window again. The callback
 * holds host and notes by reference, so both must outlive the capture.
 */
#include "capture_command.h"

#include <system_error>

#include "formshost/forms/graphics.h"
#include "formshost/program_start.h"

namespace notebook {

namespace {

void BackToStart(StickyHost& host) {
  std::error_code ignored;
  if (!host.StartDirectory().empty()) std::filesystem::current_path(host.StartDirectory(), ignored);
}

void ShowMainWindow(StickyHost& host) {
  fh::Form& main = host.MainWindow();
  if (!main.isLoaded()) return;
  main.setVisible(true);
  main.setMousePointer(fh::vbDefault);
}

}  // namespace

void StartScreenCapture(StickyHost& host, StickyNotes& notes, AreaCapture& capture) {
  if (!host.CaptureProgram().empty()) {
    fh::StartProgram(host.CaptureProgram(), 1);
    return;
  }
  notes.capture_flag = true;
  host.MainWindow().setVisible(false);
  // Lets the hiding take effect before the screen is frozen; otherwise the main window could be in
  // the picture.
  fh::DoEvents();
  const bool started = capture.Start([&host, &notes](const std::optional<fh::Picture>& picture) {
    fh::Dispatch([&] {
      if (picture) KeepCapture(host, notes, *picture);
    });
    BackToStart(host);
    ShowMainWindow(host);
    // The main window came back over the new note: the note goes in front.
    if (picture && notes.Newest().isLoaded()) notes.Newest().zOrder(0);
  });
  // A failed start never calls the callback, so the window has to come back here.
  if (!started) ShowMainWindow(host);
}

void KeepCapture(StickyHost& host, StickyNotes& notes, const fh::Picture& picture) {
  // Note and clipboard come before the dialog, so a cancelled save still leaves both.
  notes.ShowCapture(picture);
  fh::TheClipboard().clear();
  fh::TheClipboard().setData(picture);

  fh::CommonDialog& dialog = host.FileDialog();
  dialog.setDefaultExt("BMP");
  dialog.setDialogTitle("BMPファイル保存");
  dialog.setFilter("BMP File (*.BMP)|*.BMP|All Files (*.*)|*.*|");
  dialog.setFilterIndex(1);
  dialog.setFlags(fh::cdlOFNHideReadOnly);
  dialog.setCancelError(true);
  try {
    dialog.setAction(fh::cdlSave);
  } catch (const fh::RuntimeError& e) {
    // Cancelled (32755) or failed: no file, no question.
    (void)e;
    return;
  }
  const std::string file = dialog.fileName();
  if (file.empty()) return;
  fh::SavePicture(picture, file);
  if (fh::MsgBox("何でもメモに登録しますか？", fh::vbYesNo + fh::vbQuestion) == fh::vbYes) {
    host.MemoText().setText(file + "\r\n");
    host.MemoTitle().setText("☆");
  }
}

}  // namespace notebook
