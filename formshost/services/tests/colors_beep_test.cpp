/*
 * Checks that colours are packed into one integer with red in the lowest byte, that bad arguments
 * raise RuntimeError, and that beeps go to a hook.
 */
#include <gtest/gtest.h>

#include "formshost/beep.h"
#include "formshost/qbcolor.h"
#include "formshost/runtime_error.h"

namespace fh {
namespace {

TEST(QBColor, StandardTable) {
  struct Case {
    int n;
    std::uint32_t color;
  } cases[] = {{0, 0x000000}, {1, 0x800000},  {4, 0x000080},  {7, 0xC0C0C0},
               {8, 0x808080}, {12, 0x0000FF}, {14, 0x00FFFF}, {15, 0xFFFFFF}};
  for (const auto& c : cases) EXPECT_EQ(QBColor(c.n), c.color) << c.n;
  for (int bad : {-1, 16}) EXPECT_THROW(QBColor(bad), RuntimeError) << bad;
}

TEST(RGB, ComponentsOver255CountAs255) {
  // Blue is the highest byte: 0x12, 0x34, 0x56 give 0x563412.
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(RGB(300, 0, 256), 0xFF00FFu);
  EXPECT_THROW(RGB(0, -1, 0), RuntimeError);
}

TEST(Beep, GoesThroughTheHook) {
  int beeps = 0;
  SetBeepHook([&] { ++beeps; });
  Beep();
  Beep();
  // The hook refers to a local variable, so it must be cleared before the test ends.
  SetBeepHook(nullptr);
  EXPECT_EQ(beeps, 2);
}

}  // namespace
}  // namespace fh
