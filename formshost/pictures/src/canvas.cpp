/*
 * Draws lines, boxes, dots, ellipses, text and pictures into the image of one raster DC. Shapes
 * pass through Impl::drawWithMode, which draws directly for the copy pen and otherwise combines
 * the shape with what is already there. Text and pictures are painted on the image by QPainter, so
 * the pen mode has no effect on them. cls rebuilds the background from the stored back colour and
 * picture_, so both must be set before it is called.
 */
#include "formshost/pictures/canvas.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "font_cache.h"
#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/pictures/qt_bridge.h"
#include "formshost/runtime_error.h"
#include "formshost/system_colors.h"
#include "picture_data.h"

namespace fh {

namespace {

// Red is in the low byte: 0x0000FF gives QColor(255, 0, 0). QRgb has red above blue, so values
// must pass through these helpers and cannot simply be cast.
QColor ToColor(Rgb c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
Rgb OfPixel(QRgb p) { return static_cast<Rgb>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16); }
QRgb ToPixel(Rgb c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The raster DC takes 16-bit coordinates; far-off points are held inside that range.
constexpr int kFar = 30000;
// Without the clamp a cast of 40000 would wrap to -25536 and land on the opposite side; here it
// becomes 30000.
std::int16_t S(long v) { return static_cast<std::int16_t>(std::clamp<long>(v, -kFar, kFar)); }

// A line clipped to the 16-bit range (Liang-Barsky), so a line to a far point
// keeps its slope. False when nothing of it is left.
bool ClipLine(double& x1, double& y1, double& x2, double& y2) {
  // t0 and t1 bound the part kept, as fractions of the line. From (0, 0) to (60000, 30000) the
  // right edge gives t1 = 30000 / 60000 = 0.5, so the end becomes (30000, 15000). Clamping each
  // coordinate alone would give (30000, 30000), a different slope.
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[] = {-dx, dx, -dy, dy}, q[] = {x1 + kFar, kFar - x1, y1 + kFar, kFar - y1};
  for (int i = 0; i < 4; ++i) {
    // The line runs parallel to this edge: it is either wholly outside or not limited by it, and
    // dividing by p would fail.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the line enters across this edge, so the start moves up; a positive one
    // means it leaves, so the end moves down.
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // The new start waits in ax and ay because the end is still computed from the old x1 and y1.
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  return true;
}

Rgb Resolved(Rgb c) { return ResolveColor(c); }

DcState StateOf(Rgb pen, int width, bool filled, Rgb fill) {
  DcState st;
  st.penInfo = PenInfo{PS_SOLID, width, pen};
  // The first BrushInfo member is true for no fill, hence the negation.
  st.brushInfo = BrushInfo{!filled, fill};
  return st;
}

// The outline of an ellipse as a closed chain of neighbouring pixels.
std::vector<POINT> EllipsePoints(int cx, int cy, int rx, int ry) {
  std::vector<POINT> pts;
  // A step moves either coordinate by at most 2π / 8, about 0.79 of a pixel, so rounded points
  // never skip one. The minimum of 16 serves tiny radii.
  const int steps = std::max(16, 8 * (rx + ry));
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * M_PI * i / steps;
    const POINT p{S(cx + std::lround(rx * std::cos(t))), S(cy + std::lround(ry * std::sin(t)))};
    if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
  }
  while (pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) pts.pop_back();
  return pts;
}

}  // namespace

struct Canvas::Impl {
  control_host_qt::RasterDc dc;
  Impl(int w, int h, Rgb back) : dc(QSize(w, h), back) {}

