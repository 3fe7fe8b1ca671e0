#include "schedule/holiday_law.h"

#include <map>
#include <mutex>

#include "schedule/lunisolar.h"

namespace schedule {

using namespace std::chrono;

namespace {

constexpr sys_days kLawInForce = sys_days{1948y / July / 20};
constexpr sys_days kSubstituteFrom = sys_days{1973y / April / 12};
constexpr sys_days kCitizensHolidayFrom = sys_days{1985y / December / 27};
constexpr int kRevision2007 = 2007;  // substitutes skip holidays; 5/4 becomes みどりの日

// The equinox days of a year (computed once per year and kept).
struct Equinoxes {
  year_month_day spring, autumn;
};
const Equinoxes& EquinoxesOf(int y) {
  static std::mutex mutex;
  static std::map<int, Equinoxes> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(y);
  if (it == cache.end()) it = cache.emplace(y, Equinoxes{SolarTermDay(y, 0), SolarTermDay(y, 180)}).first;
  return it->second;
}

// The n-th Monday of a month.
unsigned NthMonday(int y, unsigned m, unsigned n) {
  return static_cast<unsigned>(year_month_day{sys_days{year{y} / month{m} / Monday[n]}}.day());
}

struct OneOff {
  year_month_day date;
  std::string_view name;
};
constexpr OneOff kOneOffs[] = {
    {1959y / 4 / 10, "皇太子明仁親王の結婚の儀"},
    {1989y / 2 / 24, "昭和天皇の大喪の礼"},
    {1990y / 11 / 12, "即位礼正殿の儀"},
    {1993y / 6 / 9, "皇太子徳仁親王の結婚の儀"},
    {2019y / 5 / 1, "天皇の即位の日"},
    {2019y / 10 / 22, "即位礼正殿の儀"},
};

// A national holiday of the law (or a one-off day that counts as one), without
// substitute and citizens' holidays.
std::string_view NationalHoliday(year_month_day date) {
  const sys_days day{date};
  if (day < kLawInForce) return {};
  for (const OneOff& o : kOneOffs)
    if (o.date == date) return o.name;
  const int y = static_cast<int>(date.year());
  const unsigned m = static_cast<unsigned>(date.month());
  const unsigned d = static_cast<unsigned>(date.day());
  switch (m) {
    case 1:
      if (d == 1) return "元日";
      if (y < 2000 ? d == 15 : d == NthMonday(y, 1, 2)) return "成人の日";
      break;
    case 2:
      if (d == 11 && y >= 1967) return "建国記念の日";
      if (d == 23 && y >= 2020) return "天皇誕生日";
      break;
    case 3:
      if (date == EquinoxesOf(y).spring) return "春分の日";
      break;
    case 4:
      if (d == 29) return y < 1989 ? "天皇誕生日" : y < kRevision2007 ? "みどりの日" : "昭和の日";
      break;
    case 5:
      if (d == 3) return "憲法記念日";
      if (d == 4 && y >= kRevision2007) return "みどりの日";
      if (d == 5) return "こどもの日";
      break;
    case 7:
      if (y == 2020) return d == 23 ? "海の日" : d == 24 ? "スポーツの日" : "";
      if (y == 2021) return d == 22 ? "海の日" : d == 23 ? "スポーツの日" : "";
      if (y >= 1996 && (y < 2003 ? d == 20 : d == NthMonday(y, 7, 3))) return "海の日";
      break;
    case 8:
      if (y == 2020) return d == 10 ? "山の日" : "";
      if (y == 2021) return d == 8 ? "山の日" : "";
      if (y >= 2016 && d == 11) return "山の日";
      break;
    case 9:
      if (y >= 1966 && (y < 2003 ? d == 15 : d == NthMonday(y, 9, 3))) return "敬老の日";
      if (date == EquinoxesOf(y).autumn) return "秋分の日";
      break;
    case 10:
      if (y == 2020 || y == 2021) break;  // moved to July for the Olympic Games
      if (y >= 1966 && (y < 2000 ? d == 10 : d == NthMonday(y, 10, 2))) return y < 2020 ? "体育の日" : "スポーツの日";
      break;
    case 11:
      if (d == 3) return "文化の日";
      if (d == 23) return "勤労感謝の日";
      break;
    case 12:
      if (d == 23 && y >= 1989 && y <= 2018) return "天皇誕生日";
      break;
  }
  return {};
}

bool IsNational(sys_days day) { return !NationalHoliday(year_month_day{day}).empty(); }

// 振替休日: from 1973-04-12 the day after a national holiday on a Sunday; from
// 2007 the first following day that is no national holiday.
bool IsSubstitute(sys_days day) {
  if (day < kSubstituteFrom || IsNational(day)) return false;
  const int y = static_cast<int>(year_month_day{day}.year());
  if (y < kRevision2007) {
    const sys_days before = day - days{1};
    return weekday{before} == Sunday && IsNational(before);
  }
  for (sys_days d = day - days{1}; IsNational(d); d -= days{1})
    if (weekday{d} == Sunday) return true;
  return false;
}

}  // namespace

std::string_view HolidayName(year_month_day date) {
  if (!date.ok()) return {};
  if (const std::string_view name = NationalHoliday(date); !name.empty()) return name;
  const sys_days day{date};
  if (IsSubstitute(day)) return "振替休日";
  // 国民の休日: a day between two national holidays; before 2007 not a Sunday
  // (a substitute day is named as such above).
  if (day >= kCitizensHolidayFrom && IsNational(day - days{1}) && IsNational(day + days{1})) {
    if (static_cast<int>(date.year()) >= kRevision2007 || weekday{day} != Sunday) return "国民の休日";
  }
  return {};
}

std::array<std::string_view, DayCellCount> HolidayNames(sys_days first) {
  std::array<std::string_view, DayCellCount> names;
  for (int i = 0; i < DayCellCount; ++i) names[i] = HolidayName(year_month_day{first + days{i}});
  return names;
}

}  // namespace schedule
