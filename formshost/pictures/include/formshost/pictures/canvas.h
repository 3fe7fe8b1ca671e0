// A picture box's (or form's) drawing surface: the persistent picture, the
// image drawn over it and the drawing state. Pixels are drawn by the raster
// DC of formshost_control_host_qt (no antialiasing), so drawings read back exactly.
#pragma once

#include <memory>

#include "formshost/pictures/drawing.h"

namespace fh {

class Canvas : public DrawingSurface {
 public:
  // A surface of `width` × `height` pixels in `backColor`, scaled in twips.
  explicit Canvas(int width = 1, int height = 1, Rgb backColor = 0xFFFFFF);
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return pixelWidth(); }    // pixels
  int height() const { return pixelHeight(); }  // pixels
  // New size in pixels; the drawing stays where it overlaps, new parts get BackColor.
  void resize(int width, int height);

  // BackColor: setting it clears the drawing (as Cls does).
  Rgb backColor() const { return backColorValue(); }
  void setBackColor(Rgb c);

  // The persistent picture (Picture property), drawn at the top left corner
  // under the drawing. Assigning it starts a fresh drawing over it.
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& picture);
  // The drawing as it is now (Image property).
  Picture image() const;

  // Cls: BackColor, the picture over it, the current position at (0, 0).
  void cls();
  // Point (x, y): the colour there, -1 outside.
  std::int32_t point(double x, double y) const;

 protected:
  void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) override;
  void drawBox(int left, int top, int right, int bottom, const Pen& pen, const Fill& fill) override;
  void drawDot(int x, int y, const Pen& pen) override;
  void drawEllipse(int cx, int cy, int rx, int ry, const Pen& pen, const Fill& fill) override;
  void drawText(int x, int y, std::string_view line, Rgb color, std::optional<Rgb> background) override;
  void drawPicture(const Picture& picture, int x, int y, int width, int height) override;
  int measureWidth(std::string_view line) override;
  int measureHeight() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Picture picture_;
};

}  // namespace fh