  // Draws with `draw(dc, dx, dy)` (dx, dy: the offset to add to coordinates).
  // With a DrawMode other than copy pen the shape is drawn twice into scratch
  // pictures, on black and on white, over the area `box` it can touch: a pixel
  // that stays black on the first and white on the second is untouched, any
  // other took the shape's colour, which the mode then combines with the picture.
  template <class Draw>
  void drawWithMode(QRect box, int mode, Draw draw) {
    if (mode == vbCopyPen) {
      draw(dc, 0, 0);
      return;
    }
    QImage& image = dc.image();
    // Clipping to the image keeps the scratch pictures small and the row pointers below inside the
    // image.
    box = box.intersected(image.rect());
    if (box.isEmpty()) return;
    control_host_qt::RasterDc onBlack(box.size(), 0x000000), onWhite(box.size(), 0xFFFFFF);
    draw(onBlack, -box.left(), -box.top());
    draw(onWhite, -box.left(), -box.top());
    for (int y = 0; y < box.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(onBlack.image().constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(onWhite.image().constScanLine(y));
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(box.top() + y)) + box.left();
      for (int x = 0; x < box.width(); ++x) {
        const Rgb pa = OfPixel(a[x]), pb = OfPixel(b[x]);
        if (pa == 0x000000 && pb == 0xFFFFFF) continue;
        // A red shape pixel is red in both scratch pictures and pa is taken. A black one is black
        // in both, so pb supplies the same black. row[x] still holds the old picture pixel when
        // the mode reads it.
        row[x] = ToPixel(ApplyDrawMode(mode, pa == 0x000000 ? pb : pa, OfPixel(row[x])));
      }
    }
  }
};

Canvas::Canvas(int width, int height, Rgb backColor)
    : DrawingSurface(15, 15, std::max(width, 1), std::max(height, 1)),
      impl_(std::make_unique<Impl>(std::max(width, 1), std::max(height, 1), Resolved(backColor))) {
  if (static_cast<std::int64_t>(width) * height > kMaxPicturePixels) throw RuntimeError(kErrOutOfMemory);
  // Must come before cls, which fills with this value.
  setBackColorValue(backColor);
  cls();
}

Canvas::~Canvas() = default;

void Canvas::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Checked before anything changes, so a refused size leaves the canvas as it was. The product is
  // 64-bit because two large ints would overflow.
  if (static_cast<std::int64_t>(width) * height > kMaxPicturePixels) throw RuntimeError(kErrOutOfMemory);
  impl_->dc.resize(QSize(width, height), Resolved(backColorValue()));
  setPixelSize(width, height);
  touch();
}

void Canvas::setBackColor(Rgb c) {
  setBackColorValue(c);
  cls();
}

// Everything drawn so far is erased, as with setBackColor; an empty picture leaves just the back
// colour.
void Canvas::setPicture(const Picture& picture) {
  picture_ = picture;
  cls();
}

Picture Canvas::image() const { return pictures::FromQImage(impl_->dc.image()); }

void Canvas::cls() {
  touch();
  // The fill comes first, so the back colour shows through transparent parts of the picture and
  // beyond its edges. The picture is drawn at its own size from the top left corner.
  impl_->dc.image().fill(ToColor(Resolved(backColorValue())));
  if (!picture_.empty()) {
    QPainter painter(&impl_->dc.image());
    painter.drawImage(0, 0, picture_.data()->image);
  }
  setCurrentX(scaleLeft());
  setCurrentY(scaleTop());
}

std::int32_t Canvas::point(double x, double y) const {
  const int px = toPixelX(x), py = toPixelY(y);
  const QImage& image = impl_->dc.image();
  // Outside the image the result is -1, which no colour can equal, since OfPixel leaves the high
  // byte zero.
  if (!image.rect().contains(px, py)) return -1;
  return static_cast<std::int32_t>(OfPixel(image.pixel(px, py)));
}

void Canvas::drawLine(int x1, int y1, int x2, int y2, const Pen& pen) {
  const int w = pen.width;
  // Widened by the pen width so that a thick stroke stays inside the scratch pictures. A 3-pixel
  // line from (10, 10) to (50, 10) gets x from 7 to 53 and y from 7 to 13.
  const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
                        .adjusted(-w, -w, w, w);
  impl_->drawWithMode(box, pen.mode, [&](control_host_qt::RasterDc& dc, int dx, int dy) {
    // The offset is added before clipping, because the 16-bit limit applies to the coordinates of
    // the DC drawn on.
    double ax = x1 + dx, ay = y1 + dy, bx = x2 + dx, by = y2 + dy;
    const bool far = !ClipLine(ax, ay, bx, by);
    if (far) return;
    const POINT pts[] = {{S(std::lround(ax)), S(std::lround(ay))}, {S(std::lround(bx)), S(std::lround(by))}};
    dc.polyline(StateOf(pen.color, w, false, 0), pts);
  });
}

void Canvas::drawBox(int left, int top, int right, int bottom, const Pen& pen, const Fill& fill) {
  // right and bottom lie one past the last pixel, while a QRect made of two points includes both,
  // hence the -1.
  impl_->drawWithMode(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), pen.mode,
                      [&](control_host_qt::RasterDc& dc, int dx, int dy) {
                        const RECT rc{S(left + dx), S(top + dy), S(right + dx), S(bottom + dy)};
                        dc.rectangle(StateOf(pen.color, pen.width, fill.filled, fill.color), rc);
                      });
}

