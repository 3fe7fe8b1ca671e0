// The options dialog Form3 ("設定"): the editor, sound recorder and capture
// programs, the dial settings and the start-up schedule check.
#pragma once

#include "formshost/forms.h"

namespace fenko {

class Form3 : public fh::Form {
 public:
  Form3();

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
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command2{this, "Command2"};

 private:
  void OnLoad();
  void Browse();
  void Confirm();
  int browse_box_ = 0;  // the box the browse button fills
};

}  // namespace fenko
