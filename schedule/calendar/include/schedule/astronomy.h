// Positions of the Sun and the Moon as far as a lunisolar calendar needs them:
// times of new moons, the Sun's apparent longitude and the difference between
// dynamical and universal time. Times are Julian Ephemeris Days (JDE, dynamical
// time) unless a name says otherwise.
#pragma once

#include <chrono>

namespace schedule::astro {

// ΔT = TT − UT in seconds for a decimal year.
double DeltaTSeconds(double year);

// The JDE of the new moon of lunation k (k = 0 is the new moon of 2000-01-06).
double NewMoonJde(int k);

// The Sun's apparent geocentric longitude in degrees, 0 ≤ λ < 360.
double SunApparentLongitude(double jde);

// The JDE at which the Sun's apparent longitude reaches `degrees`, the crossing
// nearest to `near` (within half a year of it).
double SolarLongitudeJde(double degrees, double near);

// Julian Day (UT) at 00:00 UTC of a civil date, and back.
double JulianDay(std::chrono::sys_days day);

// The JDE of 00:00 Japan time (UTC+9) of a civil date.
double JapanMidnightJde(std::chrono::sys_days day);

// The date in Japan (UTC+9) at a dynamical-time instant.
std::chrono::sys_days JapanDay(double jde);

}  // namespace schedule::astro
