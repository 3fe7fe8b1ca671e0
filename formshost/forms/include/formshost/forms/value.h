// A property value as scripts and the front ends read and write it by name.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace fh {

// Colours are 0x00BBGGRR; bit 31 set means a system colour (index in the low bits).
using Color = std::uint32_t;

// One property value: empty, Boolean, integer, floating, text or colour.
class Value {
 public:
  struct ColorValue {
    Color value;
  };

  Value() = default;
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<long long>(i)) {}
  Value(long i) : v_(static_cast<long long>(i)) {}
  Value(long long i) : v_(i) {}
  Value(double d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  static Value color(Color c) {
    Value v;
    v.v_ = ColorValue{c};
    return v;
  }

  bool isEmpty() const { return v_.index() == 0; }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isColor() const { return std::holds_alternative<ColorValue>(v_); }

  // Conversions as the old run time made them; a text that is no number throws
  // RuntimeError 13 (type mismatch).
  bool toBool() const;
  long long toInteger() const;
  double toDouble() const;
  std::string toString() const;  // numbers without leading space, True/False
  Color toColor() const { return static_cast<Color>(toInteger()); }

  // The form `print` shows: texts in double quotes (\" \\ \r \n \t escaped),
  // True/False, decimal numbers, colours as &H00BBGGRR.
  std::string display() const;

  bool operator==(const Value&) const = default;

 private:
  friend bool operator==(const ColorValue& a, const ColorValue& b) { return a.value == b.value; }
  std::variant<std::monostate, bool, long long, double, std::string, ColorValue> v_;
};

}  // namespace fh
