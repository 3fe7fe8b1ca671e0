/*
 * Converts twips to whole pixels, limiting the result to the int32_t range.
 */
#include "formshost/units.h"

#include <cmath>
#include <limits>

namespace fh {

int32_t TwipsToPixels(double twips) {
  const double px = std::round(twips / kTwipsPerPixel);
  // The negated test also catches NaN, whose cast would be undefined.
  if (!(px > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();  // also NaN
  if (px > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(px);
}

}  // namespace fh
