/*
 * Asks for a due date in a modal form and hands the answer back as one string. ShowFor sets the
 * host and clears its result before showing the form; OnLoad then fills three text boxes from the
 * clock. The arrow buttons and day cells only rewrite those boxes, and Confirm reads nothing else.
 * OK and cancel both end in Finish, which delivers the result and unloads the form.
 * AskDueDateAndAppend wraps this in a local holder and registers the memo if a date came back.
 */
#include "notebook/due_date_dialog.h"

#include "formshost/datetime.h"
#include "formshost/format.h"
#include "formshost/runtime_error.h"
#include "notebook/schedule_memo.h"

namespace notebook {

namespace {

fh::CommandButton& Button(fh::CommandButton& b, const char* caption, int left, int top, int width, int height) {
  b.setCaption(caption);
  b.move(left, top, width, height);
  return b;
}

// The texts go out exactly as they stand in the boxes, typed or set by a button; checking them is
// left to ConfirmDueDate.
DueDateFields FieldsOf(const Form13& f) { return {f.Text1.text(), f.Text2.text(), f.Text3.text()}; }

// Keeps the result of the dialog when the caller needs only the text.
class ResultHolder : public DueDateHost {
 public:
  void SetScheduleResult(const std::string& result) override { value = result; }
  std::string value;
};

}  // namespace

Form13::Form13() : fh::Form("Form13") {
  setCaption("締め切り日設定");
  move(0, 0, 6585, 3135);
  BuildControls();
  // Tab order, from 0 for Text1 to 13 for Grid.Command8. The array elements exist only once
  // BuildControls has added them, so this has to come after it.
  fh::Control* const order[] = {&Text1,       &Text2,       &Command3[0],   &Command3[1],  &Command6,
                                &Command4[0], &Command4[1], &Text3,         &Command5[0],  &Command5[1],
                                &Command1,    &Command2,    &Grid.Command7, &Grid.Command8};
  for (int i = 0; fh::Control * c : order) c->setTabIndex(i++);

  Load = [this] { OnLoad(); };
  // In the three button arrays element 0 is ▲ and element 1 is ▼. Each click computes from the
  // text now in the box, so a typed value is the starting point.
  Command3.Click = [this](int i) { Text1.setText(i == 0 ? NextDay(Text1.text()) : PreviousDay(Text1.text())); };
  Command4.Click = [this](int i) { Text2.setText(i == 0 ? HourUp(Text2.text()) : HourDown(Text2.text())); };
  Command5.Click = [this](int i) { Text3.setText(i == 0 ? MinuteUp(Text3.text()) : MinuteDown(Text3.text())); };
  Command6.Click = [this] {
    Text2.setText("");
    Text3.setText("");
  };
  Grid.Label4.Click = [this](int n) {
    // Cells outside the month have no caption, and a click there must not change the date. In
    // October 1996 cell 4 holds day 3 and gives "96/10/03"; the time boxes stay as they are.
    if (Grid.Label4[n].caption().empty()) return;
    Text1.setText(fh::Format(Grid.DateOfCell(n), "yy/mm/dd"));
  };
  Command1.Click = [this] { Confirm(); };
  Command2.Click = [this] { Finish(""); };
}

void Form13::BuildControls() {
  Label1.setCaption("締め切り日を設定してください");
  Label1.move(1380, 120, 3795, 375);
  Grid.Build(kDueDateGridLayout);
  for (int i : Grid.Label5.indexes()) Grid.Label5[i].setAlignment(fh::vbCenter);
  Text1.move(3000, 900, 1035, 405);
  Button(Command3.add(0), "▲", 4140, 780, 315, 315);
  Button(Command3.add(1), "▼", 4140, 1080, 315, 315);
  Button(Command6, "時刻不要", 3000, 1560, 1275, 375);
  Text2.move(3000, 2100, 495, 405);
  fh::Label& hours = Label2.add(0);
  hours.setCaption("時");
  hours.move(3540, 2160, 375, 255);
  Button(Command4.add(0), "▲", 3960, 1980, 315, 315);
  Button(Command4.add(1), "▼", 3960, 2280, 315, 315);
  Text3.move(4440, 2100, 495, 405);
  fh::Label& minutes = Label2.add(1);
  minutes.setCaption("分");
  minutes.move(4980, 2160, 375, 255);
  Button(Command5.add(0), "▲", 5340, 1980, 315, 315);
  Button(Command5.add(1), "▼", 5340, 2280, 315, 315);
  Button(Command1, "OK", 4800, 780, 975, 435);
  Button(Command2, "ｷｬﾝｾﾙ", 4800, 1440, 975, 435).setCancel(true);  // Esc cancels
  // The boxes, buttons and labels beside the month grid in a font of the
  // grid's size: the small default made their digits and half-width kana
  // hard to read next to it.
  const fh::Font font{.name = "ＭＳ ゴシック", .size = 12};
  for (fh::Control* c : std::initializer_list<fh::Control*>{&Label1, &Text1, &Text2, &Text3, &Label2[0], &Label2[1],
                                                            &Command6, &Command1, &Command2})
    c->setFont(font);
}

void Form13::ShowFor(DueDateHost& host, const std::string& icon) {
  Form13& dialog = fh::TheForm<Form13>();
  dialog.host_ = &host;
  dialog.setIcon(icon);
  // Cleared before the form is shown, because closing it through its frame does not pass through
  // Finish. The host must stay alive until the modal show returns.
  host.SetScheduleResult("");
  dialog.show(fh::vbModal);
}

void Form13::OnLoad() {
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  // The clock is read once, so the grid's month and the boxes come from the same moment. At 09:30
  // on 1 April 1996 the boxes start as 96/04/01, 09 and 00.
  const fh::DateTime now = fh::Clock::now();
  const fh::Date today = fh::DateOf(now);
  Grid.ShowMonth(fh::Year(today), fh::Month(today));
  const DueDateFields fields = InitialDueDate(now);
  Text1.setText(fields.date);
  Text2.setText(fields.hours);
  Text3.setText(fields.minutes);
}

void Form13::Confirm() {
  const DueDateResult r = ConfirmDueDate(FieldsOf(*this), fh::Year(fh::Clock::today()));
  // A refused entry leaves the form open with its boxes unchanged, so the user can correct it.
  if (!r.refusal.empty()) {
    fh::MsgBox(std::string(r.refusal), fh::vbOKOnly + fh::vbExclamation);
    return;
  }
  Finish(r.result);
}

void Form13::Finish(const std::string& result) {
  // The host is null when the form was shown without ShowFor; the answer is then dropped.
  // Otherwise it is delivered before the unload, which ends the modal show and lets the caller
  // read it.
  if (host_) host_->SetScheduleResult(result);
  unload();
}

std::string AskDueDateAndAppend(const std::filesystem::path& app_dir, std::string_view title,
                                std::string_view memo_text, const std::string& icon,
                                const std::function<void(const std::string& stamp)>& write_memo) {
  ResultHolder holder;
  Form13::ShowFor(holder, icon);
  if (holder.value.empty()) return "";
  try {
    RegisterScheduleMemo(app_dir, holder.value, title, memo_text, [&] {
      // Calling an empty std::function would throw, so a caller without a memo to write may leave
      // it out.
      if (write_memo) write_memo(holder.value);
    });
  } catch (const fh::UnstorableTextError& e) {
    fh::MsgBox("Shift-JIS で保存できない文字が含まれています：「" + e.character + "」",
               fh::vbOKOnly + fh::vbExclamation);
    return "";
  }
  return holder.value;
}

}  // namespace notebook
