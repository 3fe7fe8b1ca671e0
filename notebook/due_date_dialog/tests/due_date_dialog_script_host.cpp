// A stand-in main window for scripted runs of the due-date dialog: the title box
// Text2, the memo text Text1, the register button and the stamp it gives; "Ask"
// opens the dialog alone and shows its result.
#include "formshost/appdir.h"
#include "formshost/forms.h"
#include "notebook/due_date_dialog.h"

namespace {

struct Main : fh::Form {
  Main() : fh::Form("Main") {
    setCaption("Host");
    Text1.setMultiLine(true);
    Register.Click = [this] {
      const std::string stamp = notebook::AskDueDateAndAppend(fh::ApplicationDirectory(), Text2.text(), Text1.text());
      Stamp.setCaption(stamp.empty() ? "(not registered)" : stamp);
    };
    Ask.Click = [this] {
      Result.setCaption("(asking)");
      notebook::Form13::ShowFor(host);
    };
  }
  fh::TextBox Text2{this, "Text2"};
  fh::TextBox Text1{this, "Text1"};
  fh::CommandButton Register{this, "Register"};
  fh::Label Stamp{this, "Stamp"};
  fh::CommandButton Ask{this, "Ask"};
  fh::Label Result{this, "Result"};
  struct Host : notebook::DueDateHost {
    explicit Host(Main& m) : main(m) {}
    void SetScheduleResult(const std::string& result) override { main.Result.setCaption(result); }
    Main& main;
  } host{*this};
};

}  // namespace

int main(int argc, char** argv) {
  return fh::RunApplication(argc, argv, "Fenko", [] { fh::TheForm<Main>().show(); });
}
