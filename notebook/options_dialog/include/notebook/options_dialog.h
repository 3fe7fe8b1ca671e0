// The options dialog Form3 "設定": the editor, sound and capture programs, the
// dial settings (tone or pulse, port, speed), the start-up schedule check and
// the encoding of new notebooks.
// It edits the settings of the main window, reached through OptionsHost.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "notebook/settings.h"

namespace notebook {

// The browse button's file dialog: open kind, read-only box hidden.
inline constexpr const char* kBrowseTitle = "ファイル選択";
inline constexpr const char* kBrowseFilter = "EXE File (*.EXE)|*.EXE|All Files (*.*)|*.*|";  // index 1
inline constexpr const char* kBrowseDefaultExtension = "EXE";

// What the options dialog needs of the main window.
class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  // The settings the dialog shows; OK stores into them.
  virtual Settings& EditedSettings() = 0;
  // OK has stored the boxes into EditedSettings().
  virtual void Confirmed() {}
  // The port list: "COM1".."COM4" and the USB serial devices present.
  virtual std::vector<std::string> PortList();
  // The editor and sound program settings as the boxes show them: what will
  // run, where a setting stands for a program of this desktop (as written
  // unless the host says otherwise).
  virtual std::string EditorShown(const std::string& setting) { return setting; }
  virtual std::string SoundProgramShown(const std::string& setting) { return setting; }
  // The browse button's file dialog (kBrowseTitle, kBrowseFilter, ...); the
  // chosen file, nullopt when cancelled.
  virtual std::optional<std::string> ChooseProgramFile() = 0;
};

class Form3 : public fh::Form {
 public:
  Form3();

  // mnSet: copies the editor and sound programs into the dialog (as the host
  // shows them) and shows it modally; returns when it is closed. A box left as
  // shown keeps its setting as stored.
  static void ShowFor(OptionsHost& host);

  fh::ControlArray<fh::Label> Label1{this, "Label1"};
  fh::ControlArray<fh::TextBox> Text1{this, "Text1"};
  fh::CommandButton Command3{this, "Command3"};
  fh::SSCheck Check3D1{this, "Check3D1"};
  fh::Label Label6{this, "Label6"};
  fh::CheckBox Check1{this, "Check1"};
  fh::Label Label2{this, "Label2"};
  fh::Label Label3{this, "Label3"};
  fh::ControlArray<fh::OptionButton> Option1{this, "Option1"};
  fh::Label Label4{this, "Label4"};
  fh::ComboBox Combo1{this, "Combo1"};
  fh::Label Label5{this, "Label5"};
  fh::ComboBox Combo2{this, "Combo2"};
  fh::SSCheck Check3D2{this, "Check3D2"};  // "新しいノートを UTF-8 で作る"
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command2{this, "Command2"};

 private:
  void BuildControls();
  void SetTabOrder();
  void OnLoad();
  void OnCaptureChoice();
  void Browse();
  void Confirm();

  OptionsHost* host_ = nullptr;
  int browseTarget_ = 0;                  // the box the browse button fills: the one focused last
  std::string shownEditor_, shownSound_;  // what the program boxes showed on opening
};

}  // namespace notebook
