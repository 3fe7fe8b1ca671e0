// The jump dialog Form2: pick a day from a month grid to move the calendar there.
#pragma once

#include "formshost/forms.h"
#include "schedule/month_grid.h"

namespace schedule::talo {

class Form2 : public fh::Form {
 public:
  Form2();

  fh::Label Label1{this, "Label1"};
  schedule::MonthGrid Grid{this};  // Label5, Command7, Command8, Label3, Label4
  fh::CommandButton Command2{this, "Command2"};

 private:
  void Jump(int cell);
};

}  // namespace schedule::talo
