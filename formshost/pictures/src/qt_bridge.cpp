/*
 * Converts between the library's pictures and fonts and Qt's images, icons and fonts. Pictures
 * cross over by their shared data; fonts start from BaseFont() and then get a size and hinting for
 * the screen or the printer. Font lookups first make sure that a Qt application exists, since Qt's
 * font database needs one.
 */
#include "formshost/pictures/qt_bridge.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPixmap>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "built_in_formats.h"
#include "formshost/font_names.h"
#include "picture_data.h"

namespace fh::pictures {

QImage ToQImage(const Picture& picture) { return picture.data() ? picture.data()->image : QImage(); }

// Prefers the finer image on a dense screen and falls back on the ordinary one when there is none
// or it is null. The result may therefore have more pixels than the picture's own size.
QImage ToQImage(const Picture& picture, qreal devicePixelRatio) {
  if (devicePixelRatio > 1 && picture.data() && picture.data()->finer) {
    const QImage& finer = picture.data()->finer->image();
    if (!finer.isNull()) return finer;
  }
  return ToQImage(picture);
}

Picture FromQImage(const QImage& image) {
  if (image.isNull()) return {};
  // Brings any Qt format down to two, so pictures from different sources hold their pixels alike.
  const auto format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  return Picture(std::make_shared<const Picture::Data>(Picture::Data{image.convertToFormat(format), {}}));
}

QIcon IconFromFile(const QString& file) {
  QFile f(file);
  const QByteArray format = f.open(QIODevice::ReadOnly) ? BuiltInFormatOf(f) : QByteArray();
  if (format.isEmpty()) return QIcon(file);  // an icon of several sizes stays whole
  const QImage image = ReadBuiltIn(f, format);
  if (image.isNull()) return QIcon(file);
  QIcon icon(QPixmap::fromImage(image));
  if (qApp->devicePixelRatio() > 1) {
    const QFileInfo info(file);
    const QImage finer = ReadImageFile(info.path() + '/' + info.completeBaseName() + "@2x." + info.suffix());
    if (!finer.isNull()) icon.addPixmap(QPixmap::fromImage(finer));
  }
  return icon;
}

QString FontFamily(std::string_view name) {
  return QString::fromStdString(DisplayFontFamily(name, [](const std::string& family) {
    EnsureGuiApplication();
    // Read once, at the first lookup, and only after the application exists. Fonts installed later
    // are not seen.
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(QString::fromStdString(family));
  }));
}

namespace {
QFont BaseFont(const TextFont& desc) {
  EnsureGuiApplication();
  QFont f(FontFamily(desc.name));
  f.setBold(desc.bold || desc.name == "System");
  f.setItalic(desc.italic);
  f.setUnderline(desc.underline);
  f.setStrikeOut(desc.strikethru);
  return f;
}
}  // namespace

// The old desktop's "System" font is a bitmap font whose size names its
// character cell, leading included: 13.5 pt is an 18-pixel cell around a
// 16-pixel em (8 pixels a half-width character). Every other font's size is
// its em.
double EmPixels(const TextFont& desc) {
  const double cell = desc.size * 96.0 / 72.0;
  return desc.name == "System" ? cell * 8.0 / 9.0 : cell;
}

QFont ScreenFont(const TextFont& desc) {
  QFont f = BaseFont(desc);
  // Qt takes whole pixel sizes above zero: 10.5 pt is 10.5 * 96 / 72 = 14 pixels, and tiny sizes
  // become 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(EmPixels(desc)))));
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

QFont PrinterFont(const TextFont& desc) {
  QFont f = BaseFont(desc);
  // Qt refuses point sizes of zero or less. Fractions are kept here, unlike on the screen.
  f.setPointSizeF(std::max(1.0, desc.size));
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Keeps an application that already exists, whatever its platform; otherwise makes one on the
// offscreen platform, which needs no display.
void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  // Qt keeps references to argc and argv for as long as the application lives, so these are static
  // too.
  static int argc = 3;
  static char name[] = "formshost", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {name, platform, offscreen, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace fh::pictures
