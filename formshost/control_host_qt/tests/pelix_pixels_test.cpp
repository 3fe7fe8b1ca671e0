// Exact pixels of the tab control library's tabs and scroll buttons on the
// raster DC, when libpelix.so was built beside this test: two tabs on a top
// row (the first current, the second behind it) in each shape, with and
// without 3-D edges, and the two scroll buttons raised and pressed. No
// caption, so no text is drawn. Tabs are 24 x 19 pixels.
#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/ctlhost_host.h"
#include "formshost/program_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Compares what the tab control paints, pixel for pixel, with pictures written as rows of letters.
// For each case the fixture resets the host and loads the library; the test then creates one
// control, points its window at a raster picture, sets the properties and sends WM_PAINT, followed
// by a click if the case asks for one. Symbol turns every pixel of the cropped area into a letter,
// and the joined rows are compared as one text. The parent's brush handler and the raster are both
// in place before the paint message, since the picture depends on them.
constexpr COLORREF kBackground = 0x00FFFF;  // the parent's WM_CTLCOLOR brush
// Face and shadow of the front tab, as COLORREF values with blue in the highest of the three
// bytes. The test sets only the face colour, so the shadow has to come from the control: it is the
// face with 0x40 less in each channel, C0 to 80 and 80 to 40.
constexpr COLORREF kFront = 0xC08080, kFrontShadow = 0x804040;
// The same step for the tab behind: 0x80C080 less 0x404040 is 0x408040. The two faces differ in
// blue and green, so a tab filled with the other tab's colour shows as the wrong letter.
constexpr COLORREF kBack = 0x80C080, kBackShadow = 0x408040;

// '.' background, 'F' front tab and body, 'B' back tab, 's' front shadow,
// 'b' back shadow, '#' black, 'w' white, 'a' button face, 'g' button shadow.
char Symbol(COLORREF c) {
  // The colours must match exactly; there is no tolerance for nearly equal shades. Two equal
  // constants among the labels would not compile, so each letter stands for one colour.
  switch (c) {
    case kBackground:
      return '.';
    case kFront:
      return 'F';
    case kBack:
      return 'B';
    case kFrontShadow:
      return 's';
    case kBackShadow:
      return 'b';
    // Black draws the outlines of tabs and buttons and also the arrows on the scroll buttons.
    case 0x000000:
      return '#';
    // White is the lit edge. It appears in the pictures with 3-D edges and is absent from the flat
    // one.
    case 0xFFFFFF:
      return 'w';
    // This grey and the darker one below occur only in the two scroll button pictures; a tab
    // picture that contains either letter is wrong.
    case 0xC0C0C0:
      return 'a';
    case 0x808080:
      return 'g';
    // A colour outside the palette becomes a visible mark instead of stopping the test, so the
    // printed picture still shows where the stray pixel lies.
    default:
      return '?';
  }
}

// One picture to check: the property values for the control, the part of it to read and the
// letters expected there. The initialisers below are positional, so a new field in the middle
// shifts the values of every case.
struct Case {
  const char* name;
  // Passed unchanged to the Style property. The cases use 0 to 3, and each value gives another
  // outline at the top corners of the tabs.
  int style;
  bool style3D;
  int tabs;
  // Decides whether scroll buttons appear. Two tabs of 24 pixels take 48 and fit into 64; four
  // take 96, more than the 90 given, so those cases show the buttons.
  int width;  // of the control; 58 pixels high, room for 19-pixel tabs
  // In pixels of the control, with right and bottom excluded. {0, 0, 52, 24} reads 24 rows of 52
  // letters, and {50, 0, 90, 21} reads 21 rows of 40. `expect` must have exactly that shape, or
  // the texts differ even when the pixels are right.
  RECT crop;
  bool pressFirstButton;  // a click on the first button, which cannot move the row
  std::vector<std::string> expect;
};

