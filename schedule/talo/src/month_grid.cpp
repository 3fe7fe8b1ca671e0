/*
 * Builds the labels and buttons of a month grid and fills them for one month at a time. Build has
 * to run first, because ShowMonth writes into the labels it adds. ShowMonth also stores the first
 * day and its weekday, from which the month buttons and DateOfCell work.
 */
#include "month_grid.h"

#include <string>

#include "formshost/format.h"
#include "window_colors.h"

namespace talo {

namespace {
constexpr std::array<const char*, 7> kWeekdayHeads{"日", "月", "火", "水", "木", "金", "土"};
constexpr int kCells = 42;

fh::Font GridFont() { return fh::Font{.name = "ＭＳ 明朝", .size = 12}; }

// Sunday column red, Saturday column blue, the others in the default text colour.
void ColourColumn(fh::Label& label, int column) {
  if (column == 0) label.setForeColor(kRed);
  if (column == 6) label.setForeColor(kBlue);
}
}  // namespace

MonthGrid::MonthGrid(fh::Form* form)
    : Label5(form, "Label5"),
      Command7(form, "Command7"),
      Command8(form, "Command8"),
      Label3(form, "Label3"),
      Label4(form, "Label4") {}

void MonthGrid::Build(const Layout& l) {
  // Label5 in design order: (0) year, (2) "年", (1) month, (3) "月".
  constexpr std::array<int, 4> order{0, 2, 1, 3};
  constexpr std::array<int, 4> widths{720, 420, 420, 420};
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
    // Cells run row by row: n = 9 is column 2 of row 1, so it lies 600 to the right of and 240
    // below cell 0.
    day.move(l.cellLeft + 300 * (n % 7), l.cellTop + 240 * (n / 7), 255, 255);
    day.setFont(GridFont());
    day.setAlignment(fh::vbCenter);
    ColourColumn(day, n % 7);
  }
}

void MonthGrid::ShowMonth(int year, int month) {
  Label5[0].setCaption(fh::Str(static_cast<long long>(year)));
  Label5[1].setCaption(fh::Str(static_cast<long long>(month)));
  first_ = fh::DateSerial(year, month, 1);
  firstWeekday_ = fh::Weekday(first_);
  // Year and month are read back from the date, so they match first_ in the loop below.
  year_ = fh::Year(first_);
  month_ = fh::Month(first_);
  // All cells are blanked first, or numbers of the month shown before would remain around a
  // shorter one.
  for (int n = 0; n < kCells; ++n) Label4[n].setCaption("");
  for (int day = 1; day <= 31; ++day) {
    // The loop stops at the first date that falls in another month, which handles months of 28 to
    // 30 days without a table.
    if (fh::Month(fh::AddDays(first_, day - 1)) != month_) break;
    // With the 1st on a Monday (weekday 2), day 1 goes to cell 1. The highest index is 36, for day
    // 31 of a month that starts on a Saturday, so 42 cells suffice.
    Label4[day + firstWeekday_ - 2].setCaption(std::to_string(day));
  }
}

void MonthGrid::NextMonth() {
  // Str puts a space before a non-negative number, hence " 12" here and " 1" in PreviousMonth.
  if (Label5[1].caption() == " 12") {
    ShowMonth(year_ + 1, 1);
  } else {
    ShowMonth(year_, month_ + 1);
  }
}

void MonthGrid::PreviousMonth() {
  if (Label5[1].caption() == " 1") {
    ShowMonth(year_ - 1, 12);
  } else {
    ShowMonth(year_, month_ - 1);
  }
}

// Reverses the placement in ShowMonth: with firstWeekday_ 2, cell 1 gives first_ itself and cell 8
// the date a week later.
fh::Date MonthGrid::DateOfCell(int n) const { return fh::AddDays(first_, n - firstWeekday_ + 1); }

}  // namespace talo
