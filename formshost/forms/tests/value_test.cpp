// Property values converted as scripts and forms read them: "&H…" numbers,
// True/False, texts to numbers and back, and what `print` shows.
#include "formshost/forms/value.h"

#include <gtest/gtest.h>

#include <optional>

#include "formshost/runtime_error.h"
#include "test_support/error_of.h"

namespace fh {
namespace {

using fh::testing::ErrorOf;

// Checks what a Value of each kind gives as integer, Boolean, double, colour and text, and when
// two Values are equal. Most of the checks run through tables, where a row without an expected
// result must fail with this error number. The tests share no other state.
constexpr int kMismatch = 13;

TEST(ValueConversion, TextToInteger) {
  struct Case {
    const char* text;
    // Wide enough for &HFFFFFFFF, which reads as 4294967295 and not as -1.
    std::optional<long long> want;  // none: type mismatch
  } cases[] = {
      {"12", 12},
      {"  -7 ", -7},
      {"2.6", 3},
      {"-1.4", -1},
      {"1e3", 1000},
      {"&H00E0E0E0", 0xE0E0E0},
      {"&hff", 255},
      {"&HFF&", 255},  // the long-integer suffix of form data
      {"&HFFFFFFFF", 0xFFFFFFFFLL},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"&H", std::nullopt},
      {"&HZZ", std::nullopt},
      {"&H1G", std::nullopt},
      {"True", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.want) {
      EXPECT_EQ(Value(c.text).toInteger(), *c.want);
    } else {
      EXPECT_EQ(ErrorOf([&] { Value(c.text).toInteger(); }), kMismatch);
    }
  }
  EXPECT_EQ(Value("&H80000005").toColor(), 0x80000005u) << "a system colour";
}

TEST(ValueConversion, TextToBooleanAndNumber) {
  struct Case {
    const char* text;
    std::optional<bool> want;
  } bools[] = {
      {"True", true}, {"true", true}, {"False", false},      {"false", false},   {"0", false},
      {"-1", true},   {"&H1", true},  {"yes", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : bools) {
    SCOPED_TRACE(c.text);
    // Asks whether a result is expected, not whether it is true: rows wanting false come here too,
    // and only "yes" and "" take the error branch.
    if (c.want) {
      EXPECT_EQ(Value(c.text).toBool(), *c.want);
    } else {
      EXPECT_EQ(ErrorOf([&] { Value(c.text).toBool(); }), kMismatch);
    }
  }
  EXPECT_DOUBLE_EQ(Value("1.25").toDouble(), 1.25);
  EXPECT_DOUBLE_EQ(Value(" -0.5 ").toDouble(), -0.5);
  EXPECT_DOUBLE_EQ(Value("&H10").toDouble(), 16.0) << "hexadecimal reads as the same number it is as an integer";
  for (const char* bad : {"", "1.5x", "x"}) EXPECT_EQ(ErrorOf([&] { Value(bad).toDouble(); }), kMismatch) << bad;
}

TEST(ValueConversion, EveryKindToNumbersAndText) {
  struct Case {
    Value value;
    long long integer;
    const char* text;
    // Differs from text for the empty value, shown as Empty, and for strings, shown in quotes, so
    // that "7" and 7 can be told apart.
    const char* printed;
  } cases[] = {
      {Value(), 0, "", "Empty"},
      {Value(true), -1, "True", "True"},
      {Value(false), 0, "False", "False"},
      {Value(42), 42, "42", "42"},
      {Value(-3), -3, "-3", "-3"},
      {Value(2.75), 3, "2.75", "2.75"},
      {Value(0.1), 0, "0.1", "0.1"},
      {Value::color(0xE0E0E0), 0xE0E0E0, "&H00E0E0E0", "&H00E0E0E0"},
      {Value::color(0x80000005), 0x80000005LL, "&H80000005", "&H80000005"},
      {Value("7"), 7, "7", "\"7\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(c.value.toInteger(), c.integer);
    EXPECT_EQ(c.value.toString(), c.text);
    EXPECT_EQ(c.value.display(), c.printed);
  }
  EXPECT_EQ(Value("a\"b\\c\r\nd\te").display(), R"("a\"b\\c\r\nd\te")") << "one line whatever the text holds";
  EXPECT_DOUBLE_EQ(Value(true).toDouble(), -1.0);
  EXPECT_FALSE(Value().toBool());
  EXPECT_TRUE(Value(0.6).toBool()) << "rounds to 1";
}

// Equal conversions do not make equal values: Value() and Value("") both give an empty text, yet
// they differ.
TEST(ValueConversion, EqualityKeepsTheKind) {
  EXPECT_EQ(Value(5), Value(5LL));
  EXPECT_NE(Value(5), Value("5"));
  EXPECT_NE(Value(5), Value::color(5));
  EXPECT_NE(Value(), Value(""));
}

}  // namespace
}  // namespace fh
