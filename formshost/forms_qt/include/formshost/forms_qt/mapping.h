// How the model's units, colours, fonts, pointers, shortcuts and text
// positions map onto Qt.
#pragma once

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QString>
#include <Qt>
#include <string>
#include <string_view>

#include "formshost/forms/control.h"
#include "formshost/units.h"

namespace fh::forms_qt {

// Twips and pixels by the one rule of formshost/units.h (nearest pixel).
using fh::kTwipsPerPixel;
using fh::PixelsToTwips;
using fh::TwipsToPixels;

// What a colour paints: a face (backgrounds, fills) or text and lines.
enum class ColorUse { kFace, kText };
// 0x00BBGGRR; bit 31 set: the system colour whose index is in the low bits.
// With desktop colours in use (fh::UseDesktopColours) the classic colours
// become the application palette's: greys of faces and windows its Window and
// Button, white fields its Base, black text its Text, the highlight its
// Highlight; other colours stay as set.
QColor ToQColor(Color color, ColorUse use = ColorUse::kFace);
// The contrast ratio of two colours by their relative luminance (1 to 21).
double Contrast(const QColor& a, const QColor& b);
// `text` where it reads on `face` (at least `ratio`); else, with desktop
// colours, the palette's text colour or white or black, whichever reads best.
QColor ReadableOn(const QColor& face, const QColor& text, double ratio = 4.5);
// A text colour on `face`: as set, or with desktop colours made readable on it.
QColor TextColorOn(const QColor& face, Color text);

// The family shown for a font name: "ＭＳ 明朝" as IPAMincho, "ＭＳ ゴシック",
// "System" and unknown or empty names as IPAGothic; other installed names as written.
QString DisplayFamily(std::string_view name);
// The Qt font of a model font; sizes in points at 96 pixels an inch, so a
// layout in twips keeps its proportions. "System" is bold.
QFont ToQFont(const Font& font);

// MousePointer 1..12 as a Qt cursor; 0 (default) gives the arrow.
Qt::CursorShape CursorFor(int pointer);

// Menu shortcut texts ("Ctrl+X", "Shift+F3", "Del", "Alt+BkSp") as key sequences.
QKeySequence ShortcutFor(std::string_view text);

// Text boxes: the model keeps UTF-8 and, in multi-line boxes, CR LF; the widget
// has UTF-16 and "\n". Positions count characters (code points) in the model.
QString ToWidgetText(std::string_view text, bool multiLine);
std::string FromWidgetText(const QString& text, bool multiLine);
int ToWidgetPosition(std::string_view text, int position, bool multiLine);
int ToModelPosition(std::string_view text, int position, bool multiLine);

// Mouse buttons and shift state as the model's events count them.
int ButtonsOf(Qt::MouseButtons buttons);
int ShiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace fh::forms_qt
