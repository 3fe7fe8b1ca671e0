/*
 * Builds the settings dialog in code, fills it from the main window's settings on loading and
 * writes the fields back on confirmation. Values travel both ways in an OptionsFields, through
 * OptionsFromSettings and ApplyOptions. Cancelling merely unloads the form, so the settings stay
 * as they were. The main window holds the recorder twice, as configured and as used in this run,
 * and both copies must be kept in step here.
 */
#include "options_dialog.h"

#include "file_dialogs.h"
#include "formshost/codepage.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "notebook/messages.h"
#include "notebook/options.h"
#include "notebook/serial_port.h"

namespace fenko {

namespace {

void SetUpLabel(fh::Label& l, const char* caption, int left, int top, int width, int height) {
  l.setCaption(caption);
  l.move(left, top, width, height);
  l.setBackColor(kWindowGrey);
}

}  // namespace

Form3::Form3() : fh::Form("Form3") {
  setCaption("設定");
  setBorderStyle(1);
  setMinButton(false);
  setMaxButton(false);
  setBackColor(kWindowGrey);
  // The position is provisional; OnLoad centres the form on the screen.
  move(0, 0, 5400, 5850);

  SetUpLabel(Label1.add(0), "エディタ", 240, 240, 1635, 315);
  Text1.add(0).move(300, 600, 4515, 435);
  Command3.setCaption("参照");
  Command3.move(3660, 120, 1095, 375);
  SetUpLabel(Label1.add(1), "録音ソフト", 240, 1260, 1635, 315);
  Text1.add(1).move(300, 1620, 4515, 435);
  Check3D1.setCaption("スケジュールのチェック");
  Check3D1.move(300, 2220, 3435, 375);
  SetUpLabel(Label6, "スクリーンキャプチャ", 240, 2760, 2535, 315);
  Check1.setCaption("内部機能使用");
  Check1.move(2940, 2760, 1875, 315);
  // Set before the Click handler is attached below, so no handler runs for it.
  Check1.setValue(fh::vbChecked);
  Text1.add(2).move(300, 3120, 4515, 435);
  SetUpLabel(Label2, "電話の設定", 180, 3720, 1755, 315);
  SetUpLabel(Label3, "ﾀﾞｲﾔﾙ：", 360, 4140, 915, 315);
  fh::OptionButton& tone = Option1.add(0);
  tone.setCaption("ﾄｰﾝ");
  tone.move(1380, 4140, 795, 375);
  fh::OptionButton& pulse = Option1.add(1);
  pulse.setCaption("ﾊﾟﾙｽ");
  pulse.move(1380, 4500, 975, 375);
  SetUpLabel(Label4, "ﾎﾟｰﾄ：", 2820, 4080, 675, 375);
  Combo1.move(3600, 4020, 1275, 390);
  SetUpLabel(Label5, "ﾎﾞｰﾚｰﾄ：", 2580, 4560, 975, 375);
  Combo2.move(3600, 4500, 1275, 390);
  Command1.setCaption("設定");
  Command1.move(3180, 5160, 1095, 375);
  Command2.setCaption("ｷｬﾝｾﾙ");
  Command2.move(900, 5160, 1095, 375);

  // The order of this list is the tab order, which differs from the order of creation: the confirm
  // button gets 0, the editor box 1 and the schedule check 18.
  int i = 0;
  for (fh::Control* c : std::initializer_list<fh::Control*>{
           &Command1, &Text1[0], &Text1[1], &Command3, &Command2, &Label1[0], &Label1[1], &Label6, &Label2, &Label3,
           &Option1[0], &Option1[1], &Label4, &Combo1, &Label5, &Combo2, &Text1[2], &Check1, &Check3D1}) {
    c->setTabIndex(i++);
  }

  Load = [this] { OnLoad(); };
  Check1.Click = [this] {
    const bool builtin = Check1.value() == fh::vbChecked;
    Text1[2].setEnabled(!builtin);
    if (builtin) return;
    // Switching the built-in capture off brings back the stored program and discards what was
    // typed in the box since.
    Text1[2].setText(fh::form<Form1>().settings.capture);
    // A form that is not shown yet cannot take the focus, and the check box can change while the
    // form is loading.
    if (visible()) Text1[2].setFocus();
  };
  // Clicking the browse button moves the focus away from the text box, so the last box is
  // remembered here for Browse.
  Text1.GotFocus = [this](int k) { browse_box_ = k; };
  Command3.Click = [this] { Browse(); };
  Command1.Click = [this] { Confirm(); };
  Command2.Click = [this] { unload(); };
}

void Form3::OnLoad() {
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  const Form1& w = fh::form<Form1>();
  Settings shown = w.settings;
  // The setting in use may be "0" for this run. Showing that would make a plain confirmation store
  // "0" in place of the user's recorder.
  shown.sound = w.configured_sound;
  const OptionsFields f = OptionsFromSettings(shown);
  Text1[0].setText(f.editor);
  Text1[1].setText(f.sound);
  // Button 0 is tone and button 1 is pulse; Confirm reads button 1 back.
  Option1[f.pulse ? 1 : 0].setValue(true);
  Check1.setValue(f.builtin_capture ? fh::vbChecked : fh::vbUnchecked);
  Text1[2].setText(f.capture);
  Text1[2].setEnabled(!f.builtin_capture);
  Check3D1.setValue(f.schedule_check);
  for (const std::string& port : PortChoices()) Combo1.addItem(port);
  Combo1.setText(f.port);
  for (const char* speed : {"1200", "2400", "4800", "9600", "19200"}) Combo2.addItem(speed);
  Combo2.setText(f.speed);
}

void Form3::Browse() {
  Form1& w = fh::form<Form1>();
  const std::string chosen = AskFileName(w, FileDialogRequest{.title = "ファイル選択",
                                                              .filter = "EXE File (*.EXE)|*.EXE|All Files (*.*)|*.*|",
                                                              .default_extension = "EXE"});
  // The dialog may leave another folder current, so the start folder is restored whether or not a
  // file was chosen.
  std::error_code ec;
  std::filesystem::current_path(w.start_dir, ec);
  if (!chosen.empty()) Text1[browse_box_].setText(chosen);
}

void Form3::Confirm() {
  const OptionsFields f{.editor = Text1[0].text(),
                        .sound = Text1[1].text(),
                        .capture = Text1[2].text(),
                        .builtin_capture = Check1.value() == fh::vbChecked,
                        .pulse = Option1[1].value(),
                        .port = Combo1.text(),
                        .speed = Combo2.text(),
                        .schedule_check = Check3D1.value()};
  // Checked before any setting changes: text that cannot be stored leaves the dialog open with the
  // user's entries in place.
  if (const std::string c = UnstorableOptionsCharacter(f); !c.empty()) {
    fh::MsgBox(notebook::UnstorableMessage(c), fh::vbOKOnly + fh::vbExclamation);
    return;
  }
  Form1& w = fh::form<Form1>();
  ApplyOptions(f, w.settings);
  // The configured recorder is copied before the line below can replace the working value with
  // "0".
  w.configured_sound = w.settings.sound;
  // Without sound output the recorder stays off for this run.
  if (!WaveOutputPresent()) w.settings.sound.assign(1, '0');
  unload();
}

}  // namespace fenko
