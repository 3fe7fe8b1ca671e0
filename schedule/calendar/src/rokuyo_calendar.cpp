/*
 * Turns packed month codes into rokuyo indices and labels. RokuyoCode guards the table lookup by
 * year, and ExpandRokuyoCode unrolls a code into 31 day values. RokuyoLabels expands the first
 * month and its successor once, then picks a row for each cell, which suffices because 14 days
 * touch at most two months.
 */
#include "schedule/rokuyo_calendar.h"

#include "rokuyo_table.h"

namespace schedule {

using namespace std::chrono;

namespace {

bool InTable(year y) { return y >= year{RokuyoFirstYear} && y <= year{RokuyoLastYear}; }

}  // namespace

std::optional<std::uint32_t> RokuyoCode(year_month ym) {
  if (!ym.ok() || !InTable(ym.year())) return std::nullopt;
  return RokuyoTable[static_cast<int>(ym.year()) - RokuyoFirstYear][static_cast<unsigned>(ym.month()) - 1];
}

RokuyoMonth ExpandRokuyoCode(std::uint32_t code) {
  int a, b, c, d = 0, e = 0;
  int v = static_cast<int>(code);
  // For example, 2153204 splits into a=2, b=15, c=3, d=20, e=4, while the short form 2153 gives
  // a=2, b=15, c=3 and leaves d at 0, which no day matches.
  if (v > 7000) {
    a = v / 1000000;
    v -= a * 1000000;
    b = v / 10000;
    v -= b * 10000;
    c = v / 1000;
    v -= c * 1000;
    d = v / 10;
    e = v % 10;
  } else {
    a = v / 1000;
    b = (v - a * 1000) / 10;
    c = v % 10;
  }
  RokuyoMonth days{};
  int base = a;
  for (int day = 1; day <= 31; ++day) {
    // Shifts base so this day yields c: with day 15 and c=3, base is -11, giving 3 here and 4 on
    // day 16.
    if (day == b) base = c - day + 1;
    if (day == d) base = e - day + 1;
    days[day - 1] = static_cast<std::uint8_t>(((base + day - 1) % 6 + 6) % 6);
  }
  return days;
}

std::optional<int> RokuyoOf(year_month_day date) {
  if (!date.ok()) return std::nullopt;
  const auto code = RokuyoCode(date.year() / date.month());
  if (!code) return std::nullopt;
  return ExpandRokuyoCode(*code)[static_cast<unsigned>(date.day()) - 1];
}

RokuyoOfDay ComputeRokuyo(year_month ym) {
  RokuyoOfDay rokuyo;
  for (RokuyoMonth& row : rokuyo.rows) {
    if (const auto code = RokuyoCode(ym)) row = ExpandRokuyoCode(*code);
    ym += months{1};
  }
  return rokuyo;
}

std::string_view RokuyoLabel(const RokuyoOfDay& rokuyo, month firstMonth, year_month_day date) {
  // Must precede the row lookup: a zeroed row would otherwise be labelled 先勝.
  if (!InTable(date.year())) return {};
  const int row = date.month() == firstMonth ? 1 : 2;
  return RokuyoNames[rokuyo(row, static_cast<int>(static_cast<unsigned>(date.day())))];
}

std::array<std::string_view, DayCellCount> RokuyoLabels(sys_days first) {
  const year_month_day firstDate{first};
  const RokuyoOfDay rokuyo = ComputeRokuyo(firstDate.year() / firstDate.month());
  std::array<std::string_view, DayCellCount> labels;
  for (int i = 0; i < DayCellCount; ++i)
    labels[i] = RokuyoLabel(rokuyo, firstDate.month(), year_month_day{first + days{i}});
  return labels;
}

}  // namespace schedule
