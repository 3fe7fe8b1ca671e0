#include "formshost/control_host_qt/raster_dc.h"

#include "formshost/font_names.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>

namespace fh::control_host_qt {

QFont FontFor(const LOGFONT& lf) {
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  static const QStringList installed = QFontDatabase::families();
  QFont f(QString::fromStdString(DisplayFontFamily(
      face, [](const std::string& name) { return installed.contains(QString::fromStdString(name)); })));
  int h = lf.lfHeight;
  f.setPixelSize(h == 0 ? 14 : (h < 0 ? -h : std::max(1, h * 7 / 8)));
  f.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap));
  return f;
}

namespace {

// The RGB32 pixel of a colour.
uint32_t RgbOf(COLORREF c) { return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }

// n pixels of one colour. Long runs copy what is written already, in
// doubling blocks, as memcpy moves many pixels per store.
void FillRun(uint32_t* p, qsizetype n, uint32_t c) {
  constexpr qsizetype kSeed = 16;
  if (n <= kSeed * 2) {
    std::fill_n(p, n, c);
    return;
  }
  std::fill_n(p, kSeed, c);
  for (qsizetype done = kSeed; done < n; done *= 2)
    std::memcpy(p + done, p, size_t(std::min(done, n - done)) * sizeof *p);
}

COLORREF ColorrefOf(uint32_t rgb) { return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16); }

}  // namespace

struct RasterDc::Marks {
  std::vector<uint8_t> seen;  // by pixel offset
  std::vector<qsizetype> at;  // the offsets marked, in order

  void begin(qsizetype size) {
    if (qsizetype(seen.size()) < size) seen.assign(size_t(size), 0);
    at.clear();
  }
  void mark(qsizetype i) {
    if (!seen[size_t(i)]) {
      seen[size_t(i)] = 1;
      at.push_back(i);
    }
  }
  // Combines every marked pixel with `color` in mix mode `rop2` and clears the marks.
  void apply(uint32_t* bits, int rop2, COLORREF color) {
    for (qsizetype i : at) {
      bits[i] = RgbOf(MixPen(rop2, color, ColorrefOf(bits[i])));
      seen[size_t(i)] = 0;
    }
    at.clear();
  }
};

namespace {

// The image's pixels, fetched once per drawing call so that the image
// detaches at most once, not once per row. With marks, pixels are marked
// instead of written (mix modes other than R2_COPYPEN).
struct Pixels {
  uint32_t* bits;
  qsizetype stride;  // in pixels
  int w, h;
  RasterDc::Marks* marks = nullptr;

  explicit Pixels(QImage& image)
      : bits(reinterpret_cast<uint32_t*>(image.bits())),
        stride(image.bytesPerLine() / 4),
        w(image.width()),
        h(image.height()) {}

  // Right and bottom excluded, clipped to the image.
  void fill(int l, int t, int r, int b, uint32_t c) const {
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, w);
    b = std::min(b, h);
    if (l >= r || t >= b) return;
    if (marks) {
      for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) marks->mark(y * stride + x);
      return;
    }
    uint32_t* first = bits + t * stride + l;
    FillRun(first, r - l, c);
    for (int y = t + 1; y < b; ++y) std::memcpy(first + (y - t) * stride, first, size_t(r - l) * sizeof *first);
  }

  void dot(int x, int y, uint32_t c) const {
    if (unsigned(x) >= unsigned(w) || unsigned(y) >= unsigned(h)) return;
    if (marks)
      marks->mark(y * stride + x);
    else
      bits[y * stride + x] = c;
  }

  // A pen of width w draws a w-by-w square per point, its centre at
  // (x, y) rounded up and left; the end point is left out.
  void line(POINT a, POINT b, const PenInfo& pen) const {
    if (pen.null() || (a.x == b.x && a.y == b.y)) return;
    const uint32_t c = RgbOf(pen.color);
    const int pw = std::max(pen.width, 1), half = pen.width <= 1 ? 0 : pen.width / 2;
    if (a.y == b.y || a.x == b.x) {
      // One span of squares from a up to the point before b.
      int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
      int y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
      if (b.x > a.x)
        --x1;
      else if (b.x < a.x)
        ++x0;
      if (b.y > a.y)
        --y1;
      else if (b.y < a.y)
        ++y0;
      fill(x0 - half, y0 - half, x1 - half + pw, y1 - half + pw, c);
      return;
    }
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    while (x != b.x || y != b.y) {
      if (pw == 1)
        dot(x, y, c);
      else
        fill(x - half, y - half, x - half + pw, y - half + pw, c);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
};

}  // namespace

