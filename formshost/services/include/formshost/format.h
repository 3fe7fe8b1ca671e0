// Formatting of dates and numbers as the applications write them.
#pragma once

#include <string>
#include <string_view>

#include "formshost/datetime.h"

namespace fh {

// Date/time patterns (letters without regard to case): "yyyy" year, "yy" year in two
// digits, "mm" month ("m" unpadded) — but minutes when right after an hour field or
// right before a seconds field —, "dd" day ("d"), "hh" hour ("h"), "nn" minutes ("n"),
// "ss" seconds ("s"); every other character is copied. Examples: "yy/mm/dd",
// "YY/MM/DD", "MM/DD", "DD", "hh:nn", "mmddhhss", "yymmdd".
std::string Format(DateTime t, std::string_view pattern);
std::string Format(Date d, std::string_view pattern);

// Number patterns: "0" is a digit always written, "#" a digit written when
// significant; "00" writes 5 as "05". Negative numbers get a leading "-".
std::string Format(long long number, std::string_view pattern);

// The old Str: decimal with a leading space when not negative (" 5", "-5").
std::string Str(long long number);
// For a fractional number: up to 15 significant digits, no 0 before the point (" .5", "-1.25").
std::string Str(double number);

}  // namespace fh
