/*
 * Holds the image behind a Picture, loads it from picture files and saves it as a bitmap.
 * LoadPicture limits the file size, reads the bytes, adds a missing bitmap header, checks that the
 * data is whole, and only then decodes it. A file with "@2x" in its name beside the loaded one is
 * merely noted at that time; FinerSource::image reads it on first use.
 */
#include "formshost/pictures/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "built_in_formats.h"
#include "formshost/pictures/qt_bridge.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "picture_data.h"

namespace fh {

namespace fs = std::filesystem;

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
// Pictures share constant data, so a new variant needs a new Data, as WithFinerSource makes.
Picture::Picture(std::shared_ptr<const Data> d) : d_(std::move(d)) {}

Picture Picture::blank(int width, int height, Rgb color) {
  if (width < 1 || height < 1) throw RuntimeError(kErrInvalidProperty);
  if (static_cast<std::int64_t>(width) * height > kMaxPicturePixels) throw RuntimeError(kErrOutOfMemory);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  return Picture(std::make_shared<const Data>(Data{std::move(image), {}}));
}

// No data and a null image both count as empty; width, height, pixel and comparison rely on this
// test before they touch the image.
bool Picture::empty() const { return !d_ || d_->image.isNull(); }
int Picture::width() const { return empty() ? 0 : d_->image.width(); }
int Picture::height() const { return empty() ? 0 : d_->image.height(); }

std::int32_t Picture::pixel(int x, int y) const {
  if (empty() || !d_->image.rect().contains(x, y)) return -1;
  const QRgb c = d_->image.pixel(x, y);
  return qRed(c) | qGreen(c) << 8 | qBlue(c) << 16;
}

// Two empty pictures are equal, and an empty one differs from any other. Only size and colours
// count: the mask drops alpha, and the finer source is not compared.
bool Picture::operator==(const Picture& other) const {
  if (empty() || other.empty()) return empty() == other.empty();
  const QImage& a = d_->image;
  const QImage& b = other.d_->image;
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
  return true;
}

namespace {

[[noreturn]] void Invalid() { throw RuntimeError(kErrInvalidPicture); }

// 256 MiB, tested against the file's size before its bytes are read.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// Reads little-endian, so bytes 28 00 00 00 give 40. A read past the end throws, so the checks
// below need no length tests of their own before using it.
std::uint32_t U32(std::string_view b, std::size_t at) {
  if (at + 4 > b.size()) Invalid();
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
  if (at + 2 > b.size()) Invalid();
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The readers of Qt fill a cut-short picture with grey instead of failing, so
// each kind is checked for its whole length first.
bool BitmapComplete(std::string_view b) {
  // Offset 10 holds where the pixels start and offset 14 the size of the header that follows; the
  // 12-byte kind has 16-bit dimensions.
  const std::uint64_t offset = U32(b, 10), header = U32(b, 14);
  std::int64_t width, height;
  std::uint32_t bits, compression = 0, imageSize = 0;
  if (header == 12) {
    width = U16(b, 18);
    height = U16(b, 20);
    bits = U16(b, 24);
  } else {
    width = static_cast<std::int32_t>(U32(b, 18));
    height = static_cast<std::int32_t>(U32(b, 22));
    bits = U16(b, 28);
    compression = U32(b, 30);
    imageSize = U32(b, 34);
  }
  if (width <= 0 || height == 0 || bits == 0 || bits > 32) return false;
  // A negative height marks rows stored top down; the 64-bit type can negate even the lowest
  // 32-bit value.
  if (height < 0) height = -height;
  // Run-length data has no fixed row length, so the size the header declares is used instead.
  if (compression == 1 || compression == 2) return offset + imageSize <= b.size() && offset < b.size();
  // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
  // bytes.
  const std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  return offset + row * static_cast<std::uint64_t>(height) <= b.size();
}

bool IconComplete(std::string_view b) {
  const int count = U16(b, 4);
  if (U16(b, 0) != 0 || (U16(b, 2) != 1 && U16(b, 2) != 2) || count == 0) return false;
  for (int i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    // Each 16-byte entry gives its image's length at 8 and its position at 12. The sum is 64-bit
    // so that large values cannot wrap round and pass.
    if (static_cast<std::uint64_t>(U32(b, entry + 12)) + U32(b, entry + 8) > b.size()) return false;
  }
  return true;
}

// Walks the chunks up to the end chunk; each must be there in full.
bool PngComplete(std::string_view b) {
  std::uint64_t at = 8;
  while (at + 12 <= b.size()) {
    std::uint32_t length = 0;
    // PNG lengths are big-endian, so U32 does not fit here.
    for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(b[at + i]);
    // The 12 bytes are length, type and checksum. The first chunk, with 13 bytes of data, runs
    // from 8 to 33.
    const std::uint64_t next = at + 12 + length;
    if (next > b.size()) return false;
    if (b.substr(at + 4, 4) == "IEND") return true;
    at = next;
  }
  return false;
}

bool Complete(const QByteArray& format, std::string_view b) {
  if (format == "bmp") return BitmapComplete(b);
  if (format == "ico") return IconComplete(b);
  if (format == "png") return PngComplete(b);
  // The end marker may be followed by other bytes, so it is searched for from the back, not
  // expected at the very end.
  if (format == "jpeg") return b.size() > 4 && b.rfind("\xFF\xD9") != std::string_view::npos && b.rfind("\xFF\xD9") > 2;
  // Formats without a check are refused, even if a Qt plug-in could read them.
  return false;
}

// A packed DIB (no file header, as some ".dib" files are) gets the header a
// bitmap file has, so the bitmap reader takes it.
std::string WithFileHeader(std::string bytes) {
  if (bytes.size() < 40 || U32(bytes, 0) != 40 || bytes.starts_with("BM")) return bytes;
  const std::uint32_t bits = U16(bytes, 14), compression = U32(bytes, 16), used = U32(bytes, 32);
  // A count of zero means the full palette for up to 8 bits. At 8 bits that is 256 entries of 4
  // bytes, so the pixels start at 14 + 40 + 1024 = 1078. Compression 3 adds three 4-byte colour
  // masks.
  std::uint64_t palette = used ? used : (bits <= 8 ? 1u << bits : 0);
  std::uint64_t offset = 14 + 40 + palette * 4 + (compression == 3 ? 12 : 0);
  std::string header = "BM";
  auto put = [&](std::uint64_t v) {
    for (int i = 0; i < 4; ++i) header += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(bytes.size() + 14);
  put(0);
  put(offset);
  return header + bytes;
}

}  // namespace

namespace {

// The picture with the finer source beside its file, when there is one; one
// that proves unusable when read is no error.
Picture WithFinerSource(Picture picture, const fs::path& file) {
  fs::path finer = file.parent_path() / (file.stem().string() + "@2x" + file.extension().string());
  std::error_code ec;
  if (!fs::is_regular_file(finer, ec)) return picture;
  const QImage& image = picture.data()->image;
  return Picture(std::make_shared<const Picture::Data>(
      Picture::Data{image, std::make_shared<const FinerSource>(std::move(finer), image.size(), image.format())}));
}

}  // namespace

Picture LoadPicture(const fs::path& file) {
  // An empty path gives an empty picture, not an error.
  if (file.empty()) return {};
  std::error_code ec;
  if (fs::is_directory(file, ec)) Invalid();
  const auto size = fs::file_size(file, ec);
  if (ec) ThrowFileError(ec.value() ? ec.value() : ENOENT, file);
  if (size > kMaxFileBytes) throw RuntimeError(kErrOutOfMemory);
  const std::string bytes = WithFileHeader(ReadFileBytes(file));

  pictures::EnsureGuiApplication();  // the image readers are plug-ins of the application
  // The bytes are not copied, so the string must outlive the buffer and reader.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray built_in = pictures::BuiltInFormatOf(bytes);
  QImageReader reader(&buffer, built_in);
  // A known format is named to the reader; any other is detected from the content, so a wrong file
  // extension does no harm.
  reader.setAutoDetectImageFormat(built_in.isEmpty());
  reader.setDecideFormatFromContent(built_in.isEmpty());
  const QByteArray format = reader.format();
  if (!Complete(format, bytes)) Invalid();
  // The size comes from the header, so an oversized picture is refused before memory is taken for
  // its pixels.
  const QSize declared = reader.size();
  if (!declared.isValid() || declared.isEmpty()) Invalid();
  if (static_cast<std::int64_t>(declared.width()) * declared.height() > kMaxPicturePixels)
    throw RuntimeError(kErrOutOfMemory);
  QImage image;
  if (!reader.read(&image) || image.isNull()) Invalid();
  return WithFinerSource(pictures::FromQImage(image), file);
}

const QImage& FinerSource::image() const {
  // Threads asking at once wait for a single read. A file that proves unusable is remembered too:
  // image_ stays null and is not tried again.
  std::call_once(read_, [this] {
    QImage image = pictures::ReadImageFile(QString::fromStdString(file_.string()));
    // A 16 × 16 picture accepts only a 32 × 32 file, which at ratio 2 is laid out at the same
    // size.
    if (image.size() != size_ * 2) return;
    image_ = image.convertToFormat(format_);
    image_.setDevicePixelRatio(2);
  });
  return image_;
}

void SavePicture(const Picture& picture, const fs::path& file) {
  if (picture.empty()) Invalid();
  QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
  image.fill(Qt::white);  // transparent parts of an icon become white
  {
    // The enclosing block ends the painter before the image is written.
    QPainter painter(&image);
    painter.drawImage(0, 0, picture.data()->image);
  }
  // Encoded in memory first, so a failure there leaves an existing file untouched. The format is
  // BMP whatever the file's extension.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "BMP");
  if (!writer.write(image)) throw RuntimeError(kErrDeviceIo);
  ReplaceFile(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace fh
