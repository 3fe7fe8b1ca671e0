// ScaleMode values, shared by the forms model and the drawing surfaces, and
// the ScaleModes each owner of a scale takes.
#pragma once

#include <algorithm>
#include <span>

namespace fh {

inline constexpr int vbUser = 0, vbTwips = 1, vbPoints = 2, vbPixels = 3, vbCharacters = 4, vbInches = 5,
                     vbMillimeters = 6, vbCentimeters = 7;

// A drawing surface (a canvas, the printer) draws in any of them.
inline constexpr int kDrawingScaleModes[] = {vbUser,       vbTwips,  vbPoints,      vbPixels,
                                             vbCharacters, vbInches, vbMillimeters, vbCentimeters};
// A form or picture box places its controls and draws in twips or pixels.
inline constexpr int kAreaScaleModes[] = {vbTwips, vbPixels};

// The one rule of every owner: it takes the modes of its list (others are 380).
constexpr bool TakesScaleMode(std::span<const int> accepted, int mode) {
  return std::find(accepted.begin(), accepted.end(), mode) != accepted.end();
}

}  // namespace fh
