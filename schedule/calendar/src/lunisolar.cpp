#include "schedule/lunisolar.h"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "schedule/astronomy.h"

namespace schedule {

using namespace std::chrono;

namespace {

constexpr double kSynodicMonth = 29.530588861;

// The Japan day holding the new moon of lunation k.
sys_days NewMoonDay(int k) { return astro::JapanDay(astro::NewMoonJde(k)); }

// The lunation whose month holds `day`: the last new moon on or before it.
int LunationOf(sys_days day) {
  int k = static_cast<int>(std::floor((astro::JulianDay(day) - 2451550.1) / kSynodicMonth));
  while (NewMoonDay(k + 1) <= day) ++k;
  while (NewMoonDay(k) > day) --k;
  return k;
}

// Principal solar terms (multiples of 30°) reached from the start of day `from`
// to the start of day `to` (Japan time).
int PrincipalTermsBetween(sys_days from, sys_days to) {
  const double a = astro::SunApparentLongitude(astro::JapanMidnightJde(from));
  double b = astro::SunApparentLongitude(astro::JapanMidnightJde(to));
  if (b < a) b += 360;
  return static_cast<int>(std::floor(b / 30) - std::floor(a / 30));
}

sys_days WinterSolstice(int year) { return sys_days{SolarTermDay(year, 270)}; }

// The months from the 11th month holding the winter solstice of `year` − 1 up to
// the one holding the solstice of `year` (exclusive).
struct LunarYear {
  struct Month {
    sys_days start;
    int number;
    bool leap;
  };
  std::vector<Month> months;
  sys_days end;  // first day of the next 11th month
};

LunarYear ComputeLunarYear(int year) {
  const int first = LunationOf(WinterSolstice(year - 1));
  const int next = LunationOf(WinterSolstice(year));
  LunarYear y;
  y.end = NewMoonDay(next);
  bool leapFound = next - first == 12;  // twelve months: no leap month
  int number = 11;
  for (int k = first; k < next; ++k) {
    const sys_days start = NewMoonDay(k);
    bool leap = false;
    if (k != first) {
      if (!leapFound && PrincipalTermsBetween(start, NewMoonDay(k + 1)) == 0) {
        leap = leapFound = true;
      } else {
        number = number % 12 + 1;
      }
    }
    y.months.push_back({start, number, leap});
  }
  return y;
}

const LunarYear& CachedLunarYear(int year) {
  static std::mutex mutex;
  static std::map<int, LunarYear> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(year);
  if (it == cache.end()) it = cache.emplace(year, ComputeLunarYear(year)).first;
  return it->second;
}

}  // namespace

year_month_day SolarTermDay(int year, int degrees) {
  // Near the mean date: the spring equinox is about March 20.
  const double guess = astro::JulianDay(sys_days{std::chrono::year{year} / March / 20}) + degrees * 365.2422 / 360.0;
  return year_month_day{astro::JapanDay(astro::SolarLongitudeJde(degrees, guess))};
}

std::optional<LunarDate> ToLunarDate(year_month_day date) {
  if (!date.ok()) return std::nullopt;
  const int y = static_cast<int>(date.year());
  if (y < LunisolarFirstYear || y > LunisolarLastYear) return std::nullopt;
  const sys_days day{date};
  const LunarYear* ly = &CachedLunarYear(y);
  if (day >= ly->end) ly = &CachedLunarYear(y + 1);
  for (auto it = ly->months.rbegin(); it != ly->months.rend(); ++it) {
    if (it->start <= day) return LunarDate{it->number, it->leap, static_cast<int>((day - it->start).count()) + 1};
  }
  return std::nullopt;  // not reached: the year starts before the solstice of y − 1
}

std::optional<int> LunisolarRokuyoOf(year_month_day date) {
  const auto lunar = ToLunarDate(date);
  if (!lunar) return std::nullopt;
  // (month + day) mod 6 counts from 大安; RokuyoNames counts from 先勝.
  return (lunar->month + lunar->day + 4) % 6;
}

}  // namespace schedule
