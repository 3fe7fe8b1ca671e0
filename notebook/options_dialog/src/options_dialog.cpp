#include "notebook/options_dialog.h"

#include "notebook/options.h"
#include "notebook/serial_port.h"

namespace notebook {

namespace {

constexpr fh::Color kDialogGrey = 0x00C0C0C0;
constexpr int kEncodingRow = 420;  // twips the encoding check adds above the buttons

void Place(fh::Control& c, int left, int top, int width, int height) { c.move(left, top, width, height); }

fh::Label& Caption(fh::Label& l, const char* text, int left, int top, int width, int height) {
  l.setCaption(text);
  l.setBackColor(kDialogGrey);
  Place(l, left, top, width, height);
  return l;
}

// Cleared first, so filling the same list again does not double its entries.
void FillList(fh::ComboBox& combo, const std::vector<std::string>& items) {
  combo.clear();
  for (const std::string& item : items) combo.addItem(item);
}

}  // namespace

// The default for hosts that do not supply a list of their own.
std::vector<std::string> OptionsHost::PortList() { return PortChoices(); }

Form3::Form3() : fh::Form("Form3") {
  setCaption("設定");
  setBorderStyle(1);
  setMinButton(false);
  setMaxButton(false);
  setBackColor(kDialogGrey);
  // One row below the dial settings holds the choice of new notebooks' encoding.
  move(0, 0, 5400, 5850 + kEncodingRow);
  BuildControls();
  SetTabOrder();

  Load = [this] { OnLoad(); };
  Check1.Click = [this] { OnCaptureChoice(); };
  Text1.GotFocus = [this](int i) { browseTarget_ = i; };
  Command3.Click = [this] { Browse(); };
  Command1.Click = [this] { Confirm(); };
  Command2.Click = [this] { unload(); };
}

void Form3::BuildControls() {
  Caption(Label1.add(0), "エディタ", 240, 240, 1635, 315);
  Place(Text1.add(0), 300, 600, 4515, 435);
  Command3.setCaption("参照");
  Place(Command3, 3660, 120, 1095, 375);
  Caption(Label1.add(1), "録音ソフト", 240, 1260, 1635, 315);
  Place(Text1.add(1), 300, 1620, 4515, 435);
  Check3D1.setCaption("スケジュールのチェック");
  Check3D1.setBackColor(kDialogGrey);
  Place(Check3D1, 300, 2220, 3435, 375);
  Caption(Label6, "スクリーンキャプチャ", 240, 2760, 2535, 315);
  Check1.setCaption("内部機能使用");
  Check1.setBackColor(kDialogGrey);
  Check1.setValue(fh::vbChecked);
  Place(Check1, 2940, 2760, 1875, 315);
  Place(Text1.add(2), 300, 3120, 4515, 435);
  Caption(Label2, "電話の設定", 180, 3720, 1755, 315);
  Caption(Label3, "ﾀﾞｲﾔﾙ：", 360, 4140, 915, 315);
  fh::OptionButton& tone = Option1.add(0);
  tone.setCaption("ﾄｰﾝ");
  tone.setBackColor(kDialogGrey);
  Place(tone, 1380, 4140, 795, 375);
  fh::OptionButton& pulse = Option1.add(1);
  pulse.setCaption("ﾊﾟﾙｽ");
  pulse.setBackColor(kDialogGrey);
  Place(pulse, 1380, 4500, 975, 375);
  Caption(Label4, "ﾎﾟｰﾄ：", 2820, 4080, 675, 375);
  Place(Combo1, 3600, 4020, 1275, 390);
  Caption(Label5, "ﾎﾞｰﾚｰﾄ：", 2580, 4560, 975, 375);
  Place(Combo2, 3600, 4500, 1275, 390);
  Check3D2.setCaption("新しいノートを UTF-8 で作る");
  Check3D2.setBackColor(kDialogGrey);
  Place(Check3D2, 300, 5040, 4515, 375);
  Command1.setCaption("設定");
  Place(Command1, 3180, 5160 + kEncodingRow, 1095, 375);
  Command2.setCaption("ｷｬﾝｾﾙ");
  Command2.setCancel(true);  // Esc cancels
  Place(Command2, 900, 5160 + kEncodingRow, 1095, 375);
  // The boxes and buttons in the program's 12 pt: in the small default the
  // program names and half-width kana were hard to read beside the labels
  // (which keep it: "ﾎﾟｰﾄ：" fits its width in no larger font).
  for (fh::Control* c : controls())
    if (c->kind() == fh::Kind::TextBox || c->kind() == fh::Kind::CommandButton || c->kind() == fh::Kind::ComboBox)
      c->setFont(fh::Font{.name = "ＭＳ ゴシック", .size = 12});
}

// OK first, so Enter on opening confirms; the boxes of the programs next.
void Form3::SetTabOrder() {
  fh::Control* const order[] = {&Command1, &Text1[0], &Text1[1], &Command3,   &Command2,   &Label1[0], &Label1[1],
                                &Label6,   &Label2,   &Label3,   &Option1[0], &Option1[1], &Label4,    &Combo1,
                                &Label5,   &Combo2,   &Text1[2], &Check1,     &Check3D1,   &Check3D2};
  for (int i = 0; fh::Control * c : order) c->setTabIndex(i++);
}

void Form3::ShowFor(OptionsHost& host) {
  Form3& dialog = fh::TheForm<Form3>();
  dialog.host_ = &host;
  const Settings& s = host.EditedSettings();
  dialog.shownEditor_ = host.EditorShown(s.editor);
  dialog.shownSound_ = host.SoundProgramShown(s.sound);
  dialog.Text1[0].setText(dialog.shownEditor_);
  dialog.Text1[1].setText(dialog.shownSound_);
  dialog.show(fh::vbModal);
}

void Form3::OnLoad() {
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  if (!host_) return;
  const OptionsFields f = OptionsFromSettings(host_->EditedSettings());
  Option1[f.pulse ? 1 : 0].setValue(true);
  if (f.builtin_capture) {
    Check1.setValue(fh::vbChecked);
    Text1[2].setEnabled(false);
  } else {
    Check1.setValue(fh::vbUnchecked);  // its Click fills and enables the box
  }
  Check3D1.setValue(f.schedule_check);
  Check3D2.setValue(f.utf8_notebooks);
  FillList(Combo1, host_->PortList());
  Combo1.setText(f.port);
  FillList(Combo2, SpeedChoices());
  Combo2.setText(f.speed);
}

void Form3::OnCaptureChoice() {
  if (Check1.value() == fh::vbChecked) {
    Text1[2].setEnabled(false);
    return;
  }
  // Takes the stored program each time the box is unchecked, so text typed before checking it is
  // replaced.
  if (host_) Text1[2].setText(host_->EditedSettings().capture);
  Text1[2].setEnabled(true);
  // While the dialog is still opening it cannot take the focus yet.
  if (visible()) Text1[2].setFocus();
}

void Form3::Browse() {
  if (!host_) return;
  const std::optional<std::string> file = host_->ChooseProgramFile();
  // After a cancelled file dialog the box keeps its text.
  if (file) Text1[browseTarget_].setText(*file);
}

void Form3::Confirm() {
  OptionsFields f{
      .editor = Text1[0].text(),
      .sound = Text1[1].text(),
      .capture = Text1[2].text(),
      .builtin_capture = Check1.value() == fh::vbChecked,
      .pulse = Option1[1].value(),
      .port = Combo1.text(),
      .speed = Combo2.text(),
      .schedule_check = Check3D1.value(),
      .utf8_notebooks = Check3D2.value(),
  };
  if (f.builtin_capture) f.capture.clear();  // the disabled box is not stored
  // An old setting ("Notepad.exe") shown as the program it runs stays as stored.
  if (host_ && f.editor == shownEditor_) f.editor = host_->EditedSettings().editor;
  if (host_ && f.sound == shownSound_) f.sound = host_->EditedSettings().sound;
  if (const std::string c = UnstorableOptionsCharacter(f); !c.empty()) {
    fh::MsgBox("Shift-JIS で保存できない文字が含まれています：「" + c + "」", fh::vbOKOnly + fh::vbExclamation);
    return;
  }
  if (host_) {
    ApplyOptions(f, host_->EditedSettings());
    host_->Confirmed();
  }
  unload();
}

}  // namespace notebook
