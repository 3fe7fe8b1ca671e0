// ScaleMode values, shared by the forms model and the drawing surfaces.
#pragma once

namespace fh {

inline constexpr int vbUser = 0, vbTwips = 1, vbPoints = 2, vbPixels = 3, vbCharacters = 4, vbInches = 5,
                     vbMillimeters = 6, vbCentimeters = 7;

}  // namespace fh
