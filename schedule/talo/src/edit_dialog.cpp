/*
 * Edits one day's entries as a single text. The calendar calls Edit with the extracted day before
 * showing the form; registering writes the text back through that extraction, while cancelling
 * abandons the edit. Both then redraw the calendar and unload the form.
 */
#include "edit_dialog.h"

#include "calendar_window.h"
#include "unstorable_text.h"

namespace schedule::talo {

Sed::Sed() : fh::Form("Sed") {
  setCaption("スケジュール編集");
  setBorderStyle(1);
  move(0, 0, 6885, 5250);

  Label1.setCaption("スケジュールの編集");
  Label1.move(240, 120, 2775, 375);
  Text1.move(240, 600, 6375, 3735);
  Text1.setMultiLine(true);
  Text1.setFont(fh::Font{.name = "ＭＳ 明朝", .size = 12});
  Command2.setCaption("ｷｬﾝｾﾙ");
  Command2.setCancel(true);  // Esc cancels
  Command2.move(840, 4560, 1215, 495);
  Command3.setCaption("全ｸﾘｱ");
  Command3.move(2820, 4560, 1215, 495);
  Command1.setCaption("登録");
  Command1.move(4740, 4560, 1215, 495);

  Load = [this] { move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2); };
  Command1.Click = [this] { Commit(); };
  Command2.Click = [this] { Cancel(); };
  Command3.Click = [this] { Text1.setText(""); };
}

void Sed::Edit(schedule::Extraction extraction) {
  // The text is copied before the extraction is moved from, since the move may leave it empty.
  Text1.setText(extraction.text);
  extraction_ = std::move(extraction);
}

void Sed::Commit() {
  TaloFrm& calendar = fh::TheForm<TaloFrm>();
  if (extraction_) {
    try {
      schedule::CommitEdit(calendar.DataFilePath, *extraction_, Text1.text());
    } catch (const fh::UnstorableTextError& e) {
      ShowUnstorableText(e);
      // The form stays open with its text, so the user can change what could not be stored and
      // register again.
      return;
    }
  }
  calendar.ShowCalendar();
  unload();
}

void Sed::Cancel() {
  setMousePointer(fh::vbHourglass);
  TaloFrm& calendar = fh::TheForm<TaloFrm>();
  schedule::AbandonEdit(calendar.DataFilePath);
  // The redraw follows the abandoned edit, so the lists show the file as that call left it.
  calendar.ShowCalendar();
  unload();
  setMousePointer(fh::vbDefault);
}

}  // namespace schedule::talo
