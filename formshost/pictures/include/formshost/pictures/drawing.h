// The drawing state shared by pictures on the screen (Canvas) and the printer:
// the scale, the current position, colours, pen, fill and font.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formshost/pictures/picture.h"
#include "formshost/pictures/text_font.h"
#include "formshost/scale_modes.h"

namespace fh {

// DrawMode values (the binary raster operations of pen P on screen S).
inline constexpr int vbBlackness = 1, vbNotMergePen = 2, vbMaskNotPen = 3, vbNotCopyPen = 4, vbMaskPenNot = 5,
                     vbInvert = 6, vbXorPen = 7, vbNotMaskPen = 8, vbMaskPen = 9, vbNotXorPen = 10, vbNop = 11,
                     vbMergeNotPen = 12, vbCopyPen = 13, vbMergePenNot = 14, vbMergePen = 15, vbWhiteness = 16;
// FillStyle values; 2..7 are hatches.
inline constexpr int vbFSSolid = 0, vbFSTransparent = 1;

// Line, Line B and Line BF.
enum class LineKind { Line, Box, FilledBox };

// The new colour of a pixel `screen` under pen `pen` and DrawMode `mode` (1..16).
Rgb ApplyDrawMode(int mode, Rgb pen, Rgb screen);

// Colours may be system colours (bit 31 set), resolved when drawing.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Scale. Setting ScaleMode 1..7 puts the origin at (0, 0); setting ScaleLeft
  // or ScaleTop keeps the units and makes ScaleMode 0, as does setScale.
  int scaleMode() const { return scaleMode_; }
  void setScaleMode(int mode);  // one of kDrawingScaleModes (0..7), else RuntimeError 380
  double scaleLeft() const { return left_; }
  double scaleTop() const { return top_; }
  void setScaleLeft(double v);
  void setScaleTop(double v);
  double scaleWidth() const;  // the drawable width in the scale's units
  double scaleHeight() const;
  void setScaleWidth(double v);  // 0: RuntimeError 380
  void setScaleHeight(double v);
  // Scale (x1, y1)-(x2, y2): the top left corner and the bottom right corner.
  void setScale(double x1, double y1, double x2, double y2);

  // Conversions between the scale and the device's pixels (rounded to the nearest pixel).
  int toPixelX(double x) const;
  int toPixelY(double y) const;
  double fromPixelX(double px) const;
  double fromPixelY(double py) const;
  double twipsPerPixelX() const { return twipsPerPixelX_; }
  double twipsPerPixelY() const { return twipsPerPixelY_; }

  double currentX() const { return currentX_; }
  double currentY() const { return currentY_; }
  void setCurrentX(double x) { currentX_ = x; }
  void setCurrentY(double y) { currentY_ = y; }

  Rgb foreColor() const { return foreColor_; }
  void setForeColor(Rgb c) { foreColor_ = c; }
  Rgb fillColor() const { return fillColor_; }
  void setFillColor(Rgb c) { fillColor_ = c; }
  int fillStyle() const { return fillStyle_; }
  void setFillStyle(int style);  // 0..7, else 380; hatches (2..7) fill as transparent
  int drawWidth() const { return drawWidth_; }
  void setDrawWidth(int width);  // 1..32767 pixels, else 380
  int drawMode() const { return drawMode_; }
  void setDrawMode(int mode);  // 1..16, else 380
  bool fontTransparent() const { return fontTransparent_; }
  void setFontTransparent(bool b) { fontTransparent_ = b; }
  const TextFont& font() const { return font_; }
  void setFont(const TextFont& f) { font_ = f; }

  // Counts every change of the pixels, so a window showing the surface knows
  // when to repaint.
  std::uint64_t revision() const { return revision_; }

  // Text in the scale's units; lines split at CR LF, LF or CR.
  double textWidth(std::string_view text);
  double textHeight(std::string_view text);

