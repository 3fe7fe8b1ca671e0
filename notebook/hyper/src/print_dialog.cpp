/*
 * Collects what to leave out of a printout and passes it to Form2. AskAndPrint clears
 * print_requested, shows this form modally and prints only when the flag has come back set. The
 * check boxes reach Form2 only through the run button, so cancelling leaves the earlier settings
 * as they were.
 */
#include "print_dialog.h"

#include "hyper_note.h"

namespace notebook {

Form5::Form5() : fh::Form("Form5") {
  setCaption("Hyper Print");
  setBackColor(0xC0C0C0);
  setBorderStyle(3);
  setMinButton(false);
  setMaxButton(false);
  move(4335, 4965, 4620, 2580);
  Label1.setCaption("ハイパーメモを印刷します");
  Label1.setForeColor(0xFF0000);
  Label1.setBackColor(0xC0C0C0);
  Label1.setFont(fh::Font{.name = "System", .size = 13.5});
  Label1.move(240, 120, 3255, 375);
  const char* boxes[] = {"外枠を印刷しない", "画像を印刷しない", "付加文字を印刷しない"};
  fh::CheckBox* checks[] = {&Check1, &Check2, &Check3};
  // Tops come out at 600, 1020 and 1440; captions and boxes pair up by index.
  for (int i = 0; i < 3; ++i) {
    checks[i]->setCaption(boxes[i]);
    checks[i]->setBackColor(0xC0C0C0);
    checks[i]->move(360, 600 + 420 * i, 2775, 375);
  }
  Command1.setCaption("実行");
  Command1.move(3360, 600, 975, 435);
  Command1.setDefault(true);
  Command2.setCaption("ｷｬﾝｾﾙ");
  Command2.move(3360, 1200, 975, 435);
  Command2.setCancel(true);

  Load = [this] { move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2); };
  Command1.Click = [this] {
    Form2& note = fh::TheForm<Form2>();
    note.no_frame = Check1.value() == fh::vbChecked;
    // Check2 is pictures and Check3 hot words, in the order of the captions above.
    note.no_pictures = Check2.value() == fh::vbChecked;
    note.no_hot_words = Check3.value() == fh::vbChecked;
    note.print_requested = true;
    unload();
  };
  Command2.Click = [this] { unload(); };
}

}  // namespace notebook
