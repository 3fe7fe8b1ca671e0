/*
 * Builds a Picture from a row-by-row array of colours with red in the low byte, after checking
 * that the array fits the size.
 */
#include "formshost/pictures/pixels.h"

#include "formshost/runtime_error.h"
#include "picture_data.h"

namespace fh {

Picture PictureFromPixels(int width, int height, std::span<const std::uint32_t> pixels) {
  if (width < 1 || height < 1) throw RuntimeError(kErrInvalidProperty);
  // The product is taken in 64 bits, as two large int sizes could overflow, and is checked before
  // the image is allocated.
  if (static_cast<std::int64_t>(width) * height > kMaxPicturePixels) throw RuntimeError(kErrOutOfMemory);
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw RuntimeError(kErrInvalidProperty);
  }
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixels[static_cast<std::size_t>(y) * width + x];
      // Swaps the byte order: 0x0000FF is red here, while a QRgb holds red in bits 16 to 23.
      row[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
  }
  return Picture(std::make_shared<const Picture::Data>(Picture::Data{std::move(image), {}}));
}

}  // namespace fh