  // Line (x1, y1)-(x2, y2), [color], [B[F]]: the end point is left out of a
  // line as on the old desktop; a box covers both corners, B filled with
  // FillColor by FillStyle, BF with the line's colour. Afterwards the current
  // position is (x2, y2).
  void line(double x1, double y1, double x2, double y2, std::optional<Rgb> color = {}, LineKind kind = LineKind::Line);
  // Line -(x2, y2): from the current position.
  void lineTo(double x2, double y2, std::optional<Rgb> color = {}, LineKind kind = LineKind::Line);
  // PSet (x, y), [color]: a DrawWidth-square dot; the current position moves there.
  void pset(double x, double y, std::optional<Rgb> color = {});
  // Circle (x, y), radius, [color], , , [aspect]: the radius counts along x
  // (along y when aspect > 1); filled with FillColor by FillStyle. The current
  // position moves to the centre.
  void circle(double x, double y, double radius, std::optional<Rgb> color = {}, double aspect = 1.0);
  // Print text at the current position in ForeColor and the font, with the
  // BackColor behind it unless FontTransparent. Each line break (and, with
  // newLine, the end) moves the current position to the next line at
  // ScaleLeft; without newLine ("Print x;") it stays after the text. On the
  // printer a line that does not fit below begins a new page.
  void print(std::string_view text, bool newLine = true);
  // PaintPicture picture, x, y, [width], [height]: the picture stretched over
  // the area (its own size when width or height is not given).
  void paintPicture(const Picture& picture, double x, double y, std::optional<double> width = {},
                    std::optional<double> height = {});

 protected:
  DrawingSurface(double twipsPerPixelX, double twipsPerPixelY, int pixelWidth, int pixelHeight);
  void setPixelSize(int width, int height);
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  Rgb backColorValue() const { return backColor_; }
  void setBackColorValue(Rgb c) { backColor_ = c; }
  void touch() { ++revision_; }

  // What the device does, in its pixels. Colours are resolved (no system colours).
  struct Pen {
    Rgb color;
    int width;
    int mode;
  };
  struct Fill {
    bool filled;
    Rgb color;
  };
  virtual void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) = 0;
  // Right and bottom excluded.
  virtual void drawBox(int left, int top, int right, int bottom, const Pen& pen, const Fill& fill) = 0;
  virtual void drawDot(int x, int y, const Pen& pen) = 0;
  virtual void drawEllipse(int cx, int cy, int rx, int ry, const Pen& pen, const Fill& fill) = 0;
  // One line of text with its top left corner at (x, y).
  virtual void drawText(int x, int y, std::string_view line, Rgb color, std::optional<Rgb> background) = 0;
  virtual void drawPicture(const Picture& picture, int x, int y, int width, int height) = 0;
  // Called before a line of text that starts at device row `y` and is
  // `height` high; a printer begins a new page there when the line would not
  // fit. True when it did (the current position is then at the new page's top).
  virtual bool breakBefore(int /*y*/, int /*height*/) { return false; }
  // One line's advance and height in device pixels.
  virtual int measureWidth(std::string_view line) = 0;
  virtual int measureHeight() = 0;

 private:
  Rgb resolve(Rgb c) const;
  Pen pen(std::optional<Rgb> color) const;
  Fill fill() const;
  void resetUnits();

  double twipsPerPixelX_, twipsPerPixelY_;
  int pixelWidth_, pixelHeight_;
  int scaleMode_ = vbTwips;
  double left_ = 0, top_ = 0;
  double unitsPerPixelX_ = 1, unitsPerPixelY_ = 1;
  double currentX_ = 0, currentY_ = 0;
  Rgb foreColor_ = 0x000000, fillColor_ = 0x000000, backColor_ = 0xFFFFFF;
  int fillStyle_ = vbFSTransparent;
  int drawWidth_ = 1;
  int drawMode_ = vbCopyPen;
  bool fontTransparent_ = true;
  TextFont font_;
  std::uint64_t revision_ = 0;
};

}  // namespace fh
