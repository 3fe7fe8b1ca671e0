// The standard 16-colour table, QBColor and RGB.
#pragma once

#include <array>
#include <cstdint>

namespace fh {

// The 16 colours of the old display (0x00BBGGRR): black, blue, green, cyan, red,
// magenta, yellow (brown), white (light grey), grey, and the light ones.
inline constexpr std::array<std::uint32_t, 16> kStandardColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Colour `n` of the table; outside 0..15: RuntimeError 5.
std::uint32_t QBColor(int n);

// 0x00BBGGRR of three components; a component over 255 counts as 255, a negative one: RuntimeError 5.
std::uint32_t RGB(int red, int green, int blue);

}  // namespace fh
