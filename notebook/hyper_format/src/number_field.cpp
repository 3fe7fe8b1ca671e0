/*
 * Reads numbers from the start of a text field without failing on bad input. NumberLength decides
 * which characters belong to the number, NumberField converts just those, and TwipsField and
 * FontSizeField put the result within their bounds. HexField does its own scan for colours.
 */
#include "number_field.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "notebook/hyper_format.h"

namespace notebook {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::size_t NumberLength(std::string_view f) {
  std::size_t i = 0;
  while (i < f.size() && IsBlank(f[i])) ++i;
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < f.size() && IsDigit(f[i])) ++i, ++digits;
  if (i < f.size() && f[i] == '.') {
    ++i;
    while (i < f.size() && IsDigit(f[i])) ++i, ++digits;
  }
  // Digits on both sides of the dot count: ".5" gives 2, while "-" or "." alone gives 0.
  return digits ? i : 0;
}

std::optional<double> NumberField(std::string_view f) {
  // The cut keeps exponents away from strtod: "1e9" is read as 1.
  const std::size_t n = NumberLength(f);
  if (n == 0) return std::nullopt;
  // Very long digit strings saturate rather than overflow.
  const double v = std::strtod(std::string(f.substr(0, std::min<std::size_t>(n, 64))).c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

int TwipsField(std::string_view field, int fallback, int low) {
  const auto v = NumberField(field);
  if (!v) return fallback;
  // Clamped before the cast, since converting a double beyond the int range is undefined. With
  // `low` 0, "-5" gives 0.
  return static_cast<int>(std::clamp(std::round(*v), double(low), double(kMaxTwips)));
}

std::optional<double> FontSizeField(std::string_view field) {
  const auto v = NumberField(field);
  if (!v || *v <= 0) return std::nullopt;
  return std::min(*v, kMaxFontPoints);
}

std::uint32_t HexField(std::string_view f, std::uint32_t fallback) {
  std::size_t i = 0;
  while (i < f.size() && IsBlank(f[i])) ++i;
  // `i` is at most the field's size here, so substr cannot throw on a blank field.
  if (f.substr(i, 2) == "&H" || f.substr(i, 2) == "&h") i += 2;
  std::uint32_t v = 0;
  bool any = false;
  for (; i < f.size(); ++i) {
    const char c = f[i];
    int d;
    if (IsDigit(c))
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      break;
    // Higher digits are shifted out, so the last six decide: "1234567" gives 0x234567.
    v = (v << 4) | static_cast<std::uint32_t>(d);
    any = true;
  }
  return any ? (v & 0xFFFFFF) : fallback;
}

}  // namespace notebook
