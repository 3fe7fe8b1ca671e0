// The Japanese lunisolar calendar (kyūreki) computed from new moons and solar
// terms: a month starts on the day (Japan time) that holds the new moon; the
// month holding the winter solstice is the 11th; in a year from one 11th month
// to the next with 13 months, the first month without a principal solar term is
// the leap month and takes the number of the month before it.
//
// The winter of 2033/34, where these rules conflict, comes out as the leap 11th
// month from 2033-12-22, the choice most converters and the Japanese
// calendar-culture association recommend.
#pragma once

#include <chrono>
#include <optional>

namespace schedule {

inline constexpr int LunisolarFirstYear = 1873;
inline constexpr int LunisolarLastYear = 2100;

struct LunarDate {
  int month = 0;  // 1..12
  bool leap = false;
  int day = 0;  // 1..30
  bool operator==(const LunarDate&) const = default;
};

// The lunar date of a civil day; nothing outside 1873–2100.
std::optional<LunarDate> ToLunarDate(std::chrono::year_month_day date);

// The rokuyo of a day as an index of RokuyoNames (0 先勝 … 5 赤口): lunar month
// + lunar day taken mod 6 is 0 大安, 1 赤口, 2 先勝, 3 友引, 4 先負, 5 仏滅.
// Nothing outside 1873–2100.
std::optional<int> LunisolarRokuyoOf(std::chrono::year_month_day date);

// The Japan date of the Sun's apparent longitude reaching `degrees` in `year`
// (0 the spring equinox, 90 the summer solstice, 180 the autumn equinox, 270
// the winter solstice).
std::chrono::year_month_day SolarTermDay(int year, int degrees);

}  // namespace schedule
