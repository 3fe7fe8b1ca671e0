/*
 * Decides holidays by comparing date text with two constant tables. A date is first formatted as
 * "YY/MM/DD"; its month/day tail is then looked up among the yearly dates and the whole text among
 * the equinox days. HolidayCells runs this test over the visible days and adds the Monday
 * carry-over.
 */
#include "schedule/holiday_calendar.h"

#include <cstdio>

namespace schedule {
namespace {

constexpr std::array<std::string_view, 13> FixedHolidays{"01/01", "01/15", "02/11", "04/29", "05/03", "05/04", "05/05",
                                                         "09/15", "09/23", "10/10", "11/03", "11/23", "12/23"};

constexpr std::array<std::string_view, 11> SpringEquinoxDays{"92/03/20", "93/03/20", "96/03/20", "97/03/20",
                                                             "00/03/20", "90/03/21", "91/03/21", "94/03/21",
                                                             "95/03/21", "98/03/21", "99/03/21"};

}  // namespace

std::string FormatShortDate(std::chrono::year_month_day date) {
  int yy = static_cast<int>(date.year()) % 100;
  // The remainder keeps the sign of a negative year: -1 gives -1, then 99.
  if (yy < 0) yy += 100;
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02u/%02u", yy, static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

bool IsHoliday(std::string_view dateText) {
  // Text of five characters or fewer is compared whole, so a bare "01/01" matches too.
  const std::string_view md = dateText.size() > 5 ? dateText.substr(dateText.size() - 5) : dateText;
  for (std::string_view fixed : FixedHolidays)
    if (md == fixed) return true;
  for (std::string_view equinox : SpringEquinoxDays)
    if (dateText == equinox) return true;
  return false;
}

bool IsHoliday(std::chrono::year_month_day date) { return IsHoliday(FormatShortDate(date)); }

std::array<bool, DayCellCount> HolidayCells(std::chrono::sys_days first) {
  using std::chrono::days;
  std::array<bool, DayCellCount> red{};
  for (int i = 0; i < DayCellCount; ++i) {
    if (IsHoliday(std::chrono::year_month_day{first + days{i}})) {
      red[i] = true;
      // Cell 7's own pass only ever sets true, so this mark survives it. A Sunday in cell 13 has
      // no following cell to mark.
      if (i == 6) red[7] = true;
    }
    if (i == 0 && IsHoliday(std::chrono::year_month_day{first - days{1}})) red[0] = true;
  }
  return red;
}

}  // namespace schedule