// GoogleTest finds this function by its argument type and uses it to print the parameter. Without
// it, a failure would list the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Gives every case a newly reset host with the library loaded, so no control, property or window
// from an earlier case can affect the pixels.
class PelixPixels : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    auto lib = fh::PrivateLibraryDirectory() / "libpelix.so";
    // A skip in SetUp leaves out the test body, but TearDown still runs. A build without the
    // library therefore reports skipped cases, not failures.
    if (!std::filesystem::exists(lib)) GTEST_SKIP() << "libpelix.so not built";
    // The reset comes before the load, because a reset afterwards would act on the host that has
    // just been given the library.
    fh::ResetHost();
    model = fh::FirstModel(fh::LoadControlLibrary(lib.string()));
    // A library that exists but yields no control class is a failure, not a skip. Being fatal, it
    // also keeps the body from running with a null model.
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override { fh::ResetHost(); }

  // Sets a property by its name, so the cases don't depend on the order of the control's property
  // table. The assertion leaves only this helper: a name that is not found marks the test as
  // failed and sets nothing, while the test itself goes on.
  void set(HCTL ctl, const char* name, int32_t value) {
    int index = fh::PropertyIndex(model, name);
    ASSERT_GE(index, 0) << name;
    fh::SetProperty(ctl, index, value);
  }

  // Looked up again for each case, after the reset in SetUp. The tests only read through it.
  const MODEL* model = nullptr;
};

TEST_P(PelixPixels, DrawsTheShapeOfItsPointLists) {
  const Case& c = GetParam();
  // The control and the raster share this height, so their coordinates match one to one.
  constexpr int kHeight = 58;
  HWND form = fh::CreateTopWindow(200, 100);
  HBRUSH background = CreateSolidBrush(kBackground);
  // The control asks its parent for the background through WM_CTLCOLOR, and this handler answers
  // with the brush; every other message gets 0. The brush handle is captured by value. The '.'
  // letters around the rounded and slanted corners depend on this answer.
  fh::SetMessageHandler(
      form, [background](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_CTLCOLOR ? background : 0; });
  HCTL ctl = fh::CreateControl(model, form, c.width, kHeight);
  auto raster = std::make_shared<fh::control_host_qt::RasterDc>(QSize(c.width, kHeight));
  // From here on the control paints into the raster, which the test reads back directly. The test
  // keeps its own shared pointer, so the pixels stay readable to the end.
  fh::SetWindowSurface(fh::ControlWindow(ctl), raster);
  set(ctl, "Style", c.style);
  set(ctl, "Style3D", c.style3D);
  set(ctl, "FrontTabColor", kFront);
  set(ctl, "BackTabColor", kBack);
  set(ctl, "TabWidth", fh::PixelsToTwips(24));
  set(ctl, "TabHeight", fh::PixelsToTwips(19));
  set(ctl, "Tabs", c.tabs);
  set(ctl, "CurrTab", 1);
  // Sent by hand once all properties are set, so the picture shows their final values. The sizes
  // above are converted to twips first, because the control's properties take twips while the
  // pictures count pixels.
  fh::SendToControl(ctl, WM_PAINT, 0, 0);
  // With a width of 90 the first button covers x = 52 to 70, and the click goes to x = 61, y = 9,
  // the middle of its 19 by 19 pixels. No WM_PAINT follows and no button-up is sent, so the
  // pressed look has to be drawn while this message is handled, and it is still there when the
  // pixels are read.
  if (c.pressFirstButton)  // the first button starts 38 pixels before the right end
    fh::SendToControl(ctl, WM_LBUTTONDOWN, 0, MAKELONG(c.width - 38 + 9, 9));

  std::string got, want;
  // Reads the crop row by row in the control's own coordinates. In the button cases the first
  // letter of a row is x = 50, so the button frame that starts at x = 52 is the third letter.
  for (int y = c.crop.top; y < c.crop.bottom; ++y) {
    for (int x = c.crop.left; x < c.crop.right; ++x) got += Symbol(raster->pixel(x, y));
    got += '\n';
  }
  // Each row ends in a line break, just as in `got`. The two texts then line up, and a failure can
  // be read as a picture, line by line.
  for (const auto& row : c.expect) want += row + '\n';
  // One comparison for the whole picture, so a failure prints both pictures together instead of
  // one message for each wrong pixel.
  EXPECT_EQ(got, want);
}

