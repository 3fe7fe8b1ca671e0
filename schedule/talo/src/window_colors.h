// The colours the schedule windows draw with (0x00BBGGRR).
#pragma once

#include "formshost/forms.h"

namespace schedule::talo {

inline constexpr fh::Color kGrey = 0x00C0C0C0;  // window and label background
inline constexpr fh::Color kBlack = 0x00000000;
inline constexpr fh::Color kRed = 0x000000FF;         // Sundays, holidays, marked days
inline constexpr fh::Color kBlue = 0x00FF0000;        // the title, Saturday column of the grids
inline constexpr fh::Color kDarkBlue = 0x00C00000;    // Saturdays of the calendar
inline constexpr fh::Color kYellow = 0x0000FFFF;      // the anchor day
inline constexpr fh::Color kListBack = 0x00E0FFFF;    // the day's entry lists
inline constexpr fh::Color kWindowText = 0x80000008;  // the system window-text colour

}  // namespace schedule::talo
