// A stand-in main window for scripted runs of the due-date dialog: the title box
// Text2, the memo text Text1, the register button and the stamp it gives.
#include "formshost/appdir.h"
#include "formshost/forms.h"
#include "notebook/due_date_dialog.h"

namespace {

struct Main : fh::Form, fenko::DueDateHost {
  Main() : fh::Form("Main") {
    setCaption("Host");
    Text1.setMultiLine(true);
    Register.Click = [this] {
      const std::string stamp =
          fenko::AskDueDateAndAppend(*this, fh::ApplicationDirectory(), Text2.text(), Text1.text());
      Stamp.setCaption(stamp.empty() ? "(not registered)" : stamp);
    };
  }
  void SetScheduleResult(const std::string& result) override { Result.setCaption(result); }
  fh::TextBox Text2{this, "Text2"};
  fh::TextBox Text1{this, "Text1"};
  fh::CommandButton Register{this, "Register"};
  fh::Label Stamp{this, "Stamp"};
  fh::Label Result{this, "Result"};
};

}  // namespace

int main(int argc, char** argv) {
  return fh::RunApplication(argc, argv, "Fenko", [] { fh::form<Main>().show(); });
}
