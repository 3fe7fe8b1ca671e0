// Pictures from pixels read elsewhere (a bitmap of the control host, a screen
// capture). Qt-free.
#pragma once

#include <cstdint>
#include <span>

#include "formshost/pictures/picture.h"

namespace fh {

// A picture of `width` × `height` pixels given row by row as 0x00BBGGRR (the
// high byte ignored). Sizes below 1, above kMaxPicturePixels or not matching
// the pixels: RuntimeError 380 or 7.
Picture PictureFromPixels(int width, int height, std::span<const std::uint32_t> pixels);

}  // namespace fh