RasterDc::RasterDc(QSize size, COLORREF fill) : image_(size, QImage::Format_RGB32) { image_.fill(ColorOf(fill)); }

RasterDc::~RasterDc() = default;

namespace {

// `image` enlarged `scale` times, pixel by pixel.
QImage Enlarged(const QImage& image, int scale) {
  return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A drawing's bounding box, `margin` pixels wider on each side.
QRect BoundsOf(std::span<const POINT> pts, int margin) {
  if (pts.empty()) return {};
  int l = pts[0].x, r = pts[0].x, t = pts[0].y, b = pts[0].y;
  for (const POINT& p : pts) {
    l = std::min<int>(l, p.x);
    r = std::max<int>(r, p.x);
    t = std::min<int>(t, p.y);
    b = std::max<int>(b, p.y);
  }
  return QRect(QPoint(l, t), QPoint(r, b)).adjusted(-margin, -margin, margin, margin);
}

QRect BoundsOf(const RECT& rc) {
  return QRect(QPoint(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom)),
               QPoint(std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)));
}

}  // namespace

class RasterDc::Tracked {
 public:
  Tracked(RasterDc& dc, const QRect& area) : dc_(dc) {
    if (dc_.scale_ <= 1) return;
    area_ = area.intersected(dc_.image_.rect());
    before_ = dc_.image_.copy(area_);
  }
  ~Tracked() {
    if (dc_.scale_ <= 1 || area_.isEmpty()) return;
    const int s = dc_.scale_;
    for (int y = 0; y < area_.height(); ++y) {
      const auto* was = reinterpret_cast<const uint32_t*>(before_.constScanLine(y));
      const auto* now = reinterpret_cast<const uint32_t*>(dc_.image_.constScanLine(area_.top() + y)) + area_.left();
      for (int x = 0; x < area_.width(); ++x) {
        if (was[x] == now[x]) continue;
        for (int dy = 0; dy < s; ++dy) {
          auto* row = reinterpret_cast<uint32_t*>(dc_.device_.scanLine((area_.top() + y) * s + dy));
          std::fill_n(row + (area_.left() + x) * s, s, now[x]);
        }
      }
    }
  }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

 private:
  RasterDc& dc_;
  QRect area_;
  QImage before_;
};

void RasterDc::setDeviceScale(int scale) {
  scale_ = std::max(1, scale);
  device_ = scale_ > 1 ? Enlarged(image_, scale_) : QImage();
}

void RasterDc::resize(QSize size, COLORREF fill) {
  if (size == image_.size()) return;
  QImage next(size, QImage::Format_RGB32);
  next.fill(ColorOf(fill));
  QPainter p(&next);
  p.drawImage(0, 0, image_);
  p.end();
  image_ = next;
  if (scale_ > 1) {
    QImage finer = Enlarged(image_, scale_);
    QPainter q(&finer);
    q.drawImage(0, 0, device_);  // the old finer picture where it overlaps keeps its sharp text
    q.end();
    device_ = finer;
  }
}

