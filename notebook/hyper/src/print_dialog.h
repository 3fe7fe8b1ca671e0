// The print dialog Form5 ("Hyper Print"): what of the hyper note to leave out.
#pragma once

#include "formshost/forms.h"

namespace notebook {

class Form5 : public fh::Form {
 public:
  Form5();

  fh::Label Label1{this, "Label1"};
  fh::CheckBox Check1{this, "Check1"};  // 外枠を印刷しない
  fh::CheckBox Check2{this, "Check2"};  // 画像を印刷しない
  fh::CheckBox Check3{this, "Check3"};  // 付加文字を印刷しない
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command2{this, "Command2"};
};

}  // namespace notebook
