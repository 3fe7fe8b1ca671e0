/*
 * Builds the search form and passes what the user enters to the main window's find state. Loading
 * offers the remembered searches and blanks the query text; Enter in the combo box or the start
 * button stores the text, the history entry and the case flag, then unloads the form. Cancelling
 * blanks the text but leaves history and case flag alone.
 */
#include "find_dialog.h"

#include "button_pictures.h"
#include "main_window.h"
#include "outside_programs.h"

namespace fenko {

Form12::Form12() : fh::Form("Form12") {
  setCaption("検索");
  setBackColor(0xFFFFFF);
  move(0, 0, 5520, 1620);
  setIcon(PicturePath(ProgramDirectory(), kIconPicture));

  Label1.setCaption("検索：");
  Label1.move(120, 300, 735, 315);
  Label1.setBackColor(0xFFFFFF);
  Combo1.move(960, 240, 2895, 390);
  Combo1.setBackColor(0xFFFFFF);
  Check1.setCaption("大文字／小文字の区別");
  Check1.move(900, 960, 2835, 315);
  Check1.setBackColor(0xFFFFFF);
  Command1.setCaption("検索開始");
  Command1.move(4020, 240, 1275, 435);
  Command2.setCaption("ｷｬﾝｾﾙ");
  Command2.move(4020, 900, 1275, 435);
  int i = 0;
  for (fh::Control* c : std::initializer_list<fh::Control*>{&Label1, &Combo1, &Check1, &Command1, &Command2}) {
    c->setTabIndex(i++);
  }

  Load = [this] { OnLoad(); };
  Combo1.KeyDown = [this](int& key, int) {
    if (key == 13) Start();
  };
  Command1.Click = [this] { Start(); };
  Command2.Click = [this] {
    fh::form<Form1>().find_query.text.clear();
    unload();
  };
}

void Form12::OnLoad() {
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  for (const std::string& entry : fh::form<Form1>().find_history.Offered()) Combo1.addItem(entry);
  // Blanked before the user acts, so closing the form without a search leaves no earlier text to
  // search for.
  fh::form<Form1>().find_query.text.clear();
}

void Form12::Start() {
  Form1& w = fh::form<Form1>();
  w.find_query.text = Combo1.text();
  w.find_history.Remember(Combo1.text());
  w.find_query.match_case = Check1.value() == fh::vbChecked;
  unload();
}

}  // namespace fenko
