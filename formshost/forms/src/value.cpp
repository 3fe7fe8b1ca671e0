#include "formshost/forms/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formshost/quoted_text.h"
#include "formshost/runtime_error.h"

namespace fh {

namespace {

// `s` without its leading and trailing spaces; type mismatch when nothing is left.
std::string Trimmed(const std::string& s) {
  std::string t = s;
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) throw RuntimeError(kErrTypeMismatch);
  return t;
}

bool IsHexadecimal(const std::string& t) { return t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h'); }

// A decimal number, with nothing after it.
double ParseDecimal(const std::string& t) {
  char* end = nullptr;
  const double d = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it can't use, so "12abc" leaves end on 'a' and is refused.
  if (end == t.c_str() || *end != '\0') throw RuntimeError(kErrTypeMismatch);
  return d;
}

long long ParseInteger(const std::string& s) {
  // "&H..." hexadecimal as in form data, else a decimal number.
  std::string t = Trimmed(s);
  if (!IsHexadecimal(t)) return std::llround(ParseDecimal(t));
  // A closing '&' is dropped: "&HFF&" becomes "&HFF" and gives 255, while "&H&" has no digits left
  // and is refused below.
  if (t.back() == '&') t.pop_back();
  char* end = nullptr;
  const auto v = static_cast<long long>(std::strtoull(t.c_str() + 2, &end, 16));
  if (end == t.c_str() + 2 || *end != '\0') throw RuntimeError(kErrTypeMismatch);
  return v;
}

}  // namespace

bool Value::toBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* s = std::get_if<std::string>(&v_)) {
    // Other spellings fall through to toInteger(): "TRUE" raises a type mismatch, "2" is true.
    if (*s == "True" || *s == "true") return true;
    if (*s == "False" || *s == "false") return false;
  }
  return toInteger() != 0;
}

long long Value::toInteger() const {
  switch (v_.index()) {
    case 0:
      return 0;
    case 1:
      return std::get<bool>(v_) ? -1 : 0;
    case 2:
      return std::get<long long>(v_);
    case 3:
      return std::llround(std::get<double>(v_));
    case 4:
      return ParseInteger(std::get<std::string>(v_));
    default:
      return std::get<ColorValue>(v_).value;
  }
}

double Value::toDouble() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* s = std::get_if<std::string>(&v_)) {
    const std::string t = Trimmed(*s);
    return IsHexadecimal(t) ? static_cast<double>(ParseInteger(t)) : ParseDecimal(t);
  }
  return static_cast<double>(toInteger());
}

std::string Value::toString() const {
  switch (v_.index()) {
    case 0:
      return "";
    case 1:
      return std::get<bool>(v_) ? "True" : "False";
    case 2:
      return std::to_string(std::get<long long>(v_));
    case 3: {
      char buf[32];
      // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
      std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(v_));
      return buf;
    }
    case 4:
      return std::get<std::string>(v_);
    default: {
      char buf[16];
      // Padded to eight digits, in a form ParseInteger() reads back.
      std::snprintf(buf, sizeof buf, "&H%08X", static_cast<unsigned>(std::get<ColorValue>(v_).value));
      return buf;
    }
  }
}

std::string Value::display() const {
  if (!isText()) return isEmpty() ? "Empty" : toString();
  return QuotedText(std::get<std::string>(v_));
}

}  // namespace fh