COLORREF RasterDc::pixel(int x, int y) const {
  if (!image_.rect().contains(x, y)) return 0xFFFFFFFF;
  QRgb c = image_.pixel(x, y);
  return static_cast<COLORREF>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

namespace {

// Pixels for one primitive in the DC's mix mode: direct for R2_COPYPEN,
// else marking into `marks`, which `blend` then combines with the picture.
Pixels PixelsFor(QImage& image, const DcState& st, std::unique_ptr<RasterDc::Marks>& marks) {
  Pixels px(image);
  if (st.rop2 != R2_COPYPEN) {
    if (!marks) marks = std::make_unique<RasterDc::Marks>();
    marks->begin(px.stride * px.h);
    px.marks = marks.get();
  }
  return px;
}

void Blend(const Pixels& px, const DcState& st, COLORREF color) {
  if (px.marks) px.marks->apply(px.bits, st.rop2, color);
}

}  // namespace

void RasterDc::polyline(const DcState& st, std::span<const POINT> pts) {
  if (pts.size() < 2 || st.penInfo.null() || st.rop2 == R2_NOP) return;
  const Tracked tracked(*this, BoundsOf(pts, std::max(st.penInfo.width, 1)));
  const Pixels px = PixelsFor(image_, st, marks_);
  for (size_t i = 1; i < pts.size(); ++i) px.line(pts[i - 1], pts[i], st.penInfo);
  Blend(px, st, st.penInfo.color);
}

void RasterDc::polygon(const DcState& st, std::span<const POINT> pts) {
  if (pts.size() < 2 || st.rop2 == R2_NOP) return;
  const Tracked tracked(*this, BoundsOf(pts, std::max(st.penInfo.width, 1)));
  const Pixels px = PixelsFor(image_, st, marks_);
  if (!st.brushInfo.isNull) {
    // Pixel centres lie on the integer coordinates, as the pen's lines
    // do, so the fill meets the outline without holes or leaks. Odd-even
    // crossings: a pixel is inside when xs[i] <= x < xs[i + 1].
    int top = pts[0].y, bottom = pts[0].y;
    for (auto p : pts) {
      top = std::min<int>(top, p.y);
      bottom = std::max<int>(bottom, p.y);
    }
    const uint32_t c = RgbOf(st.brushInfo.color);
    // An edge from p to q crosses row y when (p.y <= y) != (q.y <= y),
    // that is for rows min(p.y, q.y) <= y < max(p.y, q.y); flat edges
    // never do.
    edges_.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const POINT p = pts[i], q = pts[i + 1 < pts.size() ? i + 1 : 0];
      if (p.y != q.y) edges_.push_back(Edge{p, q, std::min<int>(p.y, q.y), std::max<int>(p.y, q.y)});
    }
    std::vector<double>& xs = crossings_;
    for (int y = std::max(top, 0); y < std::min(bottom, px.h); ++y) {
      const double cy = y;
      xs.clear();
      for (const Edge& e : edges_)
        if (e.top <= y && y < e.bottom) xs.push_back(e.p.x + (cy - e.p.y) * (e.q.x - e.p.x) / double(e.q.y - e.p.y));
      std::sort(xs.begin(), xs.end());
      uint32_t* row = px.bits + y * px.stride;
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        // x < xs[i + 1] holds exactly for x < ceil(xs[i + 1]).
        const int from = std::max(0, int(std::ceil(xs[i])));
        const int to = std::min(px.w, int(std::ceil(xs[i + 1])));
        if (from >= to) continue;
        if (px.marks)
          px.fill(from, y, to, y + 1, c);
        else
          FillRun(row + from, to - from, c);
      }
    }
    Blend(px, st, st.brushInfo.color);
  }
  for (size_t i = 0; i < pts.size(); ++i) px.line(pts[i], pts[(i + 1) % pts.size()], st.penInfo);
  Blend(px, st, st.penInfo.color);
}

void RasterDc::rectangle(const DcState& st, const RECT& rc) {
  int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
  int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  if (st.rop2 == R2_NOP) return;
  const Tracked tracked(*this, BoundsOf(rc));
  const Pixels px = PixelsFor(image_, st, marks_);
  if (st.penInfo.null()) {
    // Without a pen the filled area is one pixel narrower and lower.
    if (!st.brushInfo.isNull) px.fill(l, t, r - 1, b - 1, RgbOf(st.brushInfo.color));
    Blend(px, st, st.brushInfo.color);
    return;
  }
  int w = std::max(st.penInfo.width, 1);
  if (!st.brushInfo.isNull) px.fill(l + w, t + w, r - w, b - w, RgbOf(st.brushInfo.color));
  Blend(px, st, st.brushInfo.color);
  const uint32_t c = RgbOf(st.penInfo.color);
  px.fill(l, t, r, std::min(b, t + w), c);
  px.fill(l, std::max(t, b - w), r, b, c);
  px.fill(l, t, std::min(r, l + w), b, c);
  px.fill(std::max(l, r - w), t, r, b, c);
  Blend(px, st, st.penInfo.color);
}

void RasterDc::readPixels(int x, int y, int w, int h, COLORREF* out) const {
  for (int r = 0; r < h; ++r) {
    const auto* row = reinterpret_cast<const uint32_t*>(image_.constScanLine(y + r)) + x;
    for (int i = 0; i < w; ++i) *out++ = ColorrefOf(row[i]);
  }
}

void RasterDc::writePixels(int x, int y, int w, int h, const COLORREF* in) {
  const Tracked tracked(*this, QRect(x, y, w, h));
  for (int r = 0; r < h; ++r) {
    auto* row = reinterpret_cast<uint32_t*>(image_.scanLine(y + r)) + x;
    for (int i = 0; i < w; ++i) row[i] = RgbOf(*in++);
  }
}

std::shared_ptr<RasterDc> GrabScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return nullptr;
  // In device pixels at every scale; drawing on it counts in those pixels too.
  QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  if (shot.isNull()) return nullptr;
  shot.setDevicePixelRatio(1);
  auto picture = std::make_shared<RasterDc>(shot.size());
  picture->image() = shot;
  return picture;
}

void UseScreenGrab() {
  SetDisplayGrabber([]() -> std::shared_ptr<DcBackend> { return GrabScreen(); });
}

