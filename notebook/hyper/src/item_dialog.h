// The item dialog Form4 ("登録"): describes a hot word or a picture of the
// hyper note being built — its text or picture file, and its content (a
// pop-up text or a command) — and registers it in its slot.
#pragma once

#include "formshost/forms.h"

namespace notebook {

inline constexpr const char* kHotWordMode = "文字列";
inline constexpr const char* kPictureMode = "画像ﾌｧｲﾙ";

class Form4 : public fh::Form {
 public:
  Form4();

  fh::Label Label1{this, "Label1"};
  fh::TextBox Text1{this, "Text1"};
  fh::CheckBox Check1{this, "Check1"};
  fh::OptionButton Option1{this, "Option1"};
  fh::OptionButton Option2{this, "Option2"};
  fh::CommandButton Command3{this, "Command3"};
  fh::TextBox Text2{this, "Text2"};
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command2{this, "Command2"};

 private:
  void BrowseCommand();
  void Register();
};

}  // namespace notebook
