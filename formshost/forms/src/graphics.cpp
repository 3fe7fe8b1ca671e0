#include "formshost/forms/graphics.h"

#include <algorithm>
#include <filesystem>

#include "formshost/dosname.h"
#include "formshost/runtime_error.h"
#include "formshost/system_colors.h"

namespace fh {

namespace {

// The error_code form of current_path() does not throw; when the directory cannot be read, "."
// takes its place.
std::filesystem::path Resolve(std::string_view dosName) {
  std::error_code ec;
  auto here = std::filesystem::current_path(ec);
  return ResolveDosName(ec ? std::filesystem::path(".") : here, dosName);
}

}  // namespace

Picture LoadPicture(const std::string& dosName) {
  // An empty name gives an empty picture without any file being looked up.
  if (dosName.empty()) return Picture();
  // Resolve() returns a path, so this picks the overload for paths and does not call itself.
  return LoadPicture(Resolve(dosName));
}
// A string literal converts equally well to std::string and to a path; this overload settles the
// choice.
Picture LoadPicture(const char* dosName) { return LoadPicture(std::string(dosName)); }
void SavePicture(const Picture& picture, const std::string& dosName) { SavePicture(picture, Resolve(dosName)); }
void SavePicture(const Picture& picture, const char* dosName) { SavePicture(picture, std::string(dosName)); }

std::string DescribePicture(const Picture& picture) {
  if (picture.empty()) return "(none)";
  return "picture " + std::to_string(picture.width()) + "x" + std::to_string(picture.height());
}

DrawingArea::~DrawingArea() = default;

Canvas& DrawingArea::canvas() const {
  AreaState now = areaState();
  now.width = std::max(1, now.width);
  now.height = std::max(1, now.height);
  Rgb back = ResolveColor(now.backColor);
  if (!canvas_) {
    canvas_ = std::make_unique<Canvas>(now.width, now.height, back);
    canvas_->setScaleMode(scaleMode_);
  } else {
    if (now.width != synced_.width || now.height != synced_.height) canvas_->resize(now.width, now.height);
    if (now.backColor != synced_.backColor) canvas_->setBackColor(back);
    if (scaleMode_ != syncedScaleMode_) canvas_->setScaleMode(scaleMode_);
  }
  canvas_->setForeColor(now.foreColor);
  canvas_->setFont(now.font);
  synced_ = now;
  syncedScaleMode_ = scaleMode_;
  return *canvas_;
}

void DrawingArea::setScaleMode(int m) {
  if (!TakesScaleMode(kAreaScaleModes, m)) throw RuntimeError(kErrInvalidProperty);
  if (m == scaleMode_) return;
  scaleMode_ = m;
  areaChanged(prop::ScaleMode);
}

void DrawingArea::setAutoRedraw(bool b) {
  if (b == autoRedraw_) return;
  autoRedraw_ = b;
  areaChanged(prop::AutoRedraw);
}

void DrawingArea::changedDrawing() { areaChanged(prop::Image); }

const Picture& DrawingArea::picture() const { return canvas().picture(); }
void DrawingArea::setPicture(const Picture& p) {
  canvas().setPicture(p);
  changedDrawing();
}
Picture DrawingArea::image() const { return canvas().image(); }

void DrawingArea::cls() {
  canvas().cls();
  changedDrawing();
}

void DrawingArea::line(double x1, double y1, double x2, double y2, std::optional<Color> color, LineKind kind) {
  canvas().line(x1, y1, x2, y2, color, kind);
  changedDrawing();
}

void DrawingArea::lineTo(double x2, double y2, std::optional<Color> color, LineKind kind) {
  canvas().lineTo(x2, y2, color, kind);
  changedDrawing();
}

void DrawingArea::pset(double x, double y, std::optional<Color> color) {
  canvas().pset(x, y, color);
  changedDrawing();
}

std::int32_t DrawingArea::point(double x, double y) const { return canvas().point(x, y); }

void DrawingArea::circle(double x, double y, double radius, std::optional<Color> color, double aspect) {
  canvas().circle(x, y, radius, color, aspect);
  changedDrawing();
}

void DrawingArea::print(std::string_view text, bool newLine) {
  canvas().print(text, newLine);
  changedDrawing();
}

void DrawingArea::paintPicture(const Picture& picture, double x, double y, std::optional<double> width,
                               std::optional<double> height) {
  canvas().paintPicture(picture, x, y, width, height);
  changedDrawing();
}

double DrawingArea::textWidth(std::string_view text) const { return canvas().textWidth(text); }
double DrawingArea::textHeight(std::string_view text) const { return canvas().textHeight(text); }

double DrawingArea::currentX() const { return canvas().currentX(); }
// Moving the drawing position or changing a drawing setting leaves the image alone, so these
// setters do not call changedDrawing().
void DrawingArea::setCurrentX(double x) { canvas().setCurrentX(x); }
double DrawingArea::currentY() const { return canvas().currentY(); }
void DrawingArea::setCurrentY(double y) { canvas().setCurrentY(y); }
int DrawingArea::drawWidth() const { return canvas().drawWidth(); }
void DrawingArea::setDrawWidth(int w) { canvas().setDrawWidth(w); }
int DrawingArea::drawMode() const { return canvas().drawMode(); }
void DrawingArea::setDrawMode(int m) { canvas().setDrawMode(m); }
Color DrawingArea::fillColor() const { return canvas().fillColor(); }
void DrawingArea::setFillColor(Color c) { canvas().setFillColor(c); }
int DrawingArea::fillStyle() const { return canvas().fillStyle(); }
void DrawingArea::setFillStyle(int s) { canvas().setFillStyle(s); }
bool DrawingArea::fontTransparent() const { return canvas().fontTransparent(); }
void DrawingArea::setFontTransparent(bool b) { canvas().setFontTransparent(b); }
double DrawingArea::scaleLeft() const { return canvas().scaleLeft(); }
void DrawingArea::setScaleLeft(double v) { canvas().setScaleLeft(v); }
double DrawingArea::scaleTop() const { return canvas().scaleTop(); }
void DrawingArea::setScaleTop(double v) { canvas().setScaleTop(v); }
double DrawingArea::canvasScaleWidth() const { return canvas().scaleWidth(); }
double DrawingArea::canvasScaleHeight() const { return canvas().scaleHeight(); }

}  // namespace fh
