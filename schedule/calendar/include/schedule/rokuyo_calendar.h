// The rokuyo of each day: a six-day cycle that advances by one a day and
// restarts at a fixed value on the first day of each lunar month. The lunar
// calendar is not computed; a table holds one packed code per month of the
// years RokuyoFirstYear to RokuyoLastYear.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "schedule/holiday_calendar.h"

namespace schedule {

inline constexpr int RokuyoFirstYear = 1994;
inline constexpr int RokuyoLastYear = 2020;

// Index 0..5: 先勝, 友引, 先負, 仏滅, 大安, 赤口.
inline constexpr std::array<std::string_view, 6> RokuyoNames{"先勝", "友引", "先負", "仏滅", "大安", "赤口"};

// The rokuyo index of days 1..31 of one month (element day - 1); the days a
// month does not have are filled too.
using RokuyoMonth = std::array<std::uint8_t, 31>;

// The packed code of a month, or nothing outside the table's years.
// Decimal digits A|BB|C (up to 7000) or A|BB|C|DD|E (above 7000): day 1 has
// value A, day B (0: none) restarts at value C, day D at value E; values are
// taken modulo 6.
std::optional<std::uint32_t> RokuyoCode(std::chrono::year_month ym);

// The days of a month expanded from its code.
RokuyoMonth ExpandRokuyoCode(std::uint32_t code);

// The rokuyo index of one day, or nothing outside the table's years.
std::optional<int> RokuyoOf(std::chrono::year_month_day date);

// Rokuyo of the first shown month (row 1) and of the month after it (row 2).
struct RokuyoOfDay {
  std::array<RokuyoMonth, 2> rows{};
  // row 1 or 2, day 1..31.
  int operator()(int row, int day) const { return rows.at(row - 1).at(day - 1); }
};

// Fills row 1 for ym and row 2 for the month after it (December is
// followed by January of the next year). A row whose month lies outside the
// table's years is left at 0; the label rule never reads it.
RokuyoOfDay ComputeRokuyo(std::chrono::year_month ym);

// The rokuyo label of the cell showing date, where firstMonth is the month of
// the first day cell and rokuyo was computed for it: empty outside the
// table's years, else the name from row 1 when date lies in firstMonth and
// from row 2 otherwise.
std::string_view RokuyoLabel(const RokuyoOfDay& rokuyo, std::chrono::month firstMonth,
                             std::chrono::year_month_day date);

// The labels of the 14 day cells from first.
std::array<std::string_view, DayCellCount> RokuyoLabels(std::chrono::sys_days first);

}  // namespace schedule
