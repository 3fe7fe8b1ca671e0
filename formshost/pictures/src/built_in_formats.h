// The picture formats the image library reads itself, by their first bytes.
// Naming the format to a QImageReader (auto-detection off) spares loading and
// asking every image plug-in, which a reader that detects the format does.
#pragma once

#include <QByteArray>
#include <string_view>

namespace fh::pictures {

inline QByteArray BuiltInFormatOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return "png";
  if (bytes.starts_with("BM")) return "bmp";
  return {};
}

}  // namespace fh::pictures
