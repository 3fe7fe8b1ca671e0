// Pictures: pixel images as values, read from and written to files. No Qt here:
// the forms model holds pictures through this header; formshost_pictures keeps
// the pixels in a QImage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "formshost/runtime_error.h"

namespace fh {

// A colour 0x00BBGGRR.
using Rgb = std::uint32_t;

// The largest picture read or made (pixels); larger ones raise kErrOutOfMemory
// instead of exhausting memory (a small file can declare a huge image).
inline constexpr std::int64_t kMaxPicturePixels = 6144LL * 4096LL;

// A picture: nothing (empty) or a pixel image. Copies share the pixels until
// one of them is drawn on.
class Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture&);
  Picture& operator=(const Picture&);

  // A picture of `width` × `height` pixels of one colour; sizes below 1 or
  // above kMaxPicturePixels: RuntimeError 380 or 7.
  static Picture blank(int width, int height, Rgb color = 0xFFFFFF);

  bool empty() const;
  int width() const;   // pixels, 0 when empty
  int height() const;  // pixels, 0 when empty
  // The colour at (x, y); -1 outside the picture.
  std::int32_t pixel(int x, int y) const;
  // Same size and the same colours at every pixel.
  bool operator==(const Picture& other) const;

  struct Data;  // the image (formshost_pictures only)
  const Data* data() const { return d_.get(); }
  explicit Picture(std::shared_ptr<const Data> d);

 private:
  std::shared_ptr<const Data> d_;
};

// Reads a picture file: Windows bitmap (BMP, DIB), icon (ICO), JPEG or PNG,
// recognised by content. An empty path gives an empty picture. A missing file:
// RuntimeError 53 (76 when its folder is missing); a file that is no picture of
// these kinds, or is cut short: 481; a picture over kMaxPicturePixels: 7.
Picture LoadPicture(const std::filesystem::path& file);

// Writes `picture` as a 24-bit Windows bitmap, replacing `file` atomically.
// An empty picture: RuntimeError 481; file errors as the text files raise them.
void SavePicture(const Picture& picture, const std::filesystem::path& file);

}  // namespace fh
