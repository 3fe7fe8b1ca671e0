// The month grid shared by the entry dialog and the jump dialog: year and
// month labels, the two month buttons, seven weekday heads and 42 day labels
// in six rows of seven (Sunday in column 0).
#pragma once

#include <array>

#include "formshost/datetime.h"
#include "formshost/forms.h"

namespace talo {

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

  explicit MonthGrid(fh::Form* form);
  // Makes the controls in design order; the dialog calls it where the grid
  // stands among its own controls.
  void Build(const Layout& layout);

  // Fills the grid for a month: the year and month labels as number texts with
  // their leading space, the day numbers from the first day's column on.
  void ShowMonth(int year, int month);
  void NextMonth();      // Command7
  void PreviousMonth();  // Command8

  fh::Date First() const { return first_; }
  int FirstWeekday() const { return firstWeekday_; }  // Sunday 1 .. Saturday 7
  int Year() const { return year_; }
  int Month() const { return month_; }
  // The date of day label n (which must hold a day number).
  fh::Date DateOfCell(int n) const;

  fh::ControlArray<fh::Label> Label5;
  fh::CommandButton Command7;
  fh::CommandButton Command8;
  fh::ControlArray<fh::Label> Label3;
  fh::ControlArray<fh::Label> Label4;

 private:
  fh::Date first_{};
  int firstWeekday_ = 1;
  int year_ = 0, month_ = 0;
};

}  // namespace talo
