/*
 * Collects a date, a line of text and notes, and appends them to the data file as one entry.
 * Loading starts from the calendar cell last clicked; the arrow buttons and the month grid then
 * only rewrite the date field, which is what Register stores. After a successful append the
 * calendar is redrawn and the form unloads.
 */
#include "entry_dialog.h"

#include "calendar_window.h"
#include "formshost/format.h"
#include "schedule/datafile.h"
#include "unstorable_text.h"

namespace schedule::talo {

namespace {
constexpr schedule::MonthGrid::Layout kGridLayout{
    .labelLeft = {3720, 4440, 4860, 5280},
    .labelTop = 660,
    .buttonLeft = 6180,
    .buttonTop = 600,
    .cellLeft = 3960,
    .headTop = 960,
    .cellTop = 1200,
};

void SetUpLabel(fh::Label& l, const char* caption, int left, int top, int width, int height) {
  l.setCaption(caption);
  l.move(left, top, width, height);
}
}  // namespace

Form1::Form1() : fh::Form("Form1") {
  setCaption("スケジュール追加");
  move(0, 0, 7275, 4425);

  SetUpLabel(Label1.add(0), "スケジュールを追加してください", 1260, 120, 3795, 375);
  SetUpLabel(Label1.add(1), "日付", 180, 840, 615, 315);
  Text2.move(1020, 780, 1095, 405);
  Text2.setFont(fh::Font{.name = "ＭＳ 明朝", .size = 12});
  fh::CommandButton& next = Command1.add(0);
  next.setCaption("▲");
  next.move(2280, 660, 315, 315);
  fh::CommandButton& previous = Command1.add(1);
  previous.setCaption("▼");
  previous.move(2280, 960, 315, 315);
  Grid.Build(kGridLayout);
  SetUpLabel(Label1.add(2), "スケジュール", 180, 1500, 1635, 315);
  Text1.move(120, 1860, 3675, 405);
  Text1.setMultiLine(true);
  SetUpLabel(Label1.add(3), "補足説明", 180, 2400, 1155, 315);
  Text3.move(120, 2760, 6915, 1395);
  Text3.setMultiLine(true);
  Command2.setCaption("登録");
  Command2.move(6180, 1560, 795, 435);
  Command3.setCaption("中止");
  Command3.setCancel(true);  // Esc cancels
  Command3.move(6180, 2160, 795, 435);

  // The entry text takes the focus first; the others follow in design order.
  fh::Control* const tabOrder[] = {&Text1,         &Text2, &Command1[0], &Command1[1], &Grid.Command7,
                                   &Grid.Command8, &Text3, &Command2,    &Command3};
  // The position in the array is the tab index, so reordering the array changes the focus order.
  for (int i = 0; fh::Control * c : tabOrder) c->setTabIndex(i++);

  Load = [this] { OnLoad(); };
  Command1.Click = [this](int i) { StepDay(i == 0 ? 1 : -1); };
  Grid.Label4.Click = [this](int n) {
    // Grid cells without a day number have an empty caption and are ignored.
    if (Grid.Label4[n].caption().empty()) return;
    Text2.setText(fh::Format(Grid.DateOfCell(n), "yy/mm/dd"));
  };
  // Enter ends the one-line entry text and goes on to the notes.
  Text1.KeyPress = [this](int& key) {
    if (key != 13) return;
    // Key 13 is Enter; clearing it keeps a line break out of the box, which is multi-line.
    key = 0;
    Text3.setFocus();
  };
  Text3.GotFocus = [this] {
    const std::string& text = Text1.text();
    // Pasted text can still hold line breaks, so everything from the first carriage return on is
    // cut when the notes gain the focus.
    if (const auto cr = text.find('\r'); cr != std::string::npos) Text1.setText(text.substr(0, cr));
  };
  Command2.Click = [this] { Register(); };
  Command3.Click = [this] { unload(); };
}

void Form1::OnLoad() {
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  const TaloFrm& calendar = fh::TheForm<TaloFrm>();
  // Cell 9 is nine days after the first Monday, the Wednesday of the second week.
  const fh::Date day = fh::AddDays(calendar.FirstCellDate(), calendar.ClickedCell);
  Text2.setText(fh::Format(day, "YY/MM/DD"));
  Grid.ShowMonth(fh::Year(day), fh::Month(day));
}

void Form1::StepDay(int days) {
  // The date is taken from the field, so typed changes count. Stepping crosses month ends:
  // 24/02/29 and one day gives 24/03/01. Text that is no date raises an error here and leaves the
  // field unchanged.
  const fh::Date day = fh::ParseDate(Text2.text());
  Text2.setText(fh::Format(fh::AddDays(day, days), "YY/MM/DD"));
}

void Form1::Register() {
  // The entry text and the date are required; the notes may stay empty.
  if (Text1.text().empty() || Text2.text().empty()) {
    fh::MsgBox("スケジュールを記入してください", fh::vbOKOnly);
    return;
  }
  TaloFrm& calendar = fh::TheForm<TaloFrm>();
  try {
    schedule::AppendEntry(calendar.DataFilePath, Text2.text(), Text1.text(), Text3.text());
  } catch (const fh::UnstorableTextError& e) {
    ShowUnstorableText(e);
    // Returning here keeps the dialog and its contents for another try.
    return;
  }
  calendar.ShowCalendar();
  unload();
}

}  // namespace schedule::talo
