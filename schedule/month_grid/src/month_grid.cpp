/*
 * Works out which day number falls in which cell of a six-week calendar page and shows that page
 * on labels, with two buttons that step one month at a time. Build must run before ShowMonth,
 * because it adds the indexed labels that ShowMonth fills. ShowMonth keeps the computed page in
 * page_, and the buttons step from that page and from the month caption written with it, so the
 * two must change together.
 */
#include "schedule/month_grid.h"

#include <algorithm>
#include <array>

#include "formshost/format.h"

namespace schedule {

namespace {
constexpr std::array<const char*, 7> kWeekdayHeads{"日", "月", "火", "水", "木", "金", "土"};
// Six weeks of seven days. Five rows would be too few: a 31-day month that starts on a Saturday
// ends in cell 36.
constexpr int kCells = 42;
constexpr fh::Color kRed = 0x000000FF;   // the Sunday column
constexpr fh::Color kBlue = 0x00FF0000;  // the Saturday column

fh::Font GridFont() { return fh::Font{.name = "ＭＳ 明朝", .size = 12}; }

// Sunday column red, Saturday column blue, the others in the default text colour.
void ColourColumn(fh::Label& label, int column) {
  if (column == 0) label.setForeColor(kRed);
  if (column == 6) label.setForeColor(kBlue);
}
}  // namespace

MonthPage ComputeMonthPage(int year, int month) {
  MonthPage page;
  page.first = fh::DateSerial(year, month, 1);
  page.first_weekday = fh::Weekday(page.first);
  page.year = fh::Year(page.first);
  page.month = fh::Month(page.first);
  // In a 30-day month the 31st step lands in the next month and ends the loop, so no table of
  // month lengths or leap years is needed.
  for (int day = 1; day <= 31; ++day) {
    if (fh::Month(fh::AddDays(page.first, day - 1)) != page.month) break;
    // Weekday counts from Sunday = 1, so a month that starts on a Wednesday (4) puts day 1 in cell
    // 1 + 4 - 2 = 3.
    page.cells[day + page.first_weekday - 2] = std::to_string(day);
  }
  return page;
}

MonthGrid::MonthGrid(fh::Form* form, YearLabel year_label)
    : Label5(form, "Label5"),
      Command7(form, "Command7"),
      Command8(form, "Command8"),
      Label3(form, "Label3"),
      Label4(form, "Label4"),
      yearLabel_(year_label) {}

void MonthGrid::Build(const Layout& l) {
  // Label5 in design order: (0) year, (2) "年", (1) month, (3) "月".
  constexpr std::array<int, 4> order{0, 2, 1, 3};
  // The year label reaches to "年" at most (two digits need less than four).
  const std::array<int, 4> widths{std::min(720, l.labelLeft[1] - l.labelLeft[0]), 420, 420, 420};
  for (int i = 0; i < 4; ++i) {
    fh::Label& label = Label5.add(order[i]);
    label.move(l.labelLeft[i], l.labelTop, widths[i], 300);
    label.setFont(GridFont());
  }
  Label5[2].setCaption("年");
  Label5[3].setCaption("月");

  Command7.setCaption("▲");
  Command7.move(l.buttonLeft, l.buttonTop, 315, 315);
  Command8.setCaption("▼");
  Command8.move(l.buttonLeft, l.buttonTop + 300, 315, 315);
  // Both handlers hold `this`, so the grid must stay at the same address for as long as a click
  // can arrive.
  Command7.Click = [this] { NextMonth(); };
  Command8.Click = [this] { PreviousMonth(); };

  for (int c = 0; c < 7; ++c) {
    fh::Label& head = Label3.add(c);
    head.move(l.cellLeft + 300 * c, l.headTop, 255, 255);
    head.setCaption(kWeekdayHeads[c]);
    head.setFont(GridFont());
    head.setAlignment(fh::vbCenter);
    ColourColumn(head, c);
  }
  for (int n = 0; n < kCells; ++n) {
    fh::Label& day = Label4.add(n);
    day.move(l.cellLeft + 300 * (n % 7), l.cellTop + 240 * (n / 7), 255, 255);
    day.setFont(GridFont());
    day.setAlignment(fh::vbCenter);
    ColourColumn(day, n % 7);
  }
}

void MonthGrid::ShowMonth(int year, int month) {
  page_ = ComputeMonthPage(year, month);
  Label5[0].setCaption(yearLabel_ == YearLabel::kTwoDigits ? fh::Format(static_cast<long long>(page_.year % 100), "00")
                                                           : fh::Str(static_cast<long long>(year)));
  Label5[1].setCaption(fh::Str(static_cast<long long>(month)));
  // Cells outside the month are written as well, which wipes the numbers of the page shown before.
  for (int n = 0; n < kCells; ++n) Label4[n].setCaption(page_.cells[n]);
}

void MonthGrid::NextMonth() {
  // Str puts a blank before a number that is not negative, so the blank belongs to the comparison;
  // without it December would go on to month 13.
  if (Label5[1].caption() == " 12") {
    ShowMonth(page_.year + 1, 1);
  } else {
    ShowMonth(page_.year, page_.month + 1);
  }
}

void MonthGrid::PreviousMonth() {
  if (Label5[1].caption() == " 1") {
    ShowMonth(page_.year - 1, 12);
  } else {
    ShowMonth(page_.year, page_.month - 1);
  }
}

}  // namespace schedule
