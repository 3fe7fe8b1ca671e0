// The raster DC's span drawing against a plain pixel-by-pixel statement of
// the same rules, over many random shapes that run off every edge, and its
// remembered fonts and text widths against freshly built ones.
#include "formshost/control_host_qt/raster_dc.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kW = 83, kH = 17;  // wide enough for long runs

// One pixel at a time: squares of the pen's width along Bresenham lines,
// end point left out; polygons fill the pixels (centred on the integer
// coordinates) that lie between an odd and the next even crossing of their row.
struct Reference {
  std::vector<COLORREF> px = std::vector<COLORREF>(kW * kH, 0xFFFFFF);

  void fill(int l, int t, int r, int b, COLORREF c) {
    for (int y = std::max(t, 0); y < std::min(b, kH); ++y)
      for (int x = std::max(l, 0); x < std::min(r, kW); ++x) px[y * kW + x] = c;
  }

  void line(POINT a, POINT b, const fh::PenInfo& pen) {
    if (pen.null()) return;
    const int w = std::max(pen.width, 1), h = pen.width <= 1 ? 0 : pen.width / 2;
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    for (int err = dx + dy; x != b.x || y != b.y;) {
      fill(x - h, y - h, x - h + w, y - h + w, pen.color);
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
  }

  void polygon(const fh::DcState& st, const std::vector<POINT>& pts) {
    const size_t n = pts.size();
    if (!st.brushInfo.isNull)
      for (int y = 0; y < kH; ++y) {
        const double cy = y;
        std::vector<double> xs;
        for (size_t i = 0; i < n; ++i) {
          const POINT p = pts[i], q = pts[(i + 1) % n];
          if ((p.y <= cy) != (q.y <= cy)) xs.push_back(p.x + (cy - p.y) * (q.x - p.x) / double(q.y - p.y));
        }
        std::sort(xs.begin(), xs.end());
        for (int x = 0; x < kW; ++x)
          for (size_t i = 0; i + 1 < xs.size(); i += 2)
            if (xs[i] <= x && x < xs[i + 1]) px[y * kW + x] = st.brushInfo.color;
      }
    for (size_t i = 0; i < n; ++i) line(pts[i], pts[(i + 1) % n], st.penInfo);
  }

  void rectangle(const fh::DcState& st, RECT rc) {
    const int l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
    const int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
    if (st.penInfo.null()) {
      if (!st.brushInfo.isNull) fill(l, t, r - 1, b - 1, st.brushInfo.color);
      return;
    }
    const int w = std::max(st.penInfo.width, 1);
    if (!st.brushInfo.isNull) fill(l + w, t + w, r - w, b - w, st.brushInfo.color);
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        if (x < l + w || x >= r - w || y < t + w || y >= b - w) fill(x, y, x + 1, y + 1, st.penInfo.color);
  }
};

std::string Differences(const fh::control_host_qt::RasterDc& dc, const Reference& ref) {
  std::string out;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (dc.pixel(x, y) != ref.px[y * kW + x] && out.size() < 200)
        out += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return out;
}

TEST(RasterReference, SpansMatchPixelByPixelDrawing) {
  std::mt19937 rng(20240611);
  auto coord = [&](int size) { return static_cast<int16_t>(std::uniform_int_distribution<int>(-6, size + 6)(rng)); };
  auto point = [&] { return POINT{coord(kW), coord(kH)}; };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const COLORREF colours[] = {0x000000, 0x0000FF, 0x808080, 0x00C0C0};
  enum Kind { Fill, Rect, Lines, Poly };
  for (Kind kind : {Fill, Rect, Lines, Poly}) {
    fh::control_host_qt::RasterDc dc(QSize(kW, kH));
    Reference ref;
    for (int round = 0; round < 400; ++round) {
      fh::DcState st;
      st.penInfo = {pick(6) == 0 ? PS_NULL : PS_SOLID, pick(6) - 1, colours[pick(4)]};
      st.brushInfo = {pick(5) == 0, colours[pick(4)]};
      std::vector<POINT> pts(static_cast<size_t>(2 + pick(6)));
      for (auto& p : pts) p = point();
      // Straight runs are the lines drawn as one span; make them common.
      if (pick(2)) pts[1] = pick(2) ? POINT{pts[1].x, pts[0].y} : POINT{pts[0].x, pts[1].y};
      if (pick(8) == 0) pts[1] = pts[0];
      const RECT rc{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
      switch (kind) {
        case Fill:
          dc.fillRect(st, rc, st.brushInfo);
          if (!st.brushInfo.isNull) ref.fill(rc.left, rc.top, rc.right, rc.bottom, st.brushInfo.color);
          break;
        case Rect:
          dc.rectangle(st, rc);
          ref.rectangle(st, rc);
          break;
        case Lines:
          dc.polyline(st, pts);
          for (size_t i = 1; i < pts.size(); ++i) ref.line(pts[i - 1], pts[i], st.penInfo);
          break;
        case Poly:
          dc.polygon(st, pts);
          ref.polygon(st, pts);
          break;
      }
      ASSERT_EQ(Differences(dc, ref), "") << "kind " << kind << " round " << round;
    }
  }
}

TEST(RasterReference, RememberedTextWidthsMatchFreshMetrics) {
  // More fonts than the DC keeps, some differing only in fields that
  // change nothing, so entries are shared, replaced and met again.
  std::vector<LOGFONT> fonts;
  for (const char* face : {"ＭＳ ゴシック", "ＭＳ 明朝"})
    for (int16_t height : {-12, -16, 20, 0})
      for (int16_t weight : {400, 599, 600, 700}) {
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfItalic = weight == 700;
        lf.lfCharSet = static_cast<uint8_t>(weight & 0xFF);
        fh::SetFaceName(lf, face);
        fonts.push_back(lf);
      }
  const char* texts[] = {"", "Tab 1", "Tab 12", "日本語", "WWWiii"};
  fh::control_host_qt::RasterDc dc(QSize(80, 30));
  for (int pass = 0; pass < 3; ++pass)
    for (const LOGFONT& lf : fonts) {
      // Drawn text as well: bold changes the ink but not the widths.
      fh::DcState st;
      st.fontInfo = lf;
      dc.fillRect(st, RECT{0, 0, 80, 30}, st.brushInfo);
      dc.textOut(st, 2, 2, "日本 Tab", nullptr);
      fh::control_host_qt::RasterDc fresh(QSize(80, 30));
      fresh.textOut(st, 2, 2, "日本 Tab", nullptr);
      EXPECT_TRUE(dc.image() == fresh.image())
          << "pass " << pass << " height " << lf.lfHeight << " weight " << lf.lfWeight;
      for (const char* text : texts) {
        const QFontMetrics fm(fh::control_host_qt::FontFor(lf));
        const fh::TextSize got = dc.textExtent(lf, text);
        SCOPED_TRACE(testing::Message() << "pass " << pass << " height " << lf.lfHeight << " weight " << lf.lfWeight
                                        << " text " << text);
        EXPECT_EQ(got.cx, fm.horizontalAdvance(QString::fromUtf8(text)));
        EXPECT_EQ(got.cy, fm.height());
        EXPECT_EQ(got.ascent, fm.ascent());
      }
    }
}

}  // namespace
