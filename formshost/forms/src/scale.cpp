/*
 * Converts lengths between twips and a scale mode's units: vbPixels counts in pixels, any other
 * mode in twips.
 */
#include "formshost/forms/scale.h"

#include <cmath>
#include <cstdint>

#include "formshost/units.h"

namespace fh {

double TwipsToScale(int scaleMode, int twips) { return scaleMode == vbPixels ? TwipsToPixels(twips) : twips; }

int ScaleToTwips(int scaleMode, double v) {
  // Pixels are rounded before they are converted: 2.6 counts as 3 pixels.
  return static_cast<int>(scaleMode == vbPixels ? PixelsToTwips(static_cast<int32_t>(std::lround(v))) : std::lround(v));
}

double PixelsToScale(int scaleMode, double pixels) {
  return scaleMode == vbPixels ? pixels : PixelsToTwips(1) * pixels;
}

}  // namespace fh
