/*
 * Builds the due-date form, fills it on load with the current month and a starting date and time,
 * and hands the user's choice to the main window as the schedule result. Day, hour, minute and
 * calendar clicks only rewrite the three text boxes, so these hold the whole choice and are read
 * together on OK. Loading and cancelling both clear the schedule result; an accepted OK fills it
 * just before the form unloads.
 */
#include "due_date_dialog.h"

#include "button_pictures.h"
#include "formshost/format.h"
#include "main_window.h"
#include "notebook/schedule_memo.h"
#include "outside_programs.h"

namespace fenko {

namespace {

void SetUpButton(fh::CommandButton& b, const char* caption, int left, int top, int width, int height) {
  b.setCaption(caption);
  b.move(left, top, width, height);
}

DueDateFields FieldsOf(const Form13& f) { return {f.Text1.text(), f.Text2.text(), f.Text3.text()}; }

}  // namespace

Form13::Form13() : fh::Form("Form13") {
  setCaption("締め切り日設定");
  move(0, 0, 6585, 3135);
  setIcon(PicturePath(ProgramDirectory(), kIconPicture));

  Label1.setCaption("締め切り日を設定してください");
  Label1.move(1380, 120, 3795, 375);
  Grid.Build(kDueDateGridLayout);
  Text1.move(3000, 900, 1035, 405);
  SetUpButton(Command3.add(0), "▲", 4140, 780, 315, 315);
  SetUpButton(Command3.add(1), "▼", 4140, 1080, 315, 315);
  SetUpButton(Command6, "時刻不要", 3000, 1560, 1275, 375);
  Text2.move(3000, 2100, 495, 405);
  fh::Label& hours = Label2.add(0);
  hours.setCaption("時");
  hours.move(3540, 2160);
  SetUpButton(Command4.add(0), "▲", 3960, 1980, 315, 315);
  SetUpButton(Command4.add(1), "▼", 3960, 2280, 315, 315);
  Text3.move(4440, 2100, 495, 405);
  fh::Label& minutes = Label2.add(1);
  minutes.setCaption("分");
  minutes.move(4980, 2160);
  SetUpButton(Command5.add(0), "▲", 5340, 1980, 315, 315);
  SetUpButton(Command5.add(1), "▼", 5340, 2280, 315, 315);
  SetUpButton(Command1, "OK", 4800, 780, 975, 435);
  SetUpButton(Command2, "ｷｬﾝｾﾙ", 4800, 1440, 975, 435);
  Text1.setTabIndex(0);
  Text2.setTabIndex(1);

  Load = [this] { OnLoad(); };
  // Index 0 is the ▲ button and index 1 the ▼ button; the step starts from whatever the box holds,
  // typed text included.
  Command3.Click = [this](int i) { Text1.setText(i == 0 ? NextDay(Text1.text()) : PreviousDay(Text1.text())); };
  Command4.Click = [this](int i) { Text2.setText(i == 0 ? HourUp(Text2.text()) : HourDown(Text2.text())); };
  Command5.Click = [this](int i) { Text3.setText(i == 0 ? MinuteUp(Text3.text()) : MinuteDown(Text3.text())); };
  Command6.Click = [this] {
    Text2.setText("");
    Text3.setText("");
  };
  Grid.Label4.Click = [this](int n) {
    // A cell without a caption shows no day, so a click on it leaves the date as it is.
    if (Grid.Label4[n].caption().empty()) return;
    Text1.setText(fh::Format(Grid.DateOfCell(n), "yy/mm/dd"));
  };
  Command1.Click = [this] { Confirm(); };
  Command2.Click = [this] {
    fh::form<Form1>().schedule_result.clear();
    unload();
  };
}

void Form13::OnLoad() {
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  const fh::DateTime now = fh::Clock::Now();
  const fh::Date today = fh::DateOf(now);
  Grid.ShowMonth(fh::Year(today), fh::Month(today));
  const DueDateFields fields = InitialDueDate(now);
  Text1.setText(fields.date);
  Text2.setText(fields.hours);
  Text3.setText(fields.minutes);
  // Cleared already on opening, so that closing the form without OK or the cancel button cannot
  // leave an earlier answer behind.
  fh::form<Form1>().schedule_result.clear();
}

void Form13::Confirm() {
  const DueDateResult r = ConfirmDueDate(FieldsOf(*this), fh::Year(fh::Clock::Today()));
  // A refusal keeps the form open with its boxes untouched, so the user can correct the entry and
  // press OK again.
  if (!r.refusal.empty()) {
    fh::MsgBox(std::string(r.refusal), fh::vbOKOnly + fh::vbExclamation);
    return;
  }
  fh::form<Form1>().schedule_result = r.result;
  unload();
}

}  // namespace fenko
