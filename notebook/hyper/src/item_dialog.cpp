/*
 * Builds the item dialog and carries its answers back to the hyper note. Form2 must set the
 * caption of Label1 to one of the two mode constants, since that caption alone decides which
 * registration call Register makes. The form stores nothing itself: Form2 files the values in a
 * slot, and each way out ends in unload.
 */
#include "item_dialog.h"

#include "hyper_host.h"
#include "hyper_note.h"

namespace notebook {

Form4::Form4() : fh::Form("Form4") {
  setCaption("登録");
  setBorderStyle(3);
  setMinButton(false);
  setMaxButton(false);
  move(3555, 2415, 7320, 3615);
  Label1.setCaption(kHotWordMode);
  Label1.move(300, 360, 1215, 255);
  Text1.move(1620, 300, 2715, 405);
  Check1.setCaption("アニメ");
  Check1.move(4500, 300, 1095, 375);
  Option1.setCaption("ﾎﾟｯﾌﾟｱｯﾌﾟ");
  Option1.move(480, 1140, 1575, 375);
  Option1.setValue(true);
  Option2.setCaption("ｺﾏﾝﾄﾞ");
  Option2.move(2220, 1140, 1095, 375);
  Command3.setCaption("ﾌｧｲﾙ参照");
  Command3.move(3360, 1140, 1215, 375);
  Text2.setMultiLine(true);
  Text2.setScrollBars(2);
  Text2.move(240, 1860, 6675, 1515);
  Command1.setCaption("登   録");
  Command1.move(6000, 120, 1095, 435);
  Command2.setCaption("取り消し");
  Command2.setCancel(true);  // Esc cancels
  Command2.move(6000, 660, 1095, 435);

  Load = [this] {
    move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
    // FindForm comes first, so that TheForm does not bring a hyper note into being just to read
    // its flag.
    if (fh::FindForm("Form2") && fh::TheForm<Form2>().append_mode) Command1.setCaption("追　加");
  };
  Command3.Click = [this] { BrowseCommand(); };
  Command2.Click = [this] { unload(); };
  Command1.Click = [this] { Register(); };
}

void Form4::BrowseCommand() {
  // A chosen file is always a command; the option stays set even when the file dialog is
  // cancelled.
  Option2.setValue(true);
  HyperHost& host = TheHyperHost();
  fh::CommonDialog& dialog = host.FileDialog();
  dialog.setDialogTitle("ファイル参照");
  dialog.setFilter("All Files (*.*)|*.*|EXE File (*.EXE)|*.EXE|");
  dialog.setFilterIndex(1);
  dialog.setFlags(fh::cdlOFNHideReadOnly | fh::cdlOFNFileMustExist);
  dialog.setCancelError(true);
  try {
    dialog.setAction(fh::cdlOpen);
  } catch (const fh::RuntimeError&) {
    return;  // cancelled
  }
  Text2.setText(dialog.fileName());
  // File dialogs can change the current directory, which relative names depend on.
  ReturnToStartDirectory();
}

void Form4::Register() {
  Form2& note = fh::TheForm<Form2>();
  // Any other caption than the hot-word one counts as picture mode.
  if (Label1.caption() == kHotWordMode) {
    note.RegisterHotWord(Text1.text(), Option2.value(), Text2.text());
  } else {
    note.RegisterPicture(Text1.text(), Check1.value() == fh::vbChecked, Option2.value(), Text2.text());
  }
  unload();
}

}  // namespace notebook
