/*
 * Checks Canvas by drawing on small canvases and reading single pixels back with point(). Most
 * tests switch to pixel scale first, so that coordinates are pixel numbers, and probe both the
 * last pixel a shape covers and the first it leaves alone. Others check the current position, the
 * revision counter and the errors for refused values.
 */
#include "formshost/pictures/canvas.h"

#include <gtest/gtest.h>

#include <functional>

#include "formshost/pictures/text_metrics.h"
#include "test_util.h"

namespace fh {
namespace {

using fh::testing::ErrorOf;

// Colours carry red in the low byte and blue in the high one.
constexpr Rgb kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kBlack = 0;

// A 40 × 30 white canvas in pixel scale.
struct PixelCanvas : Canvas {
  // A Canvas starts in twips, where these small coordinates would nearly all fall on the first few
  // pixels.
  PixelCanvas() : Canvas(40, 30) { setScaleMode(vbPixels); }
};

// The colour is signed like the result of point(), which is -1 outside the canvas.
struct Probe {
  int x, y;
  std::int32_t color;
};

// The probes are in the canvas's current scale, so a twips canvas needs twips here.
void ExpectPixels(const Canvas& c, std::initializer_list<Probe> probes, const char* what) {
  for (const auto& p : probes) EXPECT_EQ(c.point(p.x, p.y), p.color) << what << " at " << p.x << "," << p.y;
}

TEST(Canvas, LinesBoxesAndDotsReadBackByPoint) {
  {
    PixelCanvas c;
    c.line(2, 3, 10, 3, kRed);
    // The end pixel stays white, so that a line carried on from there does not draw the joint
    // twice.
    ExpectPixels(c, {{1, 3, kWhite}, {2, 3, kRed}, {9, 3, kRed}, {10, 3, kWhite}}, "line leaves out its end");
    EXPECT_EQ(c.currentX(), 10);
    EXPECT_EQ(c.currentY(), 3);
    c.lineTo(10, 8, kBlue);
    // Pixel (10, 3), left out by the first line, is the first one of this line.
    ExpectPixels(c, {{10, 3, kBlue}, {10, 7, kBlue}, {10, 8, kWhite}}, "line from the current position");
  }
  {
    PixelCanvas c;
    c.line(5, 5, 9, 8, kBlue, LineKind::Box);
    // Unlike a line, a box includes its far corner: columns 5 to 9 and rows 5 to 8.
    ExpectPixels(c, {{5, 5, kBlue}, {9, 8, kBlue}, {9, 5, kBlue}, {7, 6, kWhite}, {10, 8, kWhite}, {9, 9, kWhite}},
                 "box covers both corners, inside transparent");
    c.setFillStyle(vbFSSolid);
    c.setFillColor(kGreen);
    c.line(20, 5, 24, 9, kBlue, LineKind::Box);
    ExpectPixels(c, {{20, 5, kBlue}, {22, 7, kGreen}, {24, 9, kBlue}}, "box filled by FillStyle");
    // The fill is still solid green here, so red inside shows that FilledBox overrides it.
    c.line(30, 5, 32, 7, kRed, LineKind::FilledBox);
    ExpectPixels(c, {{30, 5, kRed}, {31, 6, kRed}, {32, 7, kRed}, {33, 7, kWhite}}, "BF in the line's colour");
  }
  {
    PixelCanvas c;
    c.setForeColor(kBlue);
    c.pset(4, 4);
    c.setDrawWidth(3);
    c.pset(20, 20, kRed);
    // A dot of width 3 is centred on its point: at 20 it covers 19 to 21.
    ExpectPixels(c, {{4, 4, kBlue}, {5, 4, kWhite}, {19, 19, kRed}, {21, 21, kRed}, {22, 21, kWhite}},
                 "dots of DrawWidth");
    // The canvas is 40 wide, so column 39 is the last one inside.
    EXPECT_EQ(c.point(40, 0), -1);
    EXPECT_EQ(c.point(-1, 0), -1);
  }
}

TEST(Canvas, TwipsAndScaleOrigin) {
  Canvas c(40, 30);  // twips by default, 15 a pixel
  EXPECT_EQ(c.scaleMode(), vbTwips);
  EXPECT_EQ(c.scaleWidth(), 600);
  c.line(150, 150, 450, 150, kRed);
  // At 15 twips a pixel the line runs from pixel 10 up to but not including pixel 30. 435 is pixel
  // 29, the last red one, and row 135 is pixel row 9, just above.
  ExpectPixels(c, {{150, 150, kRed}, {435, 150, kRed}, {450, 150, kWhite}, {150, 135, kWhite}}, "twips");
  c.setScaleLeft(-150);
  c.setScaleTop(-150);
  EXPECT_EQ(c.scaleMode(), vbUser);
  EXPECT_EQ(c.point(0, 0), static_cast<std::int32_t>(kRed)) << "pixel (10, 10) is (0, 0) now";
  // The canvas is 40 by 30 pixels, so this user scale and the pixel scale set below must name the
  // same pixel.
  c.setScale(0, 0, 40, 30);  // one unit a pixel
  c.pset(39, 29, kBlue);
  c.setScaleMode(vbPixels);
  EXPECT_EQ(c.point(39, 29), static_cast<std::int32_t>(kBlue));
}

// Draws in red over a plain canvas, so each wanted colour follows from two known values:
// vbMergePen over green is 0x0000FF | 0x00FF00 = 0x00FFFF, and vbInvert over red is 0xFFFF00
// whatever the pen.
TEST(Canvas, DrawModesCombinePenAndPicture) {
  struct Case {
    int mode;
    Rgb over;  // the picture's colour
    Rgb want;
  } cases[] = {
      {vbCopyPen, kWhite, kRed},      {vbXorPen, kWhite, 0xFFFF00},  {vbXorPen, kRed, kBlack},
      {vbInvert, kWhite, kBlack},     {vbInvert, kRed, 0xFFFF00},    {vbNop, kGreen, kGreen},
      {vbMergePen, kGreen, 0x00FFFF}, {vbMaskPen, kWhite, kRed},     {vbNotCopyPen, kWhite, 0xFFFF00},
      {vbBlackness, kWhite, kBlack},  {vbWhiteness, kBlack, kWhite},
  };
  for (const auto& c : cases) {
    Canvas canvas(10, 10, c.over);
    canvas.setScaleMode(vbPixels);
    canvas.setDrawMode(c.mode);
    // Covers 2 to 6 both ways, so (7, 7) must keep the old colour. A fill that touched a pixel
    // twice would show up with vbXorPen, which would undo itself.
    canvas.line(2, 2, 6, 6, kRed, LineKind::FilledBox);
    // Ends before column 9, which must keep the old colour in every mode.
    canvas.line(0, 8, 9, 8, kRed);
    ExpectPixels(canvas,
                 {{4, 4, static_cast<std::int32_t>(c.want)},
                  {7, 7, static_cast<std::int32_t>(c.over)},
                  {5, 8, static_cast<std::int32_t>(c.want)},
                  {9, 8, static_cast<std::int32_t>(c.over)}},
                 ("mode " + std::to_string(c.mode)).c_str());
  }
}

// Since s ^ p ^ p is s, a second pass must cancel the first. This holds only if each shape, wide
// pens included, touches the same pixels the same number of times in both passes.
TEST(Canvas, XorTwiceRestoresThePicture) {
  Canvas c(50, 50, 0x336699);
  c.setScaleMode(vbPixels);
  c.line(3, 4, 20, 30, kRed);
  // Must be a snapshot that later drawing leaves alone, or the comparison at the end would prove
  // nothing.
  const Picture before = c.image();
  c.setDrawMode(vbXorPen);
  c.setDrawWidth(3);
  for (int i = 0; i < 2; ++i) {
    c.line(0, 0, 45, 30, 0x00FF80);
    c.line(10, 10, 30, 40, kBlue, LineKind::Box);
    c.circle(25, 25, 12, kGreen);
  }
  EXPECT_TRUE(c.image() == before);
}

TEST(Canvas, CirclesWithFillAndAspect) {
  Canvas c(41, 41);
  c.setScaleMode(vbPixels);
  c.circle(20, 20, 10, kBlack);
  // The outline lies exactly 10 pixels from the centre along the axes. (26, 26) is about 8.5 away,
  // so it is inside and stays white with the default fill style.
  ExpectPixels(c,
               {{30, 20, kBlack},
                {10, 20, kBlack},
                {20, 10, kBlack},
                {20, 30, kBlack},
                {20, 20, kWhite},
                {31, 20, kWhite},
                {26, 26, kWhite}},
               "circle outline");
  // A circle leaves the current position at its centre, not on its edge.
  EXPECT_EQ(c.currentX(), 20);
  c.setFillStyle(vbFSSolid);
  c.setFillColor(kRed);
  c.circle(20, 20, 5, kBlue);
  ExpectPixels(c, {{20, 20, kRed}, {25, 20, kBlue}, {20, 15, kBlue}}, "filled circle");
  Canvas flat(41, 41);
  flat.setScaleMode(vbPixels);
  // With aspect 0.5 the radius of 10 stays horizontal and the vertical one is 5, so the top is at
  // 20 - 5 = 15.
  flat.circle(20, 20, 10, kBlack, 0.5);
  ExpectPixels(flat, {{30, 20, kBlack}, {20, 15, kBlack}, {20, 25, kBlack}, {20, 10, kWhite}}, "aspect 0.5");
}

// The ends lie far outside the canvas. Moving an end to the border without regard to the slope
// would bend the diagonal off (29, 29) or onto (20, 21).
TEST(Canvas, FarLinesKeepTheirCourse) {
  PixelCanvas c;
  c.line(-100000, 5, 100000, 5, kRed);
  c.line(-100000, -100000, 100000, 100000, kBlue);
  ExpectPixels(c, {{0, 5, kRed}, {39, 5, kRed}, {0, 0, kBlue}, {29, 29, kBlue}, {20, 21, kWhite}}, "far lines");
}

TEST(Canvas, PrintMovesTheCurrentPositionByTheText) {
  Canvas c(200, 100);
  c.setForeColor(kBlue);
  const double h = c.textHeight("あいう"), w = c.textWidth("あい");
  TextFont gothic;
  // The metrics are in pixels and the canvas in twips, hence the factor 15. An untouched TextFont
  // must match the canvas's default font.
  EXPECT_EQ(w, ScreenTextMetrics().lineWidth(gothic, "あい") * 15) << "the same metrics as the forms";
  EXPECT_EQ(h, ScreenTextMetrics().lineHeight(gothic) * 15);
  // CR LF is one break, so this is three lines and not four.
  EXPECT_EQ(c.textHeight("a\r\nb\nc"), 3 * h);
  EXPECT_EQ(c.textWidth("あ\r\nあいう"), c.textWidth("あいう"));

  c.setCurrentX(150);
  c.setCurrentY(150);
  c.print("あい", false);
  // Without a new line the position moves right by the text's width and stays in its row.
  EXPECT_EQ(c.currentX(), 150 + w);
  EXPECT_EQ(c.currentY(), 150);
  c.print("う");
  // The new line goes back to the left edge of the scale, not to column 150 where the printing
  // began.
  EXPECT_EQ(c.currentX(), 0);
  EXPECT_EQ(c.currentY(), 150 + h);
  c.print("x\r\ny");
  // One line from the print before and two from this one.
  EXPECT_EQ(c.currentY(), 150 + 3 * h);

  // The glyphs lie inside the text's box, in ForeColor without antialiasing.
  c.setScaleMode(vbPixels);
  int inked = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const auto p = c.point(x, y);
      if (p == static_cast<std::int32_t>(kWhite)) continue;
      EXPECT_EQ(p, static_cast<std::int32_t>(kBlue)) << x << "," << y;
      // Printing began at 150 twips, which is pixel row 10, so nothing may be inked above it.
      EXPECT_GE(y, 10);
      ++inked;
    }
  // Without this a canvas with no text at all would pass the loop.
  EXPECT_GT(inked, 40);
}

TEST(Canvas, OpaqueTextFillsItsBoxWithBackColor) {
  Canvas c(100, 40, kRed);
  c.setScaleMode(vbPixels);
  // Covers the red BackColor with green, so that red can only come back through the text's box.
  c.line(0, 0, 99, 39, kGreen, LineKind::FilledBox);
  c.setFontTransparent(false);
  c.setCurrentX(0);
  c.setCurrentY(0);
  // Spaces leave no ink, so the box alone is visible.
  c.print("  ");
  const int w = static_cast<int>(c.textWidth("  ")), h = static_cast<int>(c.textHeight("  "));
  // With no width the probe at w - 1 would fall outside the canvas.
  ASSERT_GT(w, 0);
  ExpectPixels(c, {{0, 0, kRed}, {w - 1, h - 1, kRed}, {w, 0, kGreen}, {0, h, kGreen}}, "opaque text box");
}

TEST(Canvas, ClsKeepsThePictureAndResizeKeepsTheDrawing) {
  Canvas c(20, 20, kWhite);
  c.setScaleMode(vbPixels);
  c.setPicture(Picture::blank(10, 10, kRed));
  c.line(0, 15, 20, 15, kBlue);
  // The picture covers only 10 by 10 pixels from the corner; (12, 12) shows the back colour beside
  // it.
  ExpectPixels(c, {{5, 5, kRed}, {12, 12, kWhite}, {3, 15, kBlue}}, "picture under the drawing");
  c.setCurrentX(7);
  c.cls();
  // Cls removes the blue line but paints the picture again, and puts the current position back to
  // 0.
  ExpectPixels(c, {{5, 5, kRed}, {3, 15, kWhite}}, "after Cls");
  EXPECT_EQ(c.currentX(), 0);
  c.setBackColor(kGreen);
  // Setting BackColor clears the drawing as Cls does, with the picture kept on top of the new
  // colour.
  ExpectPixels(c, {{5, 5, kRed}, {12, 12, kGreen}}, "BackColor clears");
  c.line(0, 18, 20, 18, kBlue);
  c.resize(30, 25);
  // The old pixels stay in place and the added strips at the right and bottom take the back
  // colour.
  ExpectPixels(c, {{19, 18, kBlue}, {25, 18, kGreen}, {5, 22, kGreen}}, "resized");
  EXPECT_EQ(c.image().width(), 30);
  EXPECT_EQ(c.image().pixel(19, 18), static_cast<std::int32_t>(kBlue));
}

TEST(Canvas, PaintPictureStretches) {
  Canvas c(30, 30);
  c.setScaleMode(vbPixels);
  Canvas source(2, 1, kRed);
  source.setScaleMode(vbPixels);
  source.pset(1, 0, kBlue);
  c.paintPicture(source.image(), 10, 10, 20.0, 10.0);
  // Two source pixels over 20 columns are 10 columns each, with a hard edge between 19 and 20 and
  // no blending.
  ExpectPixels(c, {{10, 10, kRed}, {19, 19, kRed}, {20, 10, kBlue}, {29, 19, kBlue}, {9, 10, kWhite}}, "stretched");
  c.paintPicture(source.image(), 0, 0);
  ExpectPixels(c, {{0, 0, kRed}, {1, 0, kBlue}, {2, 0, kWhite}}, "own size");
  // An empty picture is an error, not a silent no-op.
  EXPECT_EQ(ErrorOf([&] { c.paintPicture(Picture(), 0, 0); }), kErrInvalidPicture);
}

TEST(Canvas, EveryChangeOfThePixelsCounts) {
  // Left in twips, so the 15s and 30s below are pixels 1 and 2.
  Canvas c(10, 10);
  std::uint64_t seen = c.revision();
  const std::function<void()> changes[] = {
      [&] { c.line(0, 0, 15, 15); },
      [&] { c.pset(0, 0); },
      [&] { c.circle(30, 30, 15); },
      [&] { c.print("a"); },
      [&] { c.cls(); },
      [&] { c.setBackColor(0); },
      [&] { c.setPicture(Picture()); },
      [&] { c.resize(5, 5); },
      [&] { c.paintPicture(Picture::blank(1, 1), 0, 0); },
  };
  for (const auto& change : changes) {
    change();
    // Only growth is asked for, so one change may raise the counter by more than one.
    EXPECT_GT(c.revision(), seen);
    seen = c.revision();
  }
  // Setting a colour for later drawing and measuring text must leave the counter alone.
  c.setForeColor(0xFF);
  c.textWidth("abc");
  EXPECT_EQ(c.revision(), seen) << "state alone changes no pixel";
}

TEST(Canvas, RefusesBadPropertyValues) {
  Canvas c;
  EXPECT_EQ(ErrorOf([&] { c.setDrawWidth(0); }), kErrInvalidProperty);
  EXPECT_EQ(ErrorOf([&] { c.setDrawMode(17); }), kErrInvalidProperty);
  // Together with 17 above, this probes just outside both ends of the range 1 to 16.
  EXPECT_EQ(ErrorOf([&] { c.setDrawMode(0); }), kErrInvalidProperty);
  EXPECT_EQ(ErrorOf([&] { c.setScaleMode(8); }), kErrInvalidProperty);
  EXPECT_EQ(ErrorOf([&] { c.setFillStyle(8); }), kErrInvalidProperty);
  EXPECT_EQ(ErrorOf([&] { c.setScaleWidth(0); }), kErrInvalidProperty);
  // Ten thousand million pixels count as lack of memory, not as a bad property value.
  EXPECT_EQ(ErrorOf([&] { c.resize(100000, 100000); }), kErrOutOfMemory);
}

// System colours carry the top bit and an index instead of a colour. The test asks only that this
// mark is gone from the pixels, for the back colour and the pen alike, since the actual colour
// depends on the system table.
TEST(Canvas, SystemColoursAreResolved) {
  Canvas c(10, 10, 0x8000000F);  // button face
  c.setScaleMode(vbPixels);
  EXPECT_NE(c.point(0, 0) & 0x80000000, 0x80000000);
  c.pset(1, 1, 0x80000012);  // button text
  EXPECT_EQ(c.point(1, 1) & 0xFF000000, 0);
}

}  // namespace
}  // namespace fh
