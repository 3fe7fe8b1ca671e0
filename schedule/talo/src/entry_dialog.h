// The entry dialog Form1: a new schedule entry for a day, with the date field,
// a month grid to pick the date from, a one-line entry text and free notes.
#pragma once

#include "formshost/forms.h"
#include "schedule/month_grid.h"

namespace schedule::talo {

class Form1 : public fh::Form {
 public:
  Form1();

  fh::ControlArray<fh::Label> Label1{this, "Label1"};
  fh::TextBox Text2{this, "Text2"};
  fh::ControlArray<fh::CommandButton> Command1{this, "Command1"};
  schedule::MonthGrid Grid{this};  // Label5, Command7, Command8, Label3, Label4
  fh::TextBox Text1{this, "Text1"};
  fh::TextBox Text3{this, "Text3"};
  fh::CommandButton Command2{this, "Command2"};
  fh::CommandButton Command3{this, "Command3"};

 private:
  void OnLoad();
  void StepDay(int days);
  void Register();
};

}  // namespace schedule::talo
