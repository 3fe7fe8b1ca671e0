// The month grid of the schedule dialogs: TALO's entry and jump dialogs and
// FENKO's due-date dialog. Year and month labels, the two month buttons, seven
// weekday heads and 42 day labels in six rows of seven (Sunday in column 0).
#pragma once

#include <array>
#include <string>

#include "formshost/datetime.h"
#include "formshost/forms.h"

namespace schedule {

// One month laid out on the 42 cells: the day numbers from the first day's
// column on (cell n is column n mod 7, row n div 7).
struct MonthPage {
  fh::Date first{};
  int first_weekday = 1;  // Sunday 1 .. Saturday 7
  int year = 0, month = 0;
  std::array<std::string, 42> cells;  // "1".."31" or ""
  // The date of cell n (of any cell: the days before and after the month too).
  fh::Date DateOfCell(int n) const { return fh::AddDays(first, n - first_weekday + 1); }
};
// The page of year/month; a month out of range rolls over as DateSerial does.
MonthPage ComputeMonthPage(int year, int month);

// How the year label shows the year: as a number text with its leading space
// (" 1996", TALO) or in two digits ("96", FENKO's due-date dialog).
enum class YearLabel { kNumber, kTwoDigits };

class MonthGrid {
 public:
  // Where a dialog puts the grid, in twips.
  struct Layout {
    std::array<int, 4> labelLeft;  // Label5(0) year, (2) "年", (1) month, (3) "月"
    int labelTop;
    int buttonLeft, buttonTop;  // Command7; Command8 lies 300 below
    int cellLeft;               // column 0 of the heads and the day labels
    int headTop, cellTop;
  };

  explicit MonthGrid(fh::Form* form, YearLabel year_label = YearLabel::kNumber);
  // Makes the controls in design order; the dialog calls it where the grid
  // stands among its own controls.
  void Build(const Layout& layout);

  // Fills the grid for a month: the year label, the month as a number text with
  // its leading space, the day numbers from the first day's column on.
  void ShowMonth(int year, int month);
  void NextMonth();      // Command7
  void PreviousMonth();  // Command8

  fh::Date First() const { return page_.first; }
  int FirstWeekday() const { return page_.first_weekday; }  // Sunday 1 .. Saturday 7
  int Year() const { return page_.year; }
  int Month() const { return page_.month; }
  // The date of day label n (which must hold a day number).
  fh::Date DateOfCell(int n) const { return page_.DateOfCell(n); }

  fh::ControlArray<fh::Label> Label5;
  fh::CommandButton Command7;
  fh::CommandButton Command8;
  fh::ControlArray<fh::Label> Label3;
  fh::ControlArray<fh::Label> Label4;

 private:
  YearLabel yearLabel_;
  MonthPage page_;
};

}  // namespace schedule
