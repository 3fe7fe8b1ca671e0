/*
 * Lets the user pick a day from a month grid and makes it the calendar's anchor. The grid opens on
 * the month of the first cell shown, the same month as the calendar's title.
 */
#include "jump_dialog.h"

#include "calendar_window.h"

namespace schedule::talo {

namespace {
constexpr schedule::MonthGrid::Layout kGridLayout{
    .labelLeft = {300, 1020, 1440, 1860},
    .labelTop = 1020,
    .buttonLeft = 2580,
    .buttonTop = 960,
    .cellLeft = 480,
    .headTop = 1320,
    .cellTop = 1560,
};
}  // namespace

Form2::Form2() : fh::Form("Form2") {
  setCaption("表示日変更");
  move(0, 0, 3330, 3840);

  Label1.setCaption("表示させたい日をクリックしてください");
  Label1.move(300, 180, 2535, 615);
  Label1.setWordWrap(true);
  Grid.Build(kGridLayout);
  Command2.setCaption("中止");
  Command2.setCancel(true);  // Esc cancels
  Command2.move(1200, 3240, 915, 375);

  Load = [this] {
    move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
    const fh::Date first = fh::TheForm<TaloFrm>().FirstCellDate();
    Grid.ShowMonth(fh::Year(first), fh::Month(first));
  };
  Grid.Label4.Click = [this](int n) { Jump(n); };
  Command2.Click = [this] { unload(); };
}

void Form2::Jump(int cell) {
  fh::Label& picked = Grid.Label4[cell];
  // Blank grid cells stand for no day, so a click on one leaves the dialog open.
  if (picked.caption().empty()) return;
  picked.setMousePointer(fh::vbHourglass);
  TaloFrm& calendar = fh::TheForm<TaloFrm>();
  // Any earlier paging is dropped, so the picked day's own week comes first. Both values must be
  // set before the redraw, which derives the first cell from them.
  calendar.WeekOffset = 0;
  calendar.BaseDate = Grid.DateOfCell(cell);
  calendar.ShowCalendar();
  picked.setMousePointer(fh::vbDefault);
  unload();
}

}  // namespace schedule::talo
