// A DC backend that paints into a QImage with the pixel rules of the old
// desktop: no antialiasing, rectangles exclude right and bottom, lines
// leave out their end point, polygons fill in alternate mode.
#pragma once

#include "formshost/dc_backend.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace fh::control_host_qt {

// The Qt font that shows a LOGFONT, its family by fh::DisplayFontFamily
// ("ＭＳ 明朝" as IPAMincho, "ＭＳ ゴシック" and the system font as
// IPAGothic, an unknown name not installed as IPAGothic); a positive height is the cell height,
// a negative one the character height, in pixels.
QFont FontFor(const LOGFONT& lf);

inline QColor ColorOf(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Lines, polylines, polygons and rectangles honour the DC's mix mode
// (SetROP2): each pixel a primitive touches is combined once with the
// picture, the brush's part with the brush colour and the pen's part with
// the pen colour. Linking the Qt binding makes the host's bitmaps
// (CreateCompatibleBitmap) raster pictures of this kind.
class RasterDc : public DcBackend {
 public:
  explicit RasterDc(QSize size, COLORREF fill = 0xFFFFFF);
  ~RasterDc() override;
  QImage& image() { return image_; }
  const QImage& image() const { return image_; }
  // Keeps the picture where it overlaps; new parts get `fill`.
  void resize(QSize size, COLORREF fill = 0xFFFFFF);
  bool savePng(const QString& path) const { return image_.save(path, "PNG"); }
  COLORREF pixel(int x, int y) const;

  // A second, finer picture for a screen of `scale` device pixels a pixel
  // (its device pixel ratio rounded up), kept in step with every drawing:
  // lines, fills and copied pixels as the picture's pixels enlarged, text
  // drawn afresh at the finer size, so that it stays sharp. 1: none. The
  // picture itself, its size and what is read back stay in pixels.
  void setDeviceScale(int scale);
  int deviceScale() const { return scale_; }
  // What a window shows over its whole size: the finer picture when there is
  // one, else the picture.
  const QImage& shownImage() const { return scale_ > 1 ? device_ : image_; }

  void polyline(const DcState& st, std::span<const POINT> pts) override;
  void polygon(const DcState& st, std::span<const POINT> pts) override;
  void rectangle(const DcState& st, const RECT& rc) override;
  void fillRect(const DcState& st, const RECT& rc, const BrushInfo& brush) override;
  TextSize textExtent(const LOGFONT& font, std::string_view text) override;
  void textOut(const DcState& st, int x, int y, std::string_view text, const RECT* clip) override;

  int pixelWidth() const override { return image_.width(); }
  int pixelHeight() const override { return image_.height(); }
  void readPixels(int x, int y, int w, int h, COLORREF* out) const override;
  void writePixels(int x, int y, int w, int h, const COLORREF* in) override;

  // The pixels touched by one primitive in a mix mode other than
  // R2_COPYPEN, each combined once with the picture.
  struct Marks;

 private:
  struct Fonts;
  // Enlarges into the finer picture the pixels of `area` a drawing changed.
  class Tracked;
  std::unique_ptr<Marks> marks_;
  QImage image_;
  QImage device_;  // the finer picture, when scale_ > 1
  int scale_ = 1;
  std::unique_ptr<Fonts> fonts_;  // fonts and text widths met so far
  // Scratch for polygon fills: the edges that are not flat, the rows
  // they cross, and one row's crossings.
  struct Edge {
    POINT p, q;
    int top, bottom;
  };
  std::vector<Edge> edges_;
  std::vector<double> crossings_;
};

// A picture of the whole primary screen as it is now (null without a
// screen), for CreateDC("DISPLAY").
std::shared_ptr<RasterDc> GrabScreen();
// Makes CreateDC("DISPLAY") freeze the real screen through grabScreen when
// the host holds no display picture (real windows; headless runs give
// fh::setDisplayPicture a picture instead).
void UseScreenGrab();

}  // namespace fh::control_host_qt
