// For Qt code only (front ends, the pictures library): pictures as QImages and
// fonts as QFonts (families through the base library's one font map).
#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>
#include <string_view>

#include "formshost/pictures/picture.h"
#include "formshost/pictures/text_font.h"

namespace fh::pictures {

// The image of a picture (a null image when it is empty).
QImage ToQImage(const Picture& picture);
// The image to show on a screen of `devicePixelRatio` device pixels a pixel:
// the picture's finer source (its device pixel ratio set) when it has one and
// the screen is finer than its pixels, else its image. Lay it out by its
// deviceIndependentSize().
QImage ToQImage(const Picture& picture, qreal devicePixelRatio);
// A picture of an image (converted to 32-bit RGB, or ARGB when it has alpha).
Picture FromQImage(const QImage& image);

// The icon of a picture file as QIcon(file) reads it (with "NAME@2x.EXT" on a
// finer screen), a PNG or bitmap without asking the image plug-ins.
QIcon IconFromFile(const QString& file);

// The family shown for a font name: fh::DisplayFontFamily over the families
// installed ("ＭＳ 明朝" as IPAMincho, uninstalled names as IPAGothic, ...).
QString FontFamily(std::string_view name);
// The screen font (starting the offscreen application when there is none): points at 96 pixels an inch (9 pt is 12
// pixels), "System" bold, no antialiasing, full hinting, so headless and real windows measure alike.
QFont ScreenFont(const TextFont& font);
// The printer font: the same family and effects, sized in points.
QFont PrinterFont(const TextFont& font);

// Makes sure a QGuiApplication exists (fonts and text need one): when the
// program has none, starts one on the offscreen platform.
void EnsureGuiApplication();

}  // namespace fh::pictures
