// The due-date dialog Form13 ("締め切り日設定"): the date of a schedule memo
// from a month grid or the date field with its day buttons, and the time with
// hour and minute buttons or none. It leaves its answer in the main window's
// schedule result ("" when cancelled).
#pragma once

#include "formshost/forms.h"
#include "schedule/month_grid.h"

namespace fenko {

class Form13 : public fh::Form {
 public:
  Form13();

  fh::Label Label1{this, "Label1"};
  schedule::MonthGrid Grid{this, schedule::YearLabel::kTwoDigits};  // Label5, Command7, Command8, Label3, Label4
  fh::TextBox Text1{this, "Text1"};
  fh::ControlArray<fh::CommandButton> Command3{this, "Command3"};
  fh::CommandButton Command6{this, "Command6"};
  fh::TextBox Text2{this, "Text2"};
  fh::ControlArray<fh::Label> Label2{this, "Label2"};
  fh::ControlArray<fh::CommandButton> Command4{this, "Command4"};
  fh::TextBox Text3{this, "Text3"};
  fh::ControlArray<fh::CommandButton> Command5{this, "Command5"};
  fh::CommandButton Command1{this, "Command1"};
  fh::CommandButton Command2{this, "Command2"};

 private:
  void OnLoad();
  void Confirm();
};

}  // namespace fenko
