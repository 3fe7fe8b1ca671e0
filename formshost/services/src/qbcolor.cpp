/*
 * Looks up one of 16 standard colours or packs three colour parts into one number.
 */
#include "formshost/qbcolor.h"

#include <algorithm>

#include "formshost/runtime_error.h"

namespace fh {

std::uint32_t QBColor(int n) {
  if (n < 0 || n > 15) throw RuntimeError(kErrInvalidArgument);
  return kStandardColors[static_cast<std::size_t>(n)];
}

std::uint32_t RGB(int red, int green, int blue) {
  if (red < 0 || green < 0 || blue < 0) throw RuntimeError(kErrInvalidArgument);
  // Parts above 255 count as 255: RGB(300, 0, 16) gives 0x1000FF.
  auto part = [](int v) { return static_cast<std::uint32_t>(std::min(v, 255)); };
  return part(red) | part(green) << 8 | part(blue) << 16;
}

}  // namespace fh
