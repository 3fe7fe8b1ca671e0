// Exact pixels of each drawing primitive on the raster DC.
#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/ctlhost_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// '.' white, '#' black (pen), 'o' grey (brush), 'r' red.
char Symbol(COLORREF c) {
  // COLORREF holds blue, green, red from high to low byte, so 0x0000FF is red. An unexpected
  // colour becomes '?', which no expected picture contains, so it always shows up as a mismatch.
  switch (c) {
    case 0xFFFFFF:
      return '.';
    case 0x000000:
      return '#';
    case 0x808080:
      return 'o';
    case 0x0000FF:
      return 'r';
    default:
      return '?';
  }
}

// Writes the top row first and ends each row with a newline, so a failed comparison prints both
// pictures as readable blocks.
std::string PictureText(const fh::control_host_qt::RasterDc& r) {
  std::string s;
  for (int y = 0; y < r.image().height(); ++y) {
    for (int x = 0; x < r.image().width(); ++x) s += Symbol(r.pixel(x, y));
    s += '\n';
  }
  return s;
}

// One drawing and its picture: `expect` has h strings of w characters. `draw` starts with the grey
// brush selected and the DC's initial black pen, so a case selects only what it wants to differ,
// and puts back what it replaced.
struct Case {
  const char* name;
  int w, h;
  std::function<void(HDC)> draw;
  std::vector<std::string> expect;
};

// The host is reset on both sides of each case, so no case depends on the handles or DC state of
// the one before.
class RasterDcTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { fh::ResetHost(); }
  void TearDown() override { fh::ResetHost(); }
};

TEST_P(RasterDcTest, DrawsExactPixels) {
  const Case& c = GetParam();
  // The test keeps its own shared pointer, because the drawing goes through the HDC but the pixels
  // are read from the raster itself.
  auto raster = std::make_shared<fh::control_host_qt::RasterDc>(QSize(c.w, c.h));
  HDC dc = fh::CreateDc(raster);
  HBRUSH grey = CreateSolidBrush(0x808080);
  HGDIOBJ oldBrush = SelectObject(dc, grey);
  c.draw(dc);
  // The old brush goes back first, since a GDI object must not be deleted while it is selected
  // into a DC.
  SelectObject(dc, oldBrush);
  DeleteObject(grey);
  std::string want;
  for (auto& row : c.expect) want += row + "\n";
  EXPECT_EQ(PictureText(*raster), want);
}

// The corners of a five-pointed star in drawing order, each edge skipping a corner. The edges
// therefore cross and enclose the middle twice, which is what tells alternate fill from winding
// fill.
const POINT kStar[] = {{5, 0}, {8, 10}, {0, 3}, {10, 3}, {2, 10}};

