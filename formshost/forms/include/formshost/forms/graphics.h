// Drawing on forms and picture boxes, pictures for form code, and the run
// time's Clipboard and Printer objects.
//
//   Picture2.setDrawWidth(3);
//   Picture2.line(0, 0, 1200, 600, fh::QBColor(12));
//   Picture2.line(100, 100, 500, 400, {}, fh::LineKind::FilledBox);
//   if (Picture2.point(10, 10) == 0xFFFFFF) ...
//   Image1.setPicture(fh::LoadPicture("FACE.BMP"));
//   fh::SavePicture(Picture1.image(), "CAP.BMP");
//   fh::TheClipboard().setText("abc");
//   fh::ThePrinter().print("会議メモ"); fh::ThePrinter().endDoc();
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formshost/forms/control.h"
#include "formshost/forms/scale.h"
#include "formshost/pictures/canvas.h"
#include "formshost/pictures/picture.h"
#include "formshost/pictures/run_time.h"

namespace fh {

// Property ids of the drawing state (the others are in properties.h).
namespace prop {
FH_PROPERTY(CurrentX)
FH_PROPERTY(CurrentY)
FH_PROPERTY(DrawWidth)
FH_PROPERTY(DrawMode)
FH_PROPERTY(FontTransparent)
FH_PROPERTY(ScaleLeft)
FH_PROPERTY(ScaleTop)
FH_PROPERTY(Image)  // the drawing changed (front ends repaint)
FH_PROPERTY(Point)
}  // namespace prop

// Pictures by DOS name, relative to the current folder ("FACE.BMP",
// "SUB\\A.BMP"), looked up without regard to case. Errors as fh::LoadPicture
// and fh::SavePicture raise them (53, 76, 481, 7).
Picture LoadPicture(const std::string& dosName);
Picture LoadPicture(const char* dosName);
void SavePicture(const Picture& picture, const std::string& dosName);
void SavePicture(const Picture& picture, const char* dosName);
// What `print` shows of a picture: "picture 30x20", or "(none)".
std::string DescribePicture(const Picture& picture);

// The drawing surface of a form or picture box: an fh::Canvas the size of its
// inner area, in its BackColor, ForeColor, font and ScaleMode. Drawings stay
// (AutoRedraw or not); Paint still comes when the window needs repainting.
// The area owns the ScaleMode, which also places the controls inside it.
class DrawingArea {
 public:
  virtual ~DrawingArea();

  int scaleMode() const { return scaleMode_; }
  void setScaleMode(int m);  // one of kAreaScaleModes, else 380
  // Whether the area keeps its drawings itself; when not, it raises Paint.
  bool autoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool b);

  // The persistent picture (Picture) and what is drawn now (Image).
  const Picture& picture() const;
  void setPicture(const Picture& p);
  Picture image() const;

  void cls();
  void line(double x1, double y1, double x2, double y2, std::optional<Color> color = {},
            LineKind kind = LineKind::Line);
  void lineTo(double x2, double y2, std::optional<Color> color = {}, LineKind kind = LineKind::Line);
  void pset(double x, double y, std::optional<Color> color = {});
  std::int32_t point(double x, double y) const;  // -1 outside
  void circle(double x, double y, double radius, std::optional<Color> color = {}, double aspect = 1.0);
  void print(std::string_view text, bool newLine = true);
  void paintPicture(const Picture& picture, double x, double y, std::optional<double> width = {},
                    std::optional<double> height = {});
  double textWidth(std::string_view text) const;
  double textHeight(std::string_view text) const;

  double currentX() const;
  void setCurrentX(double x);
  double currentY() const;
  void setCurrentY(double y);
  int drawWidth() const;
  void setDrawWidth(int w);  // 1..32767, else 380
  int drawMode() const;
  void setDrawMode(int m);  // 1..16, else 380
  Color fillColor() const;
  void setFillColor(Color c);
  int fillStyle() const;
  void setFillStyle(int s);  // 0 solid, 1 transparent (2..7 as transparent)
  bool fontTransparent() const;
  void setFontTransparent(bool b);
  double scaleLeft() const;
  void setScaleLeft(double v);
  double scaleTop() const;
  void setScaleTop(double v);
  double canvasScaleWidth() const;
  double canvasScaleHeight() const;

