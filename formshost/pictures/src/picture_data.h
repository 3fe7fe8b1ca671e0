// The inside of a picture: its image, and the finer source beside its file.
#pragma once

#include <QImage>
#include <filesystem>
#include <memory>
#include <mutex>

#include "formshost/pictures/picture.h"

namespace fh {

// The same picture at twice its pixels (device pixel ratio 2) from the file
// beside its own ("NAME@2x.png" for "NAME.png"), read the first time a finer
// screen asks for it: most screens never do, and a program shows dozens of
// pictures as it starts.
class FinerSource {
 public:
  FinerSource(std::filesystem::path file, QSize size, QImage::Format format)
      : file_(std::move(file)), size_(size), format_(format) {}
  // Null when the file cannot be read or is not exactly twice the picture's size.
  const QImage& image() const;

 private:
  std::filesystem::path file_;
  QSize size_;  // the picture's own
  QImage::Format format_;
  mutable std::once_flag read_;
  mutable QImage image_;
};

struct Picture::Data {
  QImage image;  // Format_RGB32, or Format_ARGB32_Premultiplied when it has transparent parts
  std::shared_ptr<const FinerSource> finer;  // none without a finer source
};

}  // namespace fh
