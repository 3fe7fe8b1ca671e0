// The edit dialog Sed: all entries of one day, with their notes, as plain
// text. Modal; the calendar hands it the day taken out of TALO.DAT.
#pragma once

#include <optional>

#include "formshost/forms.h"
#include "schedule/datafile.h"

namespace schedule::talo {

class Sed : public fh::Form {
 public:
  Sed();

  // Puts the extracted day into the text box; called before the dialog is shown.
  void Edit(schedule::Extraction extraction);

  fh::Label Label1{this, "Label1"};
  fh::TextBox Text1{this, "Text1"};
  fh::CommandButton Command2{this, "Command2"};
  fh::CommandButton Command3{this, "Command3"};
  fh::CommandButton Command1{this, "Command1"};

 private:
  void Commit();
  void Cancel();

  std::optional<schedule::Extraction> extraction_;
};

}  // namespace schedule::talo
