/*
 * Translates between the model's values and Qt's: colours, fonts, cursors, shortcuts, text, caret
 * positions, mouse buttons and modifier keys. Colours go through ToQColor, which swaps classic
 * ones for the desktop palette's when desktop colours are in use, and TextColorOn then keeps text
 * legible on its background. Text positions differ because the model counts code points and CR LF
 * as two, while a widget counts UTF-16 units and a line break as one.
 */
#include "formshost/forms_qt/mapping.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "formshost/forms/application.h"

#include "formshost/font_names.h"
#include "formshost/pictures/qt_bridge.h"
#include "formshost/system_colors.h"

namespace fh::forms_qt {

namespace {

// The desktop palette's colour for a classic one (0xRRGGBB), or none.
std::optional<QColor> DesktopColour(QRgb classic, ColorUse use) {
  const QPalette palette = QGuiApplication::palette();
  // The same value means different things by use: white is a field's background as a face, but the
  // text on a highlight as text.
  if (use == ColorUse::kFace) {
    switch (classic) {
      case 0xC0C0C0:  // window and face grey
        return palette.color(QPalette::Window);
      case 0xE0E0E0:  // the lighter face grey
        return palette.color(QPalette::Button);
      case 0xFFFFFF:  // fields
        return palette.color(QPalette::Base);
      case 0x808080:  // shadows
        return palette.color(QPalette::Mid);
      case 0x000080:  // highlight
        return palette.color(QPalette::Highlight);
      case 0xFFFFE0:  // tips
        return palette.color(QPalette::ToolTipBase);
      default:
        return std::nullopt;
    }
  }
  switch (classic) {
    case 0x000000:
      return palette.color(QPalette::Text);
    case 0xFFFFFF:  // text on the highlight
      return palette.color(QPalette::HighlightedText);
    case 0x808080:  // grey text
      return palette.color(QPalette::Disabled, QPalette::Text);
    default:
      return std::nullopt;
  }
}

}  // namespace

QColor ToQColor(Color color, ColorUse use) {
  color = fh::ResolveColor(color);
  // The model keeps red in the lowest byte. 0x800000 therefore becomes red 0, green 0, blue 0x80,
  // which the lookup below sees as 0x000080, the highlight.
  const QColor classic(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  if (!DesktopColoursInUse()) return classic;
  // The mask drops the alpha byte that rgb() adds, which would keep the cases from matching.
  return DesktopColour(classic.rgb() & 0xFFFFFF, use).value_or(classic);
}

double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  // Runs from 1 for equal colours to 21 for black on white, whichever comes first: (1 + 0.05) / (0
  // + 0.05).
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextColorOn(const QColor& face, Color text) {
  const QColor set = ToQColor(text, ColorUse::kText);
  // With classic colours the text keeps exactly the colour that was set, however faint.
  return DesktopColoursInUse() ? ReadableOn(face, set) : set;
}

QColor ReadableOn(const QColor& face, const QColor& text, double ratio) {
  if (Contrast(face, text) >= ratio) return text;
  std::vector<QColor> choices{Qt::white, Qt::black};
  if (DesktopColoursInUse()) choices.insert(choices.begin(), QGuiApplication::palette().color(QPalette::Text));
  return *std::max_element(choices.begin(), choices.end(), [&](const QColor& a, const QColor& b) {
    // Contrast counts only up to `ratio`, and max_element returns the first of equals. With a
    // ratio of 4.5, a desktop text colour at 7 beats black at 12, since both count as 4.5; if no
    // choice reaches the ratio, the strongest wins.
    return std::min(Contrast(face, a), ratio) < std::min(Contrast(face, b), ratio);
  });
}

QString DisplayFamily(std::string_view name) {
  const QStringList families = QFontDatabase::families();
  return QString::fromStdString(
      fh::DisplayFontFamily(name, [&](const std::string& f) { return families.contains(QString::fromStdString(f)); }));
}

// The pictures library's screen font, so windows measure text as headless runs do.
QFont ToQFont(const Font& font) {
  return pictures::ScreenFont(TextFont{font.name, font.size, font.bold, font.italic, font.underline, font.strikethru});
}

Qt::CursorShape CursorFor(int pointer) {
  switch (pointer) {
    case vbCrosshair:
      return Qt::CrossCursor;
    case vbIbeam:
      return Qt::IBeamCursor;
    case vbSizePointer:
      return Qt::SizeAllCursor;
    case vbSizeNESW:
      return Qt::SizeBDiagCursor;
    case vbSizeNS:
      return Qt::SizeVerCursor;
    case vbSizeNWSE:
      return Qt::SizeFDiagCursor;
    case vbSizeWE:
      return Qt::SizeHorCursor;
    case vbUpArrow:
      return Qt::UpArrowCursor;
    case vbHourglass:
      return Qt::WaitCursor;
    case vbNoDrop:
      return Qt::ForbiddenCursor;
    default:
      return Qt::ArrowCursor;  // default, arrow, icon
  }
}

QKeySequence ShortcutFor(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // Ctrl+BkSp is parsed as Ctrl+Backspace, the name Qt's portable text uses.
  s.replace("BkSp", "Backspace");
  return QKeySequence::fromString(s, QKeySequence::PortableText);
}

namespace {

// Walks the model text code point by code point, telling how many model and
// widget positions each one takes (CR LF of a multi-line box: 2 and 1).
template <class Stop>
void Walk(std::string_view text, bool multiLine, Stop stop) {
  int model = 0, widget = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // Asked at each boundary between characters and once more at the end, so a position past the
    // text ends up at its end.
    if (stop(model, widget)) return;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (multiLine && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      i += 2;
      model += 2;
      widget += 1;
      continue;
    }
    // The lead byte gives the length, so the text has to be valid UTF-8.
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    i += static_cast<std::size_t>(len);
    model += 1;
    // A four-byte character is a surrogate pair in a QString. For "a", CR LF, such a character and
    // "b", the boundaries are 0/0, 1/1, 3/2, 4/4 and 5/5 in model and widget.
    widget += len == 4 ? 2 : 1;
  }
  stop(model, widget);
}

}  // namespace

QString ToWidgetText(std::string_view text, bool multiLine) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (multiLine) s.replace("\r\n", "\n");
  return s;
}

