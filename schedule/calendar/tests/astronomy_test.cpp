#include "schedule/astronomy.h"

#include <gtest/gtest.h>

namespace schedule::astro {
namespace {

using namespace std::chrono;

// Worked examples of Meeus, "Astronomical Algorithms".
TEST(NewMoon, MeeusExample49a) {
  // The new moon of 1977 February: 1977-02-18 03:37:40 TD.
  EXPECT_NEAR(NewMoonJde(-283), 2443192.65118, 0.5 / 86400 * 60);
}

TEST(SunLongitude, MeeusExample25b) {
  // 1992-10-13 0h TD: apparent longitude 199°54'21.818" (VSOP87 in full).
  EXPECT_NEAR(SunApparentLongitude(2448908.5), 199 + 54 / 60.0 + 21.818 / 3600, 1.0 / 3600);
}

TEST(SunLongitude, MeeusExample27aSolstice) {
  // The June solstice of 1962: JDE 2437837.39245 (1962-06-21 21:25:08 TD).
  EXPECT_NEAR(SolarLongitudeJde(90, 2437830), 2437837.39245, 30.0 / 86400);
}

TEST(DeltaT, KnownValues) {
  const struct {
    double year, seconds, tolerance;
  } cases[] = {{1900, -2.8, 0.5}, {1950, 29.1, 0.5}, {1980, 50.5, 1}, {2000, 63.8, 0.5}, {2017, 68.6, 2}};
  for (const auto& c : cases) EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, c.tolerance) << c.year;
}

TEST(JapanDay, NineHoursAheadOfUniversalTime) {
  // 2017-02-26 14:58 UT is 23:58 JST, still the 26th; an hour later it is the 27th.
  const double ut = JulianDay(sys_days{2017y / 2 / 26}) + (14 + 58 / 60.0) / 24;
  const double dt = DeltaTSeconds(2017.15) / 86400;
  EXPECT_EQ(JapanDay(ut + dt), sys_days{2017y / 2 / 26});
  EXPECT_EQ(JapanDay(ut + dt + 1.0 / 24), sys_days{2017y / 2 / 27});
}

}  // namespace
}  // namespace schedule::astro