namespace {
// Bitmaps of the host draw like any raster DC once this library is loaded.
[[maybe_unused]] const bool kRasterBitmaps = [] {
  SetBitmapFactory([](int w, int h) { return std::make_shared<RasterDc>(QSize(w, h), 0x000000); });
  return true;
}();
}  // namespace

void RasterDc::fillRect(const DcState&, const RECT& rc, const BrushInfo& brush) {
  if (brush.isNull) return;
  const Tracked tracked(*this, BoundsOf(rc));
  Pixels(image_).fill(rc.left, rc.top, rc.right, rc.bottom, RgbOf(brush.color));
}

// Fonts and text widths met so far: building a QFont and its metrics and
// shaping a run are the dear parts of text, and a control paints the same
// few fonts and captions again and again.
struct RasterDc::Fonts {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Entry {
    LOGFONT key;
    QFont font;
    QFontMetrics metrics;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> widths;
  };
  static constexpr size_t kFonts = 16;
  static constexpr size_t kWidths = 1024;
  std::vector<std::unique_ptr<Entry>> entries;
  size_t next = 0;  // the entry to replace when all are taken

  // The fields fontFor reads, the rest zero.
  static LOGFONT keyOf(const LOGFONT& lf) {
    LOGFONT k{};
    k.lfHeight = lf.lfHeight;
    k.lfWeight = lf.lfWeight >= 600 ? 700 : 400;
    k.lfItalic = lf.lfItalic != 0;
    k.lfUnderline = lf.lfUnderline != 0;
    k.lfStrikeOut = lf.lfStrikeOut != 0;
    std::memcpy(k.lfFaceName, lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    return k;
  }

  Entry& entry(const LOGFONT& lf) {
    const LOGFONT k = keyOf(lf);
    for (auto& e : entries)
      if (std::memcmp(&e->key, &k, sizeof k) == 0) return *e;
    QFont f = FontFor(lf);
    auto e = std::make_unique<Entry>(Entry{k, f, QFontMetrics(f), {}});
    if (entries.size() < kFonts) {
      entries.push_back(std::move(e));
      return *entries.back();
    }
    entries[next] = std::move(e);
    Entry& taken = *entries[next];
    next = (next + 1) % kFonts;
    return taken;
  }

  static int width(Entry& e, std::string_view text, const QString& s) {
    if (auto it = e.widths.find(text); it != e.widths.end()) return it->second;
    if (e.widths.size() >= kWidths) e.widths.clear();
    const int w = e.metrics.horizontalAdvance(s);
    e.widths.emplace(std::string(text), w);
    return w;
  }
};

TextSize RasterDc::textExtent(const LOGFONT& font, std::string_view text) {
  if (!fonts_) fonts_ = std::make_unique<Fonts>();
  Fonts::Entry& e = fonts_->entry(font);
  int w = 0;
  if (auto it = e.widths.find(text); it != e.widths.end())
    w = it->second;
  else
    w = Fonts::width(e, text, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  return TextSize{w, e.metrics.height(), e.metrics.ascent()};
}

void RasterDc::textOut(const DcState& st, int x, int y, std::string_view text, const RECT* clip) {
  if (text.empty()) return;
  if (!fonts_) fonts_ = std::make_unique<Fonts>();
  Fonts::Entry& e = fonts_->entry(st.fontInfo);
  const QFontMetrics& fm = e.metrics;
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  int w = Fonts::width(e, text, s);
  UINT a = st.textAlign;
  int dx = (a & TA_CENTER) == TA_CENTER ? -w / 2 : ((a & TA_RIGHT) ? -w : 0);
  int baseline = (a & TA_BASELINE) == TA_BASELINE ? 0 : ((a & TA_BOTTOM) ? -fm.descent() : fm.ascent());
  // The text in pixels, and again in the finer picture at its own size.
  auto draw = [&](QImage& target, int scale) {
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.scale(scale, scale);
    if (clip) p.setClipRect(QRect(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1)));
    p.translate(x, y);
    if (st.fontInfo.lfEscapement != 0) p.rotate(-st.fontInfo.lfEscapement / 10.0);  // counter-clockwise on the screen
    if (st.bkMode == OPAQUE) p.fillRect(QRect(dx, baseline - fm.ascent(), w, fm.height()), ColorOf(st.bkColor));
    p.setFont(e.font);
    p.setPen(ColorOf(st.textColor));
    p.drawText(QPoint(dx, baseline), s);
  };
  draw(image_, 1);
  if (scale_ > 1) draw(device_, scale_);
}

}  // namespace fh::control_host_qt