// The right and bottom edges of a Rectangle are exclusive: (1, 1, 6, 5) in the first case covers
// columns 1 to 5 and rows 1 to 4, with the outline inside that area. The last lambda turns the
// case name into the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, RasterDcTest,
                         ::testing::Values(Case{"RectangleOutlinesWithPenAndFillsWithBrush",
                                                7,
                                                6,
                                                [](HDC dc) { Rectangle(dc, 1, 1, 6, 5); },
                                                {".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."}},
                                           Case{"RectangleWithNullPenFillsOnePixelLess",
                                                6,
                                                5,
                                                [](HDC dc) {
                                                  HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_PEN));
                                                  // With a pen this would cover columns 1 to 4 and
                                                  // rows 1 to 3. With the null pen the fill stops one
                                                  // pixel earlier on the right and bottom: columns 1
                                                  // to 3, rows 1 and 2.
                                                  Rectangle(dc, 1, 1, 5, 4);
                                                  SelectObject(dc, old);
                                                },
                                                {"......", ".ooo..", ".ooo..", "......", "......"}},
                                           Case{"RectangleWithNullBrushIsAnOutline",
                                                5,
                                                5,
                                                [](HDC dc) {
                                                  HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
                                                  // The inner pixels, columns and rows 1 to 2, must
                                                  // keep the white background even though the grey
                                                  // brush was selected before.
                                                  Rectangle(dc, 0, 0, 4, 4);
                                                  SelectObject(dc, old);
                                                },
                                                {"####.", "#..#.", "#..#.", "####.", "....."}},
                                           Case{"LineToLeavesOutItsEndPoint",
                                                6,
                                                4,
                                                [](HDC dc) {
                                                  // Inks columns 0 to 3 of row 0. Column 4 stays
                                                  // white, which separates this line from the vertical
                                                  // one at column 5.
                                                  MoveTo(dc, 0, 0);
                                                  LineTo(dc, 4, 0);
                                                  MoveTo(dc, 5, 0);
                                                  LineTo(dc, 5, 3);
                                                  // The diagonal inks (0, 1) and (1, 2) and stops
                                                  // before (2, 3), so the last row stays empty.
                                                  MoveTo(dc, 0, 1);
                                                  LineTo(dc, 2, 3);
                                                },
                                                {"####.#", "#....#", ".#...#", "......"}},
                                           Case{"PolylineLeavesOutTheLastPoint",
                                                5,
                                                4,
                                                [](HDC dc) {
                                                  // The first segment inks rows 3 to 1 of column 0 and
                                                  // leaves out (0, 0), which the second segment then
                                                  // inks as its start. Only the end of the whole line,
                                                  // (4, 0), stays white.
                                                  POINT pts[] = {{0, 3}, {0, 0}, {4, 0}};
                                                  Polyline(dc, pts, 3);
                                                },
                                                {"####.", "#....", "#....", "#...."}},
                                           Case{"PenColourAndWidthApply",
                                                5,
                                                3,
                                                [](HDC dc) {
                                                  // The line from (1, 1) to (4, 1) inks columns 1 to
                                                  // 3. The pen is deselected before it is deleted, as
                                                  // with the brush.
                                                  HPEN red = CreatePen(PS_SOLID, 1, 0x0000FF);
                                                  HGDIOBJ old = SelectObject(dc, red);
                                                  MoveTo(dc, 1, 1);
                                                  LineTo(dc, 4, 1);
                                                  SelectObject(dc, old);
                                                  DeleteObject(red);
                                                },
                                                {".....", ".rrr.", "....."}},
                                           Case{"PolygonFillsAlternateAndOutlinesAllEdges",
                                                11,
                                                11,
                                                [](HDC dc) {
                                                  // The null pen leaves only the fill to be seen. In
                                                  // row 4 the edges cross at about x 1.1, 3.8, 6.2 and
                                                  // 8.9; filling between the first and second and
                                                  // between the third and fourth gives columns 2, 3
                                                  // and 7, 8.
                                                  HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_PEN));
                                                  Polygon(dc, kStar, 5);
                                                  SelectObject(dc, old);
                                                },
                                                {"...........", ".....o.....", ".....o.....",
                                                 "ooooo.oooo.",  // the middle is left out: alternate fill
                                                 "..oo...oo..", "...o...o...", "...........", "...oo.oo...",
                                                 "...oo.oo...", "...o...o...", "..........."}},
                                           Case{"PolygonOutlineClosesTheShape",
                                                5,
                                                5,
                                                [](HDC dc) {
                                                  // The edge from (0, 3) back to (0, 0) is not in the
                                                  // array. Polygon adds it, and it inks column 0 from
                                                  // row 3 up to row 1.
                                                  POINT sq[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
                                                  Polygon(dc, sq, 4);
                                                },
                                                {"####.", "#oo#.", "#oo#.", "####.", "....."}},
                                           Case{"FillRectExcludesRightAndBottomAndIgnoresThePen",
                                                5,
                                                4,
                                                [](HDC dc) {
                                                  // Covers columns 1 to 3 and rows 1 to 2. The brush
                                                  // passed in is used, not the grey one selected in
                                                  // the DC.
                                                  RECT rc{1, 1, 4, 3};
                                                  FillRect(dc, &rc, GetStockObject(BLACK_BRUSH));
                                                  // Left equals right, so nothing may be drawn; row 3
                                                  // of the picture would show it if one column were
                                                  // filled.
                                                  RECT empty{2, 2, 2, 4};
                                                  FillRect(dc, &empty, GetStockObject(BLACK_BRUSH));
                                                },
                                                {".....", ".###.", ".###.", "....."}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Where turned text lands relative to its reference point, by quadrant of
// the inked pixels' bounding box: +1 all after the point, -1 all before.
TEST(RasterText, TurnedTextMeetsItsReferencePointAtTheAlignedCorner) {
  // Escapement is in tenths of a degree, counter-clockwise. At 900 the text runs upwards with the
  // tops of its characters to the left: aligned left and top it lies above and to the right of the
  // point, sides +1 and -1. With TA_RIGHT it ends at the point instead, so it lies below.
  struct Case {
    int escapement;
    UINT align;
    int sideX, sideY;
  } cases[] = {
      {0, TA_LEFT | TA_TOP, +1, +1},    {0, TA_RIGHT | TA_BOTTOM, -1, -1},    {900, TA_LEFT | TA_TOP, +1, -1},
      {900, TA_RIGHT, +1, +1},          {1800, TA_LEFT | TA_TOP, -1, -1},     {1800, TA_RIGHT | TA_BOTTOM, +1, +1},
      {2700, TA_LEFT | TA_TOP, -1, +1}, {2700, TA_RIGHT | TA_BOTTOM, +1, -1},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.escapement << " align " << c.align);
    fh::ResetHost();
    auto raster = std::make_shared<fh::control_host_qt::RasterDc>(QSize(100, 100));
    HDC dc = fh::CreateDc(raster);
    LOGFONT lf{};
    // A negative height asks for characters of 16 pixels, not for a line cell of 16.
    lf.lfHeight = -16;
    lf.lfEscapement = static_cast<int16_t>(c.escapement);
    fh::SetFaceName(lf, "ＭＳ ゴシック");
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    SetTextAlign(dc, c.align);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 50, 50, "日本", -1);
    SelectObject(dc, old);
    DeleteObject(f);
    // The bounds start inside out, so if no pixel is black maxX stays -1 and the check below stops
    // the test. Only pixels of exactly 0 count as ink.
    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (raster->pixel(x, y) == 0) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << "nothing drawn";
    // Allows 2 pixels around the reference point at 50: ink that should lie after it may start at
    // 48, and ink that should lie before it may reach 52.
    EXPECT_EQ(c.sideX > 0 ? minX >= 48 : maxX <= 52, true) << minX << ".." << maxX;
    EXPECT_EQ(c.sideY > 0 ? minY >= 48 : maxY <= 52, true) << minY << ".." << maxY;
    // Two characters of 16 pixels span about 32, more than one alone could. The larger side is
    // taken because text turned by 900 or 2700 is tall, not wide.
    EXPECT_GT(std::max(maxX - minX, maxY - minY), 20);  // two characters long
  }
  fh::ResetHost();
}

TEST(RasterText, DrawTextWithUpdateCpStartsAtTheCurrentPosition) {
  fh::ResetHost();
  auto raster = std::make_shared<fh::control_host_qt::RasterDc>(QSize(120, 60));
  HDC dc = fh::CreateDc(raster);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_UPDATECP);
  MoveTo(dc, 70, 30);
  // The box ends at x 60, left of the current position at 70, so text placed by the box would
  // start well before 70. DT_NOCLIP is needed because clipping to the box would cut away
  // everything drawn from 70 on.
  RECT box{0, 0, 60, 60};
  DrawText(dc, "AB", -1, &box, DT_SINGLELINE | DT_NOCLIP);
  int minX = 999;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x)
      if (raster->pixel(x, y) == 0) minX = std::min(minX, x);
  EXPECT_GE(minX, 70);
  EXPECT_GT(fh::DcStateOf(dc).pos.x, 70);  // moved on by the text's width
  // GetTextExtent packs the width into the low word and the height into the high word; the
  // position must move by exactly that width.
  EXPECT_EQ(fh::DcStateOf(dc).pos.x - 70, LOWORD(GetTextExtent(dc, "AB", 2)));
  fh::ResetHost();
}

}  // namespace