std::string FromWidgetText(const QString& text, bool multiLine) {
  QString s = text;
  if (multiLine) {
    s.replace(QChar::ParagraphSeparator, '\n');
    // Existing CR LF pairs are reduced first; otherwise the next step would turn them into CR CR
    // LF.
    s.replace("\r\n", "\n");
    s.replace("\n", "\r\n");
  }
  return s.toStdString();
}

// Gives the first boundary at or after `position`: between the CR and LF of "a", CR LF, model
// position 2 becomes widget position 2, the start of the next line.
int ToWidgetPosition(std::string_view text, int position, bool multiLine) {
  int out = 0;
  Walk(text, multiLine, [&](int model, int widget) {
    out = widget;
    return model >= position;
  });
  return out;
}

// A position inside a surrogate pair likewise moves on to the end of that character.
int ToModelPosition(std::string_view text, int position, bool multiLine) {
  int out = 0;
  Walk(text, multiLine, [&](int model, int widget) {
    out = model;
    return widget >= position;
  });
  return out;
}

int ButtonsOf(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? vbLeftButton : 0) | (buttons & Qt::RightButton ? vbRightButton : 0) |
         (buttons & Qt::MiddleButton ? vbMiddleButton : 0);
}

// The Meta key has no bit here and is dropped.
int ShiftOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? vbShiftMask : 0) | (modifiers & Qt::ControlModifier ? vbCtrlMask : 0) |
         (modifiers & Qt::AltModifier ? vbAltMask : 0);
}

}  // namespace fh::forms_qt
