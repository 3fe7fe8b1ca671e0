// The due-date dialog Form13 "締め切り日設定" of schedule memos: a month grid to pick
// the day from, the date field with day buttons, hours and minutes with their
// buttons, "時刻不要", OK and cancel. Its result goes to the main window through
// DueDateHost; AskDueDateAndAppend is the registration of a "〆" memo around it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "formshost/forms.h"
#include "schedule/month_grid.h"

namespace notebook {

// What the due-date dialog needs of the main window.
class DueDateHost {
 public:
  virtual ~DueDateHost() = default;
  // The schedule result: "" when cancelled, else "yy/mm/dd hh:nn".
  virtual void SetScheduleResult(const std::string& result) = 0;
};

class Form13 : public fh::Form {
 public:
  Form13();

  // Shows the dialog modally; the host receives the result when it closes
  // ("" also when it is closed through its frame). `icon`: the picture file of
  // the form's icon.
  static void ShowFor(DueDateHost& host, const std::string& icon = {});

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
  void BuildControls();
  void OnLoad();
  void Confirm();
  void Finish(const std::string& result);

  DueDateHost* host_ = nullptr;
};

// Registering a memo whose title begins with "〆" (SaveMemo): asks for the due
// date, appends the entry and the memo text to TALO.DAT in `app_dir` and runs
// `write_memo` with the result, which becomes the memo's stamp. Both or neither
// (RegisterScheduleMemo): an entry whose memo cannot be written is taken back and
// the memo's failure passed on. Returns "" when the dialog was cancelled or the
// text cannot be stored (a message says which character), and then nothing is written.
std::string AskDueDateAndAppend(const std::filesystem::path& app_dir, std::string_view title,
                                std::string_view memo_text, const std::string& icon = {},
                                const std::function<void(const std::string& stamp)>& write_memo = {});

}  // namespace notebook
