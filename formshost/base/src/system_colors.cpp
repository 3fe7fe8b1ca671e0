#include "formshost/system_colors.h"

#include <array>

namespace fh {

namespace {

constexpr std::array<uint32_t, 21> kSystemColors{
    0xC0C0C0,  //  0 scroll bar
    0x808000,  //  1 desktop
    0x800000,  //  2 active caption
    0xFFFFFF,  //  3 inactive caption
    0xC0C0C0,  //  4 menu
    0xFFFFFF,  //  5 window
    0x000000,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0xFFFFFF,  //  9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0xFFFFFF,  // 12 application workspace
    0x800000,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0x000000,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
};

}  // namespace

uint32_t SystemColor(int index) {
  return index >= 0 && index < static_cast<int>(kSystemColors.size()) ? kSystemColors[index] : 0;
}

uint32_t ResolveColor(uint32_t color) {
  if (color & 0x80000000u) return SystemColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

}  // namespace fh