void Canvas::drawDot(int x, int y, const Pen& pen) {
  // A dot is a filled square in the pen's colour. Width 3 covers x - 1 to x + 1; width 2 covers x
  // - 1 and x.
  const int w = pen.width, half = w <= 1 ? 0 : w / 2;
  impl_->drawWithMode(QRect(x - half, y - half, w, w), pen.mode, [&](control_host_qt::RasterDc& dc, int dx, int dy) {
    const RECT rc{S(x - half + dx), S(y - half + dy), S(x - half + w + dx), S(y - half + w + dy)};
    dc.fillRect(DcState{}, rc, BrushInfo{false, pen.color});
  });
}

void Canvas::drawEllipse(int cx, int cy, int rx, int ry, const Pen& pen, const Fill& fill) {
  // With both radii zero the outline would shrink to a single point, so a dot of the pen's width
  // stands for it.
  if (rx == 0 && ry == 0) {
    drawDot(cx, cy, pen);
    return;
  }
  const int w = pen.width;
  // The size is the centre pixel plus radius and pen width on both sides: cx 10, rx 4 and width 1
  // cover 5 to 15.
  impl_->drawWithMode(QRect(cx - rx - w, cy - ry - w, 2 * (rx + w) + 1, 2 * (ry + w) + 1), pen.mode,
                      [&](control_host_qt::RasterDc& dc, int dx, int dy) {
                        const auto pts = EllipsePoints(cx + dx, cy + dy, rx, ry);
                        dc.polygon(StateOf(pen.color, w, fill.filled, fill.color), pts);
                      });
}

void Canvas::drawText(int x, int y, std::string_view line, Rgb color, std::optional<Rgb> background) {
  if (line.empty()) return;
  const auto& entry = pictures::CachedScreenFont(font());
  const QString s = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  QPainter painter(&impl_->dc.image());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  // Painted before the text so the letters stay on top, over the same advance and height that
  // measureWidth and measureHeight report.
  if (background)
    painter.fillRect(QRect(x, y, entry.metrics.horizontalAdvance(s), entry.metrics.height()), ToColor(*background));
  painter.setFont(entry.font);
  painter.setPen(ToColor(color));
  // y is the top of the line, but QPainter places text by its baseline, so the ascent is added.
  painter.drawText(QPoint(x, y + entry.metrics.ascent()), s);
}

// Stretches the picture to the given size. It must not be empty, as its data is used without a
// test.
void Canvas::drawPicture(const Picture& picture, int x, int y, int width, int height) {
  QPainter painter(&impl_->dc.image());
  painter.drawImage(QRect(x, y, width, height), picture.data()->image);
}

int Canvas::measureWidth(std::string_view line) {
  return pictures::CachedScreenFont(font()).metrics.horizontalAdvance(
      QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

int Canvas::measureHeight() { return pictures::CachedScreenFont(font()).metrics.height(); }

}  // namespace fh