// In the tab pictures, rows 0 to 18 are the tabs and row 19 is the upper edge of the body. That
// edge starts right of the front tab, at column 24 in most of them, because the front tab opens
// into the body. In the two button pictures the second button is the same. The pressed first one
// swaps its light and dark edges, and its arrow moves one pixel right and down: the tip goes from
// row 9, column 9 to row 10, column 10. The case names also become the test names, so they must be
// unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tabs, PelixPixels,
    ::testing::Values(Case{"NormalWithEdges",
                           0,
                           true,
                           2,
                           64,
                           {0, 0, 52, 24},
                           false,
                           {"...###################.....###################......",
                            "..#wwwwwwwwwwwwwwwwwws#...#wwwwwwwwwwwwwwwwwwb#.....",
                            ".#wwwwwwwwwwwwwwwwwwwss#.#wBBBBBBBBBBBBBBBBBBBb#....",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss############################",
                            "#wwFFFFFFFFFFFFFFFFFFFsswwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            "#wwFFFFFFFFFFFFFFFFFFFswwwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            "#wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                            "#wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}},
                      Case{"SlantWithEdges",
                           1,
                           true,
                           2,
                           64,
                           {0, 0, 52, 24},
                           false,
                           {"....#################.......#################.......",
                            "....#wwwwwwwwwwwwwws#.......#wwwwwwwwwwwwwwb#.......",
                            "....#wwwwwwwwwwwwwss#.......#wBBBBBBBBBBBBBb#.......",
                            "...#FwwFFFFFFFFFFFssF#.....#BwBBBBBBBBBBBBBbB#......",
                            "...#wFwFFFFFFFFFFFsFs#.....#wBBBBBBBBBBBBBBBb#......",
                            "...#wwFFFFFFFFFFFFFss#.....#wBBBBBBBBBBBBBBBb#......",
                            "...#wwFFFFFFFFFFFFFss#.....#wBBBBBBBBBBBBBBBb#......",
                            "...#wwFFFFFFFFFFFFFss#.....#wBBBBBBBBBBBBBBBb#......",
                            "..#wFwFFFFFFFFFFFFFsFs#...#wBBBBBBBBBBBBBBBBBb#.....",
                            "..#wwFFFFFFFFFFFFFFFss#...#wBBBBBBBBBBBBBBBBBb#.....",
                            "..#wwFFFFFFFFFFFFFFFss#...#wBBBBBBBBBBBBBBBBBb#.....",
                            "..#wwFFFFFFFFFFFFFFFss#...#wBBBBBBBBBBBBBBBBBb#.....",
                            ".#FwwFFFFFFFFFFFFFFFssF#.#BwBBBBBBBBBBBBBBBBBbB#....",
                            ".#wwFFFFFFFFFFFFFFFFFss#.#wBBBBBBBBBBBBBBBBBBBb#....",
                            ".#wwFFFFFFFFFFFFFFFFFss#.#wBBBBBBBBBBBBBBBBBBBb#....",
                            ".#wwFFFFFFFFFFFFFFFFFss#.#wBBBBBBBBBBBBBBBBBBBb#....",
                            ".#wwFFFFFFFFFFFFFFFFFss#.#wBBBBBBBBBBBBBBBBBBBb#....",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#w##########################",
                            "#wwFFFFFFFFFFFFFFFFFFFsswwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            "#wwFFFFFFFFFFFFFFFFFFFswwwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            "#wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                            "#wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}},
                      Case{"RoundWithEdges",
                           2,
                           true,
                           2,
                           64,
                           {0, 0, 52, 24},
                           false,
                           {"........########................########............",
                            "......##wwwwwwws##............##wwwwwwwb##..........",
                            ".....#wwwwwwwwwsss##.........#wwBBBBBBBBbb##........",
                            "....#wwwFFFFFFFFssss#.......#wBBBBBBBBBBBBbb#.......",
                            "...#wwFFFFFFFFFFFFsss#.....#wBBBBBBBBBBBBBBBb#......",
                            "..#wwFFFFFFFFFFFFFFFss#...#wBBBBBBBBBBBBBBBBBb#.....",
                            "..#wwFFFFFFFFFFFFFFFFss#..#wBBBBBBBBBBBBBBBBBBb#....",
                            ".#wwFFFFFFFFFFFFFFFFFss#.#wBBBBBBBBBBBBBBBBBBBb#....",
                            ".#wwFFFFFFFFFFFFFFFFFFss##wBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss############################",
                            "#wwFFFFFFFFFFFFFFFFFFFsswwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            "#wwFFFFFFFFFFFFFFFFFFFswwwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            "#wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                            "#wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}},
                      Case{"SquareWithEdges",
                           3,
                           true,
                           2,
                           64,
                           {0, 0, 52, 24},
                           false,
                           {"#################################################...",
                            "#wwwwwwwwwwwwwwwwwwwwwws#wwwwwwwwwwwwwwwwwwwwwwb#...",
                            "#wwwwwwwwwwwwwwwwwwwwwss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss#wBBBBBBBBBBBBBBBBBBBBBb#...",
                            "#wwFFFFFFFFFFFFFFFFFFFss############################",
                            "#wwFFFFFFFFFFFFFFFFFFFsswwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            "#wwFFFFFFFFFFFFFFFFFFFswwwwwwwwwwwwwwwwwwwwwwwwwwwww",
                            "#wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                            "#wwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}},
                      Case{"NormalFlat",
                           0,
                           false,
                           2,
                           64,
                           {0, 0, 52, 24},
                           false,
                           {"...###################.....###################......",
                            "..#FFFFFFFFFFFFFFFFFFF#...#BBBBBBBBBBBBBBBBBBB#.....",
                            ".#FFFFFFFFFFFFFFFFFFFFF#.#BBBBBBBBBBBBBBBBBBBBB#....",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF#BBBBBBBBBBBBBBBBBBBBBBB#...",
                            "#FFFFFFFFFFFFFFFFFFFFFFF############################",
                            "#FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                            "#FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                            "#FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                            "#FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}},
                      Case{"ScrollButtonsRaised",
                           0,
                           true,
                           4,
                           90,
                           {50, 0, 90, 21},
                           false,
                           {"..######################################", "..#wwwwwwwwwwwwwwwwa##wwwwwwwwwwwwwwwwa#",
                            "..#wwwwwwwwwwwwwwwag##wwwwwwwwwwwwwwwag#", "..#wwaaaaaaaaaaaaagg##wwaaaaaaaaaaaaagg#",
                            "..#wwaaaaaaaaaaaaagg##wwaaaaaaaaaaaaagg#", "..#wwaaaaaaaa#aaaagg##wwaaaa#aaaaaaaagg#",
                            "..#wwaaaaaaa##aaaagg##wwaaaa##aaaaaaagg#", "..#wwaaaaaa###aaaagg##wwaaaa###aaaaaagg#",
                            "..#wwaaaaa####aaaagg##wwaaaa####aaaaagg#", "..#wwaaaa#####aaaagg##wwaaaa#####aaaagg#",
                            "..#wwaaaaa####aaaagg##wwaaaa####aaaaagg#", "..#wwaaaaaa###aaaagg##wwaaaa###aaaaaagg#",
                            "..#wwaaaaaaa##aaaagg##wwaaaa##aaaaaaagg#", "..#wwaaaaaaaa#aaaagg##wwaaaa#aaaaaaaagg#",
                            "..#wwaaaaaaaaaaaaagg##wwaaaaaaaaaaaaagg#", "..#wwaaaaaaaaaaaaagg##wwaaaaaaaaaaaaagg#",
                            "..#waggggggggggggggg##waggggggggggggggg#", "..#agggggggggggggggg##agggggggggggggggg#",
                            "..######################################", "########################################",
                            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwF#"}},
                      Case{"FirstScrollButtonPressed",
                           0,
                           true,
                           4,
                           90,
                           {50, 0, 90, 21},
                           true,
                           {"..######################################", "..#gggggggggggggggga##wwwwwwwwwwwwwwwwa#",
                            "..#gaaaaaaaaaaaaaaaa##wwwwwwwwwwwwwwwag#", "..#gaaaaaaaaaaaaaaaa##wwaaaaaaaaaaaaagg#",
                            "..#gaaaaaaaaaaaaaaaa##wwaaaaaaaaaaaaagg#", "..#gaaaaaaaaaaaaaaaa##wwaaaa#aaaaaaaagg#",
                            "..#gaaaaaaaaaa#aaaaa##wwaaaa##aaaaaaagg#", "..#gaaaaaaaaa##aaaaa##wwaaaa###aaaaaagg#",
                            "..#gaaaaaaaa###aaaaa##wwaaaa####aaaaagg#", "..#gaaaaaaa####aaaaa##wwaaaa#####aaaagg#",
                            "..#gaaaaaa#####aaaaa##wwaaaa####aaaaagg#", "..#gaaaaaaa####aaaaa##wwaaaa###aaaaaagg#",
                            "..#gaaaaaaaa###aaaaa##wwaaaa##aaaaaaagg#", "..#gaaaaaaaaa##aaaaa##wwaaaa#aaaaaaaagg#",
                            "..#gaaaaaaaaaa#aaaaa##wwaaaaaaaaaaaaagg#", "..#gaaaaaaaaaaaaaaaa##wwaaaaaaaaaaaaagg#",
                            "..#gaaaaaaaaaaaaaaaa##waggggggggggggggg#", "..#aaaaaaaaaaaaaaaaa##agggggggggggggggg#",
                            "..######################################", "########################################",
                            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwF#"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