  // The canvas, in step with the area's size, colours, font and scale.
  Canvas& canvas() const;
  // Whether anything was drawn or a picture given yet (front ends paint the canvas then).
  bool hasDrawing() const { return canvas_ != nullptr; }

 protected:
  // What the canvas follows besides the ScaleMode: the inner area in pixels
  // and the kind's colours and font.
  struct AreaState {
    int width = 1, height = 1;
    Color backColor = 0xFFFFFF, foreColor = 0;
    Font font;
  };
  virtual AreaState areaState() const = 0;
  // The drawing (prop::Image) or a property of the area changed: the kind tells
  // the front end.
  virtual void areaChanged(PropertyId property) = 0;

 private:
  void changedDrawing();
  int scaleMode_ = vbTwips;
  bool autoRedraw_ = false;
  mutable std::unique_ptr<Canvas> canvas_;
  mutable AreaState synced_;
  mutable int syncedScaleMode_ = vbTwips;
};

// Rows of the drawing state for the property table of `C` (a form or picture
// box deriving from DrawingArea), after `base`.
template <class C>
const PropertyTable& DrawingProperties(const PropertyTable* base) {
  static const PropertyTable table{
      base,
      {
          {prop::ScaleMode, [](const Object& o) { return Value(static_cast<const C&>(o).scaleMode()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setScaleMode(static_cast<int>(v.toInteger())); }},
          {prop::AutoRedraw, [](const Object& o) { return Value(static_cast<const C&>(o).autoRedraw()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setAutoRedraw(v.toBool()); }},
          {prop::Picture, [](const Object& o) { return Value(DescribePicture(static_cast<const C&>(o).picture())); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setPicture(LoadPicture(v.toString())); }},
          {prop::Image, [](const Object& o) { return Value(DescribePicture(static_cast<const C&>(o).image())); }},
          {prop::CurrentX, [](const Object& o) { return Value(static_cast<const C&>(o).currentX()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setCurrentX(v.toDouble()); }},
          {prop::CurrentY, [](const Object& o) { return Value(static_cast<const C&>(o).currentY()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setCurrentY(v.toDouble()); }},
          {prop::DrawWidth, [](const Object& o) { return Value(static_cast<const C&>(o).drawWidth()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setDrawWidth(static_cast<int>(v.toInteger())); }},
          {prop::DrawMode, [](const Object& o) { return Value(static_cast<const C&>(o).drawMode()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setDrawMode(static_cast<int>(v.toInteger())); }},
          {prop::FillColor, [](const Object& o) { return Value::color(static_cast<const C&>(o).fillColor()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setFillColor(v.toColor()); }},
          {prop::FillStyle, [](const Object& o) { return Value(static_cast<const C&>(o).fillStyle()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setFillStyle(static_cast<int>(v.toInteger())); }},
          {prop::FontTransparent, [](const Object& o) { return Value(static_cast<const C&>(o).fontTransparent()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setFontTransparent(v.toBool()); }},
          {prop::ScaleLeft, [](const Object& o) { return Value(static_cast<const C&>(o).scaleLeft()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setScaleLeft(v.toDouble()); }},
          {prop::ScaleTop, [](const Object& o) { return Value(static_cast<const C&>(o).scaleTop()); },
           [](Object& o, const Value& v) { static_cast<C&>(o).setScaleTop(v.toDouble()); }},
      },
      {
          // Point(x, y): the colour there (scripts print it).
          {prop::Point, 2,
           [](const Object& o, std::span<const double> at) {
             return Value(static_cast<long long>(static_cast<const C&>(o).point(at[0], at[1])));
           }},
      }};
  return table;
}

}  // namespace fh
