// The methods of Jean Meeus, "Astronomical Algorithms" (2nd ed., Willmann-Bell,
// 1998): new moons with their periodic and planetary corrections (chapter 49),
// the Sun's apparent longitude from the Earth's heliocentric longitude of the
// VSOP87 theory as abridged in appendix III (chapters 25 and 32), with the FK5
// correction, nutation in longitude (chapter 22, 0.5" terms) and aberration.
// ΔT follows the polynomial expressions of Espenak and Meeus ("Five Millennium
// Canon of Solar Eclipses", NASA TP-2006-214141), which cover 1860–2150.
//
// The Sun's longitude is good to about one arc second (some 25 seconds of
// time at the solar terms) and new moons to well under a minute over
// 1873–2100, far inside the day boundaries a calendar needs.
#include "schedule/astronomy.h"

#include <cmath>

#include "vsop87_earth.h"

namespace schedule::astro {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kUnixEpochJd = 2440587.5;

double Normalize(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

double Series(const VsopTerm* terms, int count, double tau) {
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += terms[i].a * std::cos(terms[i].b + terms[i].c * tau);
  return sum;
}

// Heliocentric ecliptic longitude of the Earth in radians (VSOP87, mean
// equinox of the date).
double EarthLongitude(double tau) {
  double l = 0, power = 1;
  for (const VsopSeries& s : EarthL) {
    l += Series(s.terms, s.count, tau) * power;
    power *= tau;
  }
  return l / 1e8;
}

// Nutation in longitude in degrees, to 0.5".
double NutationInLongitude(double t) {
  const double omega = (125.04452 - 1934.136261 * t) * kDeg;
  const double l = (280.4665 + 36000.7698 * t) * kDeg;
  const double lm = (218.3165 + 481267.8813 * t) * kDeg;
  const double seconds =
      -17.20 * std::sin(omega) - 1.32 * std::sin(2 * l) - 0.23 * std::sin(2 * lm) + 0.21 * std::sin(2 * omega);
  return seconds / 3600.0;
}

}  // namespace

double DeltaTSeconds(double y) {
  if (y < 1860) y = 1860;
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) +
           std::pow(t, 5) / 233174;
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * std::pow(t, 4);
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
           0.00002373599 * std::pow(t, 5);
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double NewMoonJde(int k) {
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3) * kDeg;
  const double mp = (201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * kDeg;
  const double f = (160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * kDeg;
  const double om = (124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3) * kDeg;
  using std::sin;
  jde += -0.40720 * sin(mp) + 0.17241 * e * sin(m) + 0.01608 * sin(2 * mp) + 0.01039 * sin(2 * f) +
         0.00739 * e * sin(mp - m) - 0.00514 * e * sin(mp + m) + 0.00208 * e * e * sin(2 * m) -
         0.00111 * sin(mp - 2 * f) - 0.00057 * sin(mp + 2 * f) + 0.00056 * e * sin(2 * mp + m) - 0.00042 * sin(3 * mp) +
         0.00042 * e * sin(m + 2 * f) + 0.00038 * e * sin(m - 2 * f) - 0.00024 * e * sin(2 * mp - m) -
         0.00017 * sin(om) - 0.00007 * sin(mp + 2 * m) + 0.00004 * sin(2 * mp - 2 * f) + 0.00004 * sin(3 * m) +
         0.00003 * sin(mp + m - 2 * f) + 0.00003 * sin(2 * mp + 2 * f) - 0.00003 * sin(mp + m + 2 * f) +
         0.00003 * sin(mp - m + 2 * f) - 0.00002 * sin(mp - m - 2 * f) - 0.00002 * sin(3 * mp + m) +
         0.00002 * sin(4 * mp);
  // Planetary arguments A1..A14 and their coefficients (in 1e-6 days).
  static constexpr struct {
    double base, rate, coefficient;
  } planetary[] = {
      {299.77, 0.107408, 325}, {251.88, 0.016321, 165}, {251.83, 26.651886, 164}, {349.42, 36.412478, 126},
      {84.66, 18.206239, 110}, {141.74, 53.303771, 62}, {207.14, 2.453732, 60},   {154.84, 7.306860, 56},
      {34.52, 27.261239, 47},  {207.19, 0.121824, 42},  {291.34, 1.844379, 40},   {161.72, 24.198154, 37},
      {239.56, 25.513099, 35}, {331.55, 3.592518, 23},
  };
  double extra = 0;
  for (std::size_t i = 0; i < std::size(planetary); ++i) {
    double a = planetary[i].base + planetary[i].rate * k;
    if (i == 0) a -= 0.009173 * t2;
    extra += planetary[i].coefficient * sin(a * kDeg);
  }
  return jde + extra * 1e-6;
}

double SunApparentLongitude(double jde) {
  const double tau = (jde - kJ2000) / 365250.0;
  const double t = tau * 10;
  // Geocentric longitude = heliocentric longitude of the Earth + 180°.
  double lambda = EarthLongitude(tau) / kDeg + 180.0;
  lambda += -0.09033 / 3600.0;  // to the FK5 system
  lambda += NutationInLongitude(t);
  // Aberration −20.4898" / R, with the Sun's distance R in AU from its mean anomaly.
  const double m = (357.52911 + 35999.05029 * t) * kDeg;
  const double r = 1.000140 - 0.016708 * std::cos(m) - 0.000139 * std::cos(2 * m);
  lambda += -20.4898 / 3600.0 / r;
  return Normalize(lambda);
}

double SolarLongitudeJde(double degrees, double near) {
  double jde = near;
  for (int i = 0; i < 20; ++i) {
    double diff = std::fmod(degrees - SunApparentLongitude(jde), 360.0);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    const double step = diff * 365.2422 / 360.0;
    jde += step;
    if (std::fabs(step) < 1e-7) break;
  }
  return jde;
}

double JulianDay(std::chrono::sys_days day) { return kUnixEpochJd + day.time_since_epoch().count(); }

double JapanMidnightJde(std::chrono::sys_days day) {
  const double jd = JulianDay(day) - 9.0 / 24.0;
  const double year = 2000.0 + (jd - kJ2000) / 365.25;
  return jd + DeltaTSeconds(year) / 86400.0;
}

std::chrono::sys_days JapanDay(double jde) {
  const double year = 2000.0 + (jde - kJ2000) / 365.25;
  const double jst = jde - DeltaTSeconds(year) / 86400.0 + 9.0 / 24.0;
  return std::chrono::sys_days{std::chrono::days{static_cast<long>(std::floor(jst - kUnixEpochJd))}};
}

}  // namespace schedule::astro
