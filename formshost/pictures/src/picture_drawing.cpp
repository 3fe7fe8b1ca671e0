/*
 * Carries out drawing calls given in scale units on a surface of whole pixels. The drawing methods
 * call touch(), resolve their colours, convert coordinates through toPixelX() and toPixelY(), and
 * hand the result to a primitive such as drawLine() or drawBox(). The conversion rests on shared
 * state: the origin left_ and top_ and the signed units per pixel, which the scale setters keep in
 * step with scaleMode_. Lines, dots, circles and text also move the current position, where
 * lineTo() and print() start; paintPicture() leaves it alone.
 */
#include "formshost/pictures/drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "formshost/runtime_error.h"
#include "formshost/system_colors.h"
#include "picture_data.h"
#include "text_lines.h"

namespace fh {

// Combines the pen colour p with the colour s already on the surface, bit by bit. Red 0x0000FF by
// vbXorPen over white gives 0xFFFF00, and the same pen once more gives white back. An unlisted
// mode acts as vbCopyPen.
Rgb ApplyDrawMode(int mode, Rgb p, Rgb s) {
  Rgb r;
  switch (mode) {
    case vbBlackness:
      r = 0;
      break;
    case vbNotMergePen:
      r = ~(p | s);
      break;
    case vbMaskNotPen:
      r = ~p & s;
      break;
    case vbNotCopyPen:
      r = ~p;
      break;
    case vbMaskPenNot:
      r = p & ~s;
      break;
    case vbInvert:
      r = ~s;
      break;
    case vbXorPen:
      r = p ^ s;
      break;
    case vbNotMaskPen:
      r = ~(p & s);
      break;
    case vbMaskPen:
      r = p & s;
      break;
    case vbNotXorPen:
      r = ~(p ^ s);
      break;
    case vbNop:
      r = s;
      break;
    case vbMergeNotPen:
      r = ~p | s;
      break;
    case vbMergePenNot:
      r = p | ~s;
      break;
    case vbMergePen:
      r = p | s;
      break;
    case vbWhiteness:
      r = 0xFFFFFF;
      break;
    default:
      r = p;
      break;  // vbCopyPen
  }
  // The complements also set the bits above the 24 colour bits, which must not leak into the
  // stored pixel.
  return r & 0xFFFFFF;
}

namespace {

// Twips per unit of a scale mode along x or y.
double TwipsPerUnit(int mode, bool vertical, double twipsPerPixel) {
  // An inch is 1440 twips, so a point is 1440 / 72 = 20. Only characters differ by axis, 120 twips
  // wide and 240 high; vbUser has no size of its own and falls to the default.
  switch (mode) {
    case vbPoints:
      return 20;
    case vbPixels:
      return twipsPerPixel;
    case vbCharacters:
      return vertical ? 240 : 120;
    case vbInches:
      return 1440;
    case vbMillimeters:
      return 1440 / 25.4;
    case vbCentimeters:
      return 1440 / 2.54;
    default:
      return 1;  // twips
  }
}

}  // namespace

DrawingSurface::DrawingSurface(double tppX, double tppY, int w, int h)
    : twipsPerPixelX_(tppX), twipsPerPixelY_(tppY), pixelWidth_(w), pixelHeight_(h) {
  // Needs the twips per pixel stored first, since the units are derived from them.
  resetUnits();
}

// The units per pixel stay as they are, so the scale's extent follows the size: at 2 units a
// pixel, going from 50 to 60 pixels takes scaleWidth() from 100 to 120.
void DrawingSurface::setPixelSize(int w, int h) {
  pixelWidth_ = w;
  pixelHeight_ = h;
}

// Puts the origin back at 0, 0 and derives the units from the mode. At 15 twips a pixel, vbPoints
// gives 15 / 20 = 0.75 units a pixel and vbPixels gives 1.
void DrawingSurface::resetUnits() {
  left_ = top_ = 0;
  unitsPerPixelX_ = twipsPerPixelX_ / TwipsPerUnit(scaleMode_, false, twipsPerPixelX_);
  unitsPerPixelY_ = twipsPerPixelY_ / TwipsPerUnit(scaleMode_, true, twipsPerPixelY_);
}

void DrawingSurface::setScaleMode(int mode) {
  if (!TakesScaleMode(kDrawingScaleModes, mode)) throw RuntimeError(kErrInvalidProperty);
  scaleMode_ = mode;
  // vbUser keeps the origin and units in force; any other mode discards a custom scale.
  if (mode != vbUser) resetUnits();
}

// Shifts the origin only. The units per pixel stay those of the former mode, though the mode now
// reads vbUser.
void DrawingSurface::setScaleLeft(double v) {
  left_ = v;
  scaleMode_ = vbUser;
}
void DrawingSurface::setScaleTop(double v) {
  top_ = v;
  scaleMode_ = vbUser;
}
double DrawingSurface::scaleWidth() const { return pixelWidth_ * unitsPerPixelX_; }
double DrawingSurface::scaleHeight() const { return pixelHeight_ * unitsPerPixelY_; }
// Spreads v units over the pixel width: 600 over 40 pixels is 15 a pixel. Zero is refused because
// toPixelX() divides by the result; a negative v turns the axis round. A surface without width
// counts as one pixel wide.
void DrawingSurface::setScaleWidth(double v) {
  if (v == 0) throw RuntimeError(kErrInvalidProperty);
  unitsPerPixelX_ = v / std::max(pixelWidth_, 1);
  scaleMode_ = vbUser;
}
void DrawingSurface::setScaleHeight(double v) {
  if (v == 0) throw RuntimeError(kErrInvalidProperty);
  unitsPerPixelY_ = v / std::max(pixelHeight_, 1);
  scaleMode_ = vbUser;
}
void DrawingSurface::setScale(double x1, double y1, double x2, double y2) {
  // Both axes are checked before either is set, so a refused call leaves the scale untouched.
  if (x1 == x2 || y1 == y2) throw RuntimeError(kErrInvalidArgument);
  // The differences keep their sign: y from 10 to -10 over 20 pixels is -1 unit a pixel, so y
  // grows upwards and y = 10 is pixel row 0.
  setScaleWidth(x2 - x1);
  setScaleHeight(y2 - y1);
  left_ = x1;
  top_ = y1;
}

// Rounds to the nearest pixel. With left_ at -150 and 15 units a pixel, x = 0 is pixel 10.
// fromPixelX() is the inverse, without rounding.
int DrawingSurface::toPixelX(double x) const { return static_cast<int>(std::lround((x - left_) / unitsPerPixelX_)); }
int DrawingSurface::toPixelY(double y) const { return static_cast<int>(std::lround((y - top_) / unitsPerPixelY_)); }
double DrawingSurface::fromPixelX(double px) const { return left_ + px * unitsPerPixelX_; }
double DrawingSurface::fromPixelY(double py) const { return top_ + py * unitsPerPixelY_; }

void DrawingSurface::setFillStyle(int style) {
  if (style < 0 || style > 7) throw RuntimeError(kErrInvalidProperty);
  fillStyle_ = style;
}
void DrawingSurface::setDrawWidth(int width) {
  if (width < 1 || width > 32767) throw RuntimeError(kErrInvalidProperty);
  drawWidth_ = width;
}
void DrawingSurface::setDrawMode(int mode) {
  // A range check suffices because the mode constants run without gaps from vbBlackness to
  // vbWhiteness.
  if (mode < vbBlackness || mode > vbWhiteness) throw RuntimeError(kErrInvalidProperty);
  drawMode_ = mode;
}

Rgb DrawingSurface::resolve(Rgb c) const { return ResolveColor(c); }
// A call without a colour takes the ForeColor of that moment.
DrawingSurface::Pen DrawingSurface::pen(std::optional<Rgb> color) const {
  return Pen{resolve(color.value_or(foreColor_)), drawWidth_, drawMode_};
}
DrawingSurface::Fill DrawingSurface::fill() const { return Fill{fillStyle_ == vbFSSolid, resolve(fillColor_)}; }

// The widest line decides, not the sum; the pixel width is turned into scale units at the end.
double DrawingSurface::textWidth(std::string_view text) {
  int widest = 0;
  for (auto line : pictures::SplitLines(text)) widest = std::max(widest, measureWidth(line));
  return widest * unitsPerPixelX_;
}

// SplitLines() gives at least one line, so an empty text is still one line high.
double DrawingSurface::textHeight(std::string_view text) {
  return static_cast<double>(pictures::SplitLines(text).size()) * measureHeight() * unitsPerPixelY_;
}

void DrawingSurface::line(double x1, double y1, double x2, double y2, std::optional<Rgb> color, LineKind kind) {
  touch();
  const Pen p = pen(color);
  const int px1 = toPixelX(x1), py1 = toPixelY(y1), px2 = toPixelX(x2), py2 = toPixelY(y2);
  if (kind == LineKind::Line) {
    drawLine(px1, py1, px2, py2, p);
  } else {
    // A filled box takes the pen's colour inside and ignores the fill style; a plain box follows
    // it.
    const Fill f = kind == LineKind::FilledBox ? Fill{true, p.color} : fill();
    // The corners may come in any order. drawBox() takes its right and bottom edges as exclusive,
    // hence the + 1: corners (5, 5) and (9, 8) go in as 5, 5, 10, 9.
    drawBox(std::min(px1, px2), std::min(py1, py2), std::max(px1, px2) + 1, std::max(py1, py2) + 1, p, f);
  }
  // Kept in the caller's units, not the rounded pixels, so a chain of lineTo() calls gathers no
  // rounding error.
  currentX_ = x2;
  currentY_ = y2;
}

void DrawingSurface::lineTo(double x2, double y2, std::optional<Rgb> color, LineKind kind) {
  line(currentX_, currentY_, x2, y2, color, kind);
}

void DrawingSurface::pset(double x, double y, std::optional<Rgb> color) {
  touch();
  drawDot(toPixelX(x), toPixelY(y), pen(color));
  currentX_ = x;
  currentY_ = y;
}

void DrawingSurface::circle(double x, double y, double radius, std::optional<Rgb> color, double aspect) {
  touch();
  if (aspect <= 0) aspect = 1;
  // The radius is measured in x units for both axes, so a circle stays round in pixels even when
  // the two scales differ.
  const double r = std::abs(radius / unitsPerPixelX_);
  // The longer axis keeps the full radius: with r = 10, aspect 0.5 gives 10 by 5 and aspect 2
  // gives 5 by 10.
  const double rx = aspect > 1 ? r / aspect : r, ry = aspect > 1 ? r : r * aspect;
  drawEllipse(toPixelX(x), toPixelY(y), static_cast<int>(std::lround(rx)), static_cast<int>(std::lround(ry)),
              pen(color), fill());
  currentX_ = x;
  currentY_ = y;
}

void DrawingSurface::print(std::string_view text, bool newLine) {
  touch();
  const auto lines = pictures::SplitLines(text);
  const double lineHeight = measureHeight() * unitsPerPixelY_;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double x = currentX_;
    // When breakBefore() returns true the line keeps its column; the row is read again below,
    // after the call.
    if (breakBefore(toPixelY(currentY_), measureHeight())) currentX_ = x;
    std::optional<Rgb> behind;
    if (!fontTransparent_) behind = resolve(backColor_);
    drawText(toPixelX(currentX_), toPixelY(currentY_), lines[i], resolve(foreColor_), behind);
    // Only a last line printed without newLine leaves the position behind its text; the others
    // return to the left edge of the scale, one line down.
    if (i + 1 < lines.size() || newLine) {
      currentX_ = left_;
      currentY_ += lineHeight;
    } else {
      currentX_ += measureWidth(lines[i]) * unitsPerPixelX_;
    }
  }
}

void DrawingSurface::paintPicture(const Picture& picture, double x, double y, std::optional<double> width,
                                  std::optional<double> height) {
  // Comes before touch(), so a refused picture does not count as a change.
  if (picture.empty()) throw RuntimeError(kErrInvalidPicture);
  // A picture's own size is its pixels on the screen, 15 twips each.
  const int w = width ? static_cast<int>(std::lround(*width / unitsPerPixelX_))
                      : static_cast<int>(std::lround(picture.width() * 15.0 / twipsPerPixelX_));
  // Height falls back on the picture's own size independently of width, so giving one of them does
  // not keep the proportions.
  const int h = height ? static_cast<int>(std::lround(*height / unitsPerPixelY_))
                       : static_cast<int>(std::lround(picture.height() * 15.0 / twipsPerPixelY_));
  touch();
  drawPicture(picture, toPixelX(x), toPixelY(y), w, h);
}

}  // namespace fh
