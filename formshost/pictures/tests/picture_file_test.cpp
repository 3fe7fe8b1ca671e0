/*
 * Checks loading and saving of picture files against Qt's own codecs and against files built by
 * hand. Drawing() gives the common sample and Encoded() turns it into the bytes of a format; a
 * test then writes those bytes, whole, cut or damaged, into a temporary folder and loads them.
 * Good files must give the same pixels back, and bad ones a RuntimeError with the right number.
 * Reading ahead on threads must give the same results as loading directly.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <fstream>
#include <sstream>

#include "formshost/pictures/canvas.h"
#include "formshost/pictures/picture.h"
#include "formshost/pictures/picture_read_ahead.h"
#include "formshost/pictures/qt_bridge.h"
#include "test_util.h"

namespace fh {
namespace {

namespace fs = std::filesystem;
using fh::testing::ErrorOf;
using PictureFile = fh::testing::InTempFolder;

// A file that cannot be opened reads as an empty string, so callers check the size first.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// Replaces an existing file. Binary mode keeps line-end bytes inside a picture from being
// translated.
void Write(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A drawing with every kind of shape in several colours.
Picture Drawing() {
  // The odd width matters: 37 pixels of 3 bytes are 111 bytes, so each row of a 24-bit bitmap
  // needs a padding byte.
  Canvas c(37, 23, 0xC0C0C0);
  c.setScaleMode(vbPixels);
  c.line(1, 1, 30, 20, 0x0000FF);
  c.line(5, 2, 12, 9, 0x00FF00, LineKind::FilledBox);
  c.circle(25, 11, 8, 0x800080);
  c.pset(36, 22, 0x123456);
  c.print("字");
  return c.image();
}

std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Keeps the loss small, though JPEG still does not give the exact pixels back.
  if (std::string_view(format) == "jpeg") writer.setQuality(100);
  EXPECT_TRUE(writer.write(image)) << format;
  return bytes.toStdString();
}

TEST_F(PictureFile, SavedBitmapReadsBackEqualInQt) {
  const Picture drawing = Drawing();
  // The name has a Japanese character, a space and an upper-case extension, so path handling is
  // tested as well.
  const fs::path file = root_ / "図 1.BMP";
  SavePicture(drawing, file);
  const std::string bytes = Bytes(file);
  // 14 bytes of file header and 40 of info header; the check also guards the reads by index below.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // The bit count lies 14 bytes into the info header, which follows the 14-byte file header.
  EXPECT_EQ(bytes[28], 24) << "24 bits a pixel";

  QImageReader reader(QString::fromStdString(file.string()));
  EXPECT_EQ(reader.format(), "bmp");
  const QImage back = reader.read();
  ASSERT_FALSE(back.isNull());
  // The file is read by Qt first, so that a mistake shared by SavePicture() and LoadPicture()
  // cannot hide. FromQImage() brings the image into the stored format before comparing.
  EXPECT_TRUE(pictures::FromQImage(back) == drawing);
  EXPECT_TRUE(LoadPicture(file) == drawing);
  // Saving again replaces the file.
  SavePicture(Picture::blank(3, 2, 0xFF0000), file);
  EXPECT_EQ(LoadPicture(file).width(), 3);
}

// The content decides and not the extension: the last case is a PNG under a .bmp name.
TEST_F(PictureFile, ReadsEveryKindByContent) {
  const QImage image = pictures::ToQImage(Drawing());
  struct Case {
    const char* name;
    std::string bytes;
    bool exact;
  } cases[] = {
      {"a.bmp", Encoded(image, "bmp"), true},
      {"a.dib", Encoded(image, "bmp"), true},
      {"packed.dib", Encoded(image, "bmp").substr(14), true},  // a DIB without the file header
      {"a.png", Encoded(image, "png"), true},
      {"a.ico", Encoded(image, "ico"), true},
      {"a.jpg", Encoded(image, "jpeg"), false},
      {"png-named.bmp", Encoded(image, "png"), true},
  };
  for (const auto& c : cases) {
    Write(root_ / c.name, c.bytes);
    const Picture p = LoadPicture(root_ / c.name);
    EXPECT_EQ(p.width(), 37) << c.name;
    EXPECT_EQ(p.height(), 23) << c.name;
    // JPEG is lossy, so only its size is compared.
    if (c.exact) {
      EXPECT_TRUE(p == pictures::FromQImage(image)) << c.name;
    }
  }
}

// A window's icon file reads as Qt reads it, whatever reader it takes.
TEST_F(PictureFile, IconFilesReadAsQtReadsThem) {
  const QImage image = pictures::ToQImage(Drawing());
  for (const char* format : {"png", "bmp", "ico"}) {
    const fs::path file = root_ / (std::string("icon.") + format);
    Write(file, Encoded(image, format));
    const QString name = QString::fromStdString(file.string());
    const QIcon icon = pictures::IconFromFile(name);
    // Asks for the drawing's own size, so that scaling plays no part in the comparison.
    EXPECT_EQ(icon.pixmap(QSize(37, 23)).toImage(), QIcon(name).pixmap(QSize(37, 23)).toImage()) << format;
  }
}

// Pictures read ahead are what LoadPicture gives, errors included, whenever
// they are asked for; a file not read ahead is read when asked for.
TEST_F(PictureFile, PicturesReadAheadAreThePicturesOfTheirFiles) {
  const QImage image = pictures::ToQImage(Drawing());
  std::vector<fs::path> files;
  for (int i = 0; i < 12; ++i) {
    files.push_back(root_ / ("p" + std::to_string(i) + (i % 2 ? ".png" : ".bmp")));
    // Widths run from 10 to 21, one for each file, so a picture handed out for the wrong file
    // would show.
    Write(files.back(), Encoded(image.scaled(10 + i, 10), i % 2 ? "png" : "bmp"));
  }
  // The signature and the header chunk take 33 bytes, so the cut falls 7 bytes into the next
  // chunk.
  Write(root_ / "cut.png", Encoded(image, "png").substr(0, 40));
  files.push_back(root_ / "cut.png");
  files.push_back(root_ / "missing.png");
  PictureReadAhead ahead(files);
  // Runs from index 11 down to 0, leaving out the two bad files at the end. Asking in reverse
  // order makes load() wait for files that are read late.
  for (std::size_t i = files.size() - 2; i-- > 0;) EXPECT_TRUE(ahead.load(files[i]) == LoadPicture(files[i])) << i;
  // The error arose while reading ahead and is kept in the future until load() asks for it.
  EXPECT_EQ(ErrorOf([&] { ahead.load(root_ / "cut.png"); }), kErrInvalidPicture);
  EXPECT_EQ(ErrorOf([&] { ahead.load(root_ / "missing.png"); }), kErrFileNotFound);
  // File 3 is 10 + 3 wide. The shared future can be asked more than once.
  EXPECT_EQ(ahead.load(files[3]).width(), 13) << "asked for again";
  // Written after the reading ahead was set up, so load() must fall back on reading it now.
  Write(root_ / "later.png", Encoded(image, "png"));
  EXPECT_EQ(ahead.load(root_ / "later.png").width(), 37);
  EXPECT_EQ(PictureReadAhead().load(files[0]).width(), 10) << "nothing read ahead";
}

// The CRC-32 that PNG puts behind each chunk, worked out bit by bit. It starts from all ones and
// is inverted at the end.
std::uint32_t Crc(std::string_view data) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : data) {
    crc ^= b;
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}
// PNG stores numbers with the high byte first, bitmaps with the low byte first: 40 is 00 00 00 28
// here and 28 00 00 00 from Le32().
std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
// The length counts the data alone, while the checksum covers type and data but not the length.
std::string Chunk(std::string_view type, std::string_view data) {
  const std::string body = std::string(type) + std::string(data);
  return Be32(static_cast<std::uint32_t>(data.size())) + body + Be32(Crc(body));
}

// A whole, valid-looking PNG that declares 40000 × 40000 pixels.
std::string HugePng() {
  // The explicit length keeps the zero bytes, at which a plain literal would end. With correct
  // checksums the reader has no damaged header to stop at and must judge the declared size.
  const std::string header = Be32(40000) + Be32(40000) + std::string("\x08\x02\x00\x00\x00", 5);
  return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) +
         Chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + Chunk("IEND", "");
}

// A run-length bitmap of 8000 × 6000 pixels in a few bytes.
std::string HugeRleBitmap() {
  // 48 million pixels from 4 bytes of pixel data, so the length of the file gives no hint of the
  // memory it would take.
  std::string info = Le32(40) + Le32(8000) + Le32(6000) + std::string("\x01\x00\x08\x00", 4) + Le32(1) + Le32(4) +
                     Le32(0) + Le32(0) + Le32(2) + Le32(0);
  const std::string palette = Le32(0) + Le32(0xFFFFFF);
  const std::string pixels("\x00\x01\x00\x00", 4);  // end of bitmap
  // File header, info header and a palette of two 4-byte entries make 62 bytes; the whole file is
  // 66.
  const std::uint32_t offset = 14 + 40 + 8;
  return "BM" + Le32(offset + 4) + Le32(0) + Le32(offset) + info + palette + pixels;
}

TEST_F(PictureFile, BadFilesRaiseTrappableErrors) {
  const QImage image = pictures::ToQImage(Drawing());
  const std::string bmp = Encoded(image, "bmp"), png = Encoded(image, "png"), jpeg = Encoded(image, "jpeg"),
                    ico = Encoded(image, "ico");
  // A folder with a picture's name exists but cannot be read as one, so it must not count as
  // missing.
  fs::create_directory(root_ / "folder.bmp");
  struct Case {
    const char* name;
    std::string bytes;
    int error;
  } cases[] = {
      {"cut.bmp", bmp.substr(0, bmp.size() / 2), kErrInvalidPicture},
      {"header-only.bmp", bmp.substr(0, 30), kErrInvalidPicture},
      {"cut.png", png.substr(0, png.size() - 20), kErrInvalidPicture},
      {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), kErrInvalidPicture},
      {"cut.ico", ico.substr(0, ico.size() - 10), kErrInvalidPicture},
      {"text.bmp", "これは画像ではありません\r\n", kErrInvalidPicture},
      {"empty.bmp", "", kErrInvalidPicture},
      {"memo.wmf", std::string("\xD7\xCD\xC6\x9A\x00\x00", 6) + std::string(40, '\0'), kErrInvalidPicture},
      {"huge.png", HugePng(), kErrOutOfMemory},
      {"huge.bmp", HugeRleBitmap(), kErrOutOfMemory},
  };
  for (const auto& c : cases) {
    Write(root_ / c.name, c.bytes);
    EXPECT_EQ(ErrorOf([&] { LoadPicture(root_ / c.name); }), c.error) << c.name;
  }
  EXPECT_EQ(ErrorOf([&] { LoadPicture(root_ / "folder.bmp"); }), kErrInvalidPicture);
  EXPECT_EQ(ErrorOf([&] { LoadPicture(root_ / "missing.bmp"); }), kErrFileNotFound);
  // A missing folder has its own error, apart from a missing file in a folder that exists.
  EXPECT_EQ(ErrorOf([&] { LoadPicture(root_ / "no folder" / "a.bmp"); }), kErrPathNotFound);
  // ErrorOf() gives only the number, so the message is read from the exception itself.
  try {
    LoadPicture(root_ / "text.bmp");
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.text, "ピクチャが不正です。");
  }
}

// Every file cut short is refused, and no damaged byte makes the reader crash
// or report anything but a trappable error.
TEST_F(PictureFile, CutAndDamagedFilesNeverCrash) {
  const QImage image = pictures::ToQImage(Drawing());
  // A fixed seed damages the same bytes in each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  // A linear congruential generator that relies on unsigned wrap-around. The low 8 bits are
  // dropped because they repeat after short periods.
  auto random = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFFF; };
  for (const char* format : {"bmp", "png", "jpeg", "ico"}) {
    const std::string whole = Encoded(image, format);
    const fs::path file = root_ / (std::string("p.") + format);
    // Tries each length below 80, where the headers lie, then every 13th. The full length is left
    // out, since that file is good.
    for (std::size_t n = 0; n < whole.size(); n += n < 80 ? 1 : 13) {
      Write(file, whole.substr(0, n));
      EXPECT_EQ(ErrorOf([&] { LoadPicture(file); }), kErrInvalidPicture) << format << " cut at " << n;
    }
    for (int round = 0; round < 150; ++round) {
      std::string damaged = whole;
      // Between one and four bytes change, depending on the round.
      for (int k = 0; k < 1 + round % 4; ++k) damaged[random() % damaged.size()] = static_cast<char>(random());
      Write(file, damaged);
      const int error = ErrorOf([&] { LoadPicture(file); });
      // Damage may hit only pixel values and leave a readable picture, so 0 is allowed; a damaged
      // size may ask for too much memory.
      EXPECT_TRUE(error == 0 || error == kErrInvalidPicture || error == kErrOutOfMemory) << format << " " << error;
    }
  }
}

TEST_F(PictureFile, EmptyPictures) {
  // An empty name gives an empty picture and no error, unlike a name that is not found.
  EXPECT_TRUE(LoadPicture("").empty());
  EXPECT_EQ(ErrorOf([&] { SavePicture(Picture(), root_ / "x.bmp"); }), kErrInvalidPicture);
  // The refusal must come before the file is created.
  EXPECT_FALSE(fs::exists(root_ / "x.bmp"));
  EXPECT_EQ(ErrorOf([&] { SavePicture(Drawing(), root_ / "no folder" / "x.bmp"); }), kErrPathNotFound);
  EXPECT_TRUE(Picture() == Picture());
  EXPECT_FALSE(Picture() == Picture::blank(1, 1));
  EXPECT_EQ(ErrorOf([] { Picture::blank(0, 5); }), kErrInvalidProperty);
}

}  // namespace
}  // namespace fh
