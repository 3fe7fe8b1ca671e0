// The picture formats the image library reads itself, by their first bytes.
// Naming the format to a QImageReader (auto-detection off) spares loading and
// asking every image plug-in, which a reader that detects the format does.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <string_view>

namespace fh::pictures {

inline QByteArray BuiltInFormatOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return "png";
  if (bytes.starts_with("BM")) return "bmp";
  return {};
}

// The built-in format of an open picture file, by its first bytes; empty for other kinds.
inline QByteArray BuiltInFormatOf(QFile& file) {
  const QByteArray start = file.peek(8);
  return BuiltInFormatOf(std::string_view(start.constData(), static_cast<std::size_t>(start.size())));
}

// The image of an open file of a built-in format; null when it is unreadable.
inline QImage ReadBuiltIn(QFile& file, const QByteArray& format) {
  QImageReader reader(&file, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// The image of a picture file: a PNG or bitmap by the built-in reader, any
// other kind as Qt reads it (its plug-ins asked). Null when it is unreadable.
inline QImage ReadImageFile(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray format = BuiltInFormatOf(file);
  return format.isEmpty() ? QImage(name) : ReadBuiltIn(file, format);
}

}  // namespace fh::pictures
