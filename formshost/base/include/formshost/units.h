// Twips and pixels: the one conversion of the whole forms host.
#pragma once

#include <cstdint>

namespace fh {

inline constexpr int kTwipsPerPixel = 15;

// Pixels to twips multiplies by 15.
inline constexpr int32_t PixelsToTwips(int32_t pixels) { return pixels * kTwipsPerPixel; }

// Twips to pixels divides by 15 and rounds to the nearest pixel, halves away
// from zero (1015 twips are 68 px, 1012 are 67 px, -8 are -1 px). Every layer
// uses this rule, so a standard and a custom control at the same twips land
// on the same pixel.
int32_t TwipsToPixels(double twips);

}  // namespace fh
