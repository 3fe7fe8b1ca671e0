// The find dialog Form12 ("検索"): the search text with the texts searched
// before, and whether upper and lower case count. It leaves the text (or ""
// when cancelled) and the case flag in the main window's find state.
#pragma once

#include "formshost/forms.h"

namespace fenko {

class Form12 : public fh::Form {
 public:
  Form12();

  fh::Label Label1{this, "Label1"};
  fh::ComboBox Combo1{this, "Combo1"};
  fh::CheckBox Check1{this, "Check1"};
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command2{this, "Command2"};

 private:
  void OnLoad();
  void Start();
};

}  // namespace fenko
