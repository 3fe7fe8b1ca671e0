/*
 * Turns dates, times and whole numbers into text by a pattern, and numbers into plain text with a
 * blank where a minus sign would stand. A date pattern is first cut into runs of one letter and
 * literal stretches, then printed field by field, because the meaning of "m" depends on the fields
 * beside it. A number pattern says what surrounds the digits and how many there are at least.
 */
#include "formshost/format.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace fh {

using namespace std::chrono;

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `width` counts digits, not the sign: -5 at width 3 gives "-005". Longer numbers are not cut.
std::string Padded(long long v, std::size_t width) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

struct Field {
  char letter;        // y m d h n s, or 0 for a literal
  std::size_t count;  // run length of the letter
  std::string literal;
};

}  // namespace

std::string Format(DateTime t, std::string_view pattern) {
  std::vector<Field> fields;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = Lower(pattern[i]);
    if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n' || c == 's') {
      // A run of one letter, in either case, is one field: "yyyy/mm" becomes four y, a literal "/"
      // and two m.
      std::size_t j = i;
      while (j < pattern.size() && Lower(pattern[j]) == c) ++j;
      fields.push_back({c, j - i, {}});
      i = j;
    } else {
      if (fields.empty() || fields.back().letter != 0) fields.push_back({0, 0, {}});
      fields.back().literal += pattern[i];
      ++i;
    }
  }
  // "m" means minutes right after an hour field or right before a seconds field.
  auto neighbour = [&](std::size_t i, int step) -> char {
    // Literals are skipped, so in "hh:mm" the m sees the h across the colon. Stepping left from
    // index 0 wraps `k` to a huge value, which ends the loop.
    for (std::size_t k = i + step; k < fields.size(); k += step)
      if (fields[k].letter) return fields[k].letter;
    return 0;
  };
  const Date d = DateOf(t);
  const auto ymd = Ymd(d);
  const hh_mm_ss<milliseconds> tod{TimeOf(t)};
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    const std::size_t w = f.count >= 2 ? 2 : 1;
    switch (f.letter) {
      case 0:
        out += f.literal;
        break;
      case 'y': {
        const int y = int(ymd.year());
        // For 2005, "yyyy" gives 2005, "yy" and "yyy" give 05, and "y" gives 5.
        out += f.count >= 4 ? Padded(y, 4) : f.count >= 2 ? Padded(y % 100, 2) : std::to_string(y % 100);
        break;
      }
      case 'm': {
        const bool minutes = neighbour(i, -1) == 'h' || neighbour(i, +1) == 's';
        out += Padded(minutes ? tod.minutes().count() : long(unsigned(ymd.month())), w);
        break;
      }
      case 'd':
        out += Padded(long(unsigned(ymd.day())), w);
        break;
      case 'h':
        out += Padded(tod.hours().count(), w);
        break;
      case 'n':
        out += Padded(tod.minutes().count(), w);
        break;
      case 's':
        out += Padded(tod.seconds().count(), w);
        break;
    }
  }
  return out;
}

std::string Format(Date d, std::string_view pattern) { return Format(At(d), pattern); }

std::string Format(long long number, std::string_view pattern) {
  std::size_t zeros = 0;
  bool digit_seen = false;
  std::string prefix, suffix;
  for (const char c : pattern) {
    if (c == '0') {
      ++zeros;
      digit_seen = true;
    } else if (c == '#') {
      digit_seen = true;
    } else {
      (digit_seen ? suffix : prefix) += c;
    }
  }
  // Without a digit place the pattern comes back as it is and the number is not shown.
  if (!digit_seen) return std::string(pattern);
  // For 7, "No.000" gives "No.007".
  return prefix + Padded(number, zeros) + suffix;
}

std::string Str(long long number) { return number < 0 ? std::to_string(number) : " " + std::to_string(number); }

std::string Str(double number) {
  // The bound keeps the cast within long long. Whole values also bypass "%.15g", so -0.0 prints as
  // " 0" and not as " -0".
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
    return Str(static_cast<long long>(number));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", number);
  std::string s(buf);
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);  // ".5" as the old Str writes it
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);  // "-.5"
  return number < 0 ? s : " " + s;
}

}  // namespace fh
