/*
 * Maps calendar modes to and from their names and fills the day cells under the chosen mode.
 * Original reads the fixed holiday and rokuyo tables; every other mode computes both from the
 * holiday law and the lunisolar calendar.
 */
#include "schedule/calendar_mode.h"

#include "schedule/holiday_law.h"
#include "schedule/lunisolar.h"
#include "schedule/rokuyo_calendar.h"

namespace schedule {

using namespace std::chrono;

std::string_view CalendarModeName(CalendarMode mode) { return mode == CalendarMode::Current ? "現行" : "原典"; }

std::optional<CalendarMode> CalendarModeFromName(std::string_view name) {
  if (name == "原典") return CalendarMode::Original;
  if (name == "現行") return CalendarMode::Current;
  return std::nullopt;
}

std::string_view LunisolarRokuyoLabel(year_month_day date) {
  const auto index = LunisolarRokuyoOf(date);
  return index ? RokuyoNames[*index] : std::string_view{};
}

DayCellCalendar CalendarCells(sys_days first, CalendarMode mode) {
  DayCellCalendar cells;
  // This branch leaves holidayName as constructed, since the table rules yield only a red flag.
  if (mode == CalendarMode::Original) {
    cells.rokuyo = RokuyoLabels(first);
    cells.holiday = HolidayCells(first);
    return cells;
  }
  cells.holidayName = HolidayNames(first);
  for (int i = 0; i < DayCellCount; ++i) {
    cells.rokuyo[i] = LunisolarRokuyoLabel(year_month_day{first + days{i}});
    // Derived from the name, so flag and name cannot disagree.
    cells.holiday[i] = !cells.holidayName[i].empty();
  }
  return cells;
}

}  // namespace schedule
