// One tab and one scroll button drawn into a recording DC: shapes, 3-D lines,
// the opening of the current tab, caption placement and the GDI objects used.
#include <memory>

#include <gtest/gtest.h>

#include <formshost/ctlhost_host.h>

#include "dc_trace.h"
#include "tabcontrol/tab_drawing.h"

namespace pelix::test {
namespace {

using Lines = std::vector<std::string>;

// Gives each test a fresh record and a fresh recording DC. The shared surface stays in the
// fixture, so a test can read back the calls made through the dc handle. Fields not set in SetUp
// keep the zero from the member initializer, so a test starts with tabs on top, style 0, no 3-D
// and angle 0. With FirstTab 1, tab 1 covers x 0 to 48 and y 0 to 32, which is where the plain
// coordinates below come from.
class DrawOne : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    surface = std::make_shared<FixedTextDc>();
    dc = fh::CreateDc(surface);
    rec.clientRect = {0, 0, 300, 200};
    rec.tabWidthPx = 48;
    rec.tabHeightPx = 32;
    rec.Tabs = 8;
    rec.CurrTab = 1;
    rec.FirstTab = 1;
    rec.Alignment = 7;
    rec.FrontTabColor = 0x00C0C0C0;
    rec.frontShadow = 0x00808080;
    rec.BackTabColor = 0x00FFC0A0;
    rec.backShadow = 0x00BF8060;
  }
  void TearDown() override { fh::ResetHost(); }

  // Draws tab i (current when i is CurrTab) and checks the object account.
  void Draw(int i, const char* text = "") {
    // Without clearing, the tests that draw in a loop would also see the calls of the cases
    // before.
    surface->clear();
    // The account has to exist before DrawTab runs, because check() afterwards compares against
    // the state it started from.
    const fh::ObjectAccount account(dc);
    DrawTab(rec, dc, i, text);
    EXPECT_EQ(account.check(), "");
  }
  Lines Named(const std::vector<std::string>& names) const { return Trace(surface->calls, names); }

  TabRecord rec{};
  std::shared_ptr<FixedTextDc> surface;
  HDC dc = 0;
};

TEST_F(DrawOne, CurrentSlantTabWith3DMakesThisExactCallSequence) {
  rec.Style = 1;
  rec.Style3D = 1;
  Draw(1, "Tab");
  // The whole trace is compared, so a reordered or extra call fails here. The caption box is the
  // slant tab's (0,0,44,32) moved in by 2 pixels for the 3-D lines, giving (2,2,42,30). The
  // opening follows the caption. The stock objects and SetBkMode(2), which is OPAQUE, come last
  // and leave the DC without any of the drawing's own objects selected.
  const Lines expected = {
      "SelectObject brush",
      "SelectObject font",
      "SetBkMode(1)",
      "Polygon[(0,32) (4,0) (44,0) (48,32)]",
      "SelectObject stock pen",
      "Polyline[(1,33) (1,32) (5,1) (43,1)]",
      "Polyline[(2,34) (2,32) (6,2) (42,2)]",
      "SelectObject pen",
      "Polyline[(43,1) (47,32) (47,34)]",
      "Polyline[(42,2) (46,32) (46,35)]",
      "SelectObject stock pen",
      "GetTextExtent(3)",
      "SetTextAlign(0)",
      "DrawText(-1,2,2,42,30,37)",
      "SetTextAlign(0)",
      "SelectObject pen",
      "Rectangle(3,32,47,36)",
      "SelectObject stock pen",
      "SelectObject stock brush",
      "SelectObject stock font",
      "SetBkMode(2)",
  };
  EXPECT_EQ(Trace(surface->calls), expected);

  // The trace shows only the kind of a selected object, so colours are read from the DC state
  // stored with each call. Polylines 0 and 1 are the white pair, 2 and 3 the shadow pair.
  const auto polylines = surface->named("Polyline");
  EXPECT_EQ(polylines[0].state.penInfo.color, 0x00FFFFFFu);
  EXPECT_EQ(polylines[2].state.penInfo.color, 0x00808080u);  // frontShadow
  const auto polygon = surface->named("Polygon").at(0);
  EXPECT_EQ(polygon.state.brushInfo.color, 0x00C0C0C0u);
  EXPECT_EQ(polygon.state.penInfo.color, 0u);  // the DC's black pen
  // With a null pen GDI fills one pixel less to the right and below, so Rectangle(3,32,47,36)
  // covers x 3 to 45 and y 32 to 34. That leaves the 3-D lines at x 1, 2, 46 and 47 standing.
  const auto opening = surface->named("Rectangle").at(0);
  EXPECT_TRUE(opening.state.penInfo.null());
  EXPECT_EQ(opening.state.brushInfo.color, 0x00C0C0C0u);
  EXPECT_EQ(surface->named("DrawText").at(0).text, "Tab");
  EXPECT_EQ(surface->named("DrawText").at(0).state.bkMode, TRANSPARENT);
}

TEST_F(DrawOne, OutlineOfEachStyle) {
  const struct {
    int16_t style, height;
    const char* outline;
  } cases[] = {
      {0, 32, "Polygon[(0,32) (0,3) (3,0) (45,0) (48,3) (48,32)]"},
      {1, 32, "Polygon[(0,32) (4,0) (44,0) (48,32)]"},
      {2, 32, "Polygon[(0,32) (0,9) (1,8) (2,5) (5,2) (9,0) (39,0) (40,1) (43,2) (46,5) (48,9) (48,32)]"},
      {3, 32, "Polygon[(0,32) (0,0) (48,0) (48,32)]"},
      // Shallower than the rounded corners: drawn as computed, past the edge line.
      {2, 6, "Polygon[(0,6) (0,9) (1,8) (2,5) (5,2) (9,0) (39,0) (40,1) (43,2) (46,5) (48,9) (48,6)]"},
  };
  // Style3D is 0 as well, so no polylines are drawn and each trace must hold the polygon alone.
  rec.CurrTab = 2;  // tab 1 is not current: no opening
  for (const auto& c : cases) {
    rec.Style = c.style;
    rec.tabHeightPx = c.height;
    Draw(1);
    EXPECT_EQ(Named({"Polygon", "Polyline", "Rectangle"}), Lines{c.outline}) << "style " << c.style;
  }
}

// The expected polylines list the white ones first, then an equal number in shadowPen. That colour
// is frontShadow for the current tab and backShadow for the others.
struct LinesCase {
  int16_t style, position;
  bool current;
  Lines polylines;
  COLORREF shadowPen;
};

TEST_F(DrawOne, ThreeDLinesSplitIntoWhiteAndShadow) {
  // A tab that is not current gets one white and one shadow line, the current tab two of each. The
  // current tab's lines also run past the edge line into the body: at the bottom the edge is y 167
  // (200 - 32 - 1), and the ends lie at 166, 165, 165 and 164.
  const LinesCase cases[] = {
      {3, 0, false, {"Polyline[(1,31) (1,1) (47,1)]", "Polyline[(47,1) (47,32)]"}, 0x00BF8060},
      {0,
       1,
       true,
       {"Polyline[(1,166) (1,196) (3,198)]", "Polyline[(2,165) (2,196) (3,197)]",
        "Polyline[(3,198) (45,198) (47,196) (47,165)]", "Polyline[(3,197) (45,197) (46,196) (46,164)]"},
       0x00808080},
      {2,
       2,
       false,
       {"Polyline[(31,1) (9,1) (8,2) (5,3) (3,5) (1,9) (1,39)]",
        "Polyline[(1,39) (2,40) (3,43) (5,45) (9,47) (32,47)]"},
       0x00BF8060},
      {1, 3, false, {"Polyline[(268,1) (267,1) (298,5)]", "Polyline[(298,5) (298,43) (267,47) (267,47)]"}, 0x00BF8060},
  };
  rec.Style3D = 1;
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " position " << c.position);
    rec.Style = c.style;
    rec.Position = c.position;
    // Tab 1 is drawn in each case; moving CurrTab to 2 is what makes it a background tab.
    rec.CurrTab = c.current ? 1 : 2;
    Draw(1);
    EXPECT_EQ(Named({"Polyline"}), c.polylines);
    const auto polylines = surface->named("Polyline");
    // Splitting by half serves both counts: of two polylines only index 0 is white, of four
    // indexes 0 and 1 are.
    for (size_t j = 0; j < polylines.size(); ++j)
      EXPECT_EQ(polylines[j].state.penInfo.color, j < polylines.size() / 2 ? 0x00FFFFFFu : c.shadowPen);
  }
}

TEST_F(DrawOne, Without3DOnlyTheOutlineAndAShallowOpening) {
  // Style3D stays 0, so the opening is only 2 deep instead of 4. Filled with a null pen,
  // (1,32,49,34) covers x 1 to 47 on row 32 alone, which clears the edge line but keeps the
  // outline at x 0 and 48. The caption is empty here, yet DrawText is still called.
  rec.Style = 3;
  Draw(1);
  EXPECT_EQ(Named({"Polygon", "Polyline", "Rectangle", "DrawText"}),
            (Lines{"Polygon[(0,32) (0,0) (48,0) (48,32)]", "DrawText(-1,0,0,48,32,37)", "Rectangle(1,32,49,34)"}));
}

TEST_F(DrawOne, OpeningOfTheCurrentTabForEachPosition) {
  // The opening sits on the body's edge line, at 32 for top and left, at 167 (200 - 32 - 1) for
  // bottom and at 267 (300 - 32 - 1) for right. In 3-D it reaches two pixels further into the
  // body, so at the bottom it starts at 165 and not 167. Tab 2 is tab 1 shifted by one width: 3 +
  // 48 = 51.
  const struct {
    int16_t position, style3D;
    int tab;
    const char* rect;
  } cases[] = {
      {0, 1, 1, "Rectangle(3,32,47,36)"},   {0, 0, 1, "Rectangle(1,32,49,34)"},   {0, 1, 2, "Rectangle(51,32,95,36)"},
      {1, 1, 1, "Rectangle(3,165,47,169)"}, {1, 0, 1, "Rectangle(1,167,49,169)"}, {2, 1, 1, "Rectangle(32,3,36,47)"},
      {2, 0, 1, "Rectangle(32,1,34,49)"},   {3, 1, 1, "Rectangle(265,3,269,47)"}, {3, 0, 1, "Rectangle(267,1,269,49)"},
  };
  for (const auto& c : cases) {
    rec.Position = c.position;
    rec.Style3D = c.style3D;
    rec.CurrTab = static_cast<int16_t>(c.tab);
    Draw(c.tab);
    EXPECT_EQ(Named({"Rectangle"}), Lines{c.rect}) << "position " << c.position << " 3-D " << c.style3D;
  }
}

TEST_F(DrawOne, CaptionBoxOfEachStyle) {
  // The numbers after -1 are left, top, right, bottom and the format flags. A slant tab loses 4
  // pixels at the far end of the row (48 - 4 = 44), at the top and at the right alike. A round tab
  // loses 2 in depth, and along the row it ends at 43 on top but at 46 on the left.
  const struct {
    int16_t style, position;
    const char* drawText;
  } cases[] = {
      {0, 0, "DrawText(-1,0,0,48,32,37)"},    {1, 0, "DrawText(-1,0,0,44,32,37)"},
      {2, 0, "DrawText(-1,0,2,43,32,37)"},    {2, 2, "DrawText(-1,2,0,32,46,37)"},
      {3, 1, "DrawText(-1,0,167,48,199,37)"}, {3, 3, "DrawText(-1,267,0,299,48,37)"},
      {1, 3, "DrawText(-1,267,0,299,44,37)"},
  };
  rec.CurrTab = 2;
  for (const auto& c : cases) {
    rec.Style = c.style;
    rec.Position = c.position;
    Draw(1, "x");
    EXPECT_EQ(Named({"DrawText"}), Lines{c.drawText}) << "style " << c.style << " position " << c.position;
  }
}

// The width comes last with a default, so only the case with text wider than its tab has to give
// one.
struct CaptionCase {
  int16_t angle, alignment, style3D;
  Lines calls;  // SetTextAlign, MoveTo, DrawText
  int16_t width = 48;
};

TEST_F(DrawOne, CaptionPlacementByAngleAndAlignment) {
  // Square tab in slot 0: box (0, 0, W, 32), text 30 x 12.
  const CaptionCase cases[] = {
      {0, 7, 0, {"SetTextAlign(0)", "DrawText(-1,0,0,48,32,37)", "SetTextAlign(0)"}},
      {0, 0, 1, {"SetTextAlign(0)", "DrawText(-1,2,2,46,30,16)", "SetTextAlign(0)"}},
      {2, 0, 0, {"SetTextAlign(10)", "DrawText(-1,0,0,48,32,16)", "SetTextAlign(0)"}},
      {2, 5, 0, {"SetTextAlign(10)", "DrawText(-1,0,0,48,32,42)", "SetTextAlign(0)"}},
      {1, 0, 0, {"SetTextAlign(2)", "DrawText(-1,0,0,48,32,16)", "SetTextAlign(0)"}},
      {1, 3, 0, {"SetTextAlign(2)", "DrawText(-1,0,0,48,32,18)", "SetTextAlign(0)"}},
      {1, 6, 0, {"SetTextAlign(2)", "DrawText(-1,0,0,48,32,17)", "SetTextAlign(0)"}},
      {1, 1, 0, {"SetTextAlign(1)", "MoveTo(0,22)", "DrawText(-1,0,0,48,32,36)", "SetTextAlign(0)"}},
      {1, 2, 0, {"SetTextAlign(1)", "MoveTo(0,32)", "DrawText(-1,0,0,48,32,40)", "SetTextAlign(0)"}},
      {1, 4, 0, {"SetTextAlign(9)", "MoveTo(48,22)", "DrawText(-1,0,0,48,32,38)", "SetTextAlign(0)"}},
      {1, 5, 0, {"SetTextAlign(9)", "MoveTo(48,32)", "DrawText(-1,0,0,48,32,42)", "SetTextAlign(0)"}},
      {1, 7, 0, {"SetTextAlign(1)", "MoveTo(9,22)", "DrawText(-1,0,0,48,32,37)", "SetTextAlign(0)"}},
      {1, 8, 1, {"SetTextAlign(1)", "MoveTo(9,30)", "DrawText(-1,2,2,46,30,41)", "SetTextAlign(0)"}},
      // Text wider than the tab: (0 + 19 - 30) shifted right by one bit is -6, not -5.
      {1, 7, 0, {"SetTextAlign(1)", "MoveTo(-6,22)", "DrawText(-1,0,0,19,32,37)", "SetTextAlign(0)"}, 19},
      {3, 0, 0, {"SetTextAlign(8)", "DrawText(-1,0,0,48,32,16)", "SetTextAlign(0)"}},
      {3, 3, 0, {"SetTextAlign(8)", "DrawText(-1,0,0,48,32,18)", "SetTextAlign(0)"}},
      {3, 6, 0, {"SetTextAlign(8)", "DrawText(-1,0,0,48,32,17)", "SetTextAlign(0)"}},
      {3, 1, 1, {"SetTextAlign(11)", "MoveTo(2,22)", "DrawText(-1,2,2,46,30,36)", "SetTextAlign(0)"}},
      {3, 2, 0, {"SetTextAlign(11)", "MoveTo(0,32)", "DrawText(-1,0,0,48,32,40)", "SetTextAlign(0)"}},
      {3, 4, 0, {"SetTextAlign(3)", "MoveTo(48,22)", "DrawText(-1,0,0,48,32,38)", "SetTextAlign(0)"}},
      {3, 5, 0, {"SetTextAlign(3)", "MoveTo(48,32)", "DrawText(-1,0,0,48,32,42)", "SetTextAlign(0)"}},
      {3, 7, 0, {"SetTextAlign(3)", "MoveTo(39,22)", "DrawText(-1,0,0,48,32,37)", "SetTextAlign(0)"}},
      {3, 8, 1, {"SetTextAlign(3)", "MoveTo(39,30)", "DrawText(-1,2,2,46,30,41)", "SetTextAlign(0)"}},
  };
  rec.Style = 3;
  rec.CurrTab = 2;
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " alignment " << c.alignment << " 3-D " << c.style3D);
    rec.Angle = c.angle;
    rec.Alignment = c.alignment;
    rec.Style3D = c.style3D;
    rec.tabWidthPx = c.width;
    Draw(1, "Caption");
    EXPECT_EQ(Named({"SetTextAlign", "MoveTo", "DrawText"}), c.calls);
    // lfEscapement counts tenths of a degree, so each step of Angle adds 900.
    EXPECT_EQ(surface->named("DrawText").at(0).state.fontInfo.lfEscapement, c.angle * 900);
  }
}

TEST_F(DrawOne, RotatedFontKeepsTheRestOfTheControlsFont) {
  LOGFONT lf{};
  // The orientation is deliberately unlike any escapement the control sets: it must come back as
  // 450 while the escapement becomes 3 * 900 = 2700.
  lf.lfHeight = -21;
  lf.lfOrientation = 450;
  lf.lfWeight = 700;
  fh::SetFaceName(lf, "IPAGothic");
  const HFONT font = CreateFontIndirect(&lf);
  rec.tabFont = font;
  rec.Angle = 3;
  Draw(1, "x");
  const LOGFONT used = surface->named("DrawText").at(0).state.fontInfo;
  EXPECT_EQ(used.lfEscapement, 2700);
  EXPECT_EQ(used.lfOrientation, 450);
  EXPECT_EQ(used.lfHeight, -21);
  EXPECT_EQ(used.lfWeight, 700);
  EXPECT_STREQ(used.lfFaceName, "IPAGothic");
  // The test created this font, so the test deletes it, after the last drawing that uses it.
  DeleteObject(font);
}

// The origin is the expected top left corner of the 19 pixel button. On a top row button 1 starts
// at 300 - 2 * 19 = 262 and button 2 at 281, both at y 32 - 19 = 13.
struct ArrowCase {
  int16_t position;
  int k;
  bool pressed;
  POINT origin;
  const char* triangle;
};

TEST_F(DrawOne, ScrollButtonsRaisedAndPressed) {
  // Button 1 points to the start of the row and button 2 to its end. Relative to its corner the
  // raised left arrow is (7,9) (11,5) (11,13). The pressed up arrow has its tip at (10,8), one
  // pixel right and down of the mirrored tip (9,7).
  const ArrowCase cases[] = {
      {0, 1, false, {262, 13}, "Polygon[(269,22) (273,18) (273,26)]"},
      {1, 2, false, {281, 168}, "Polygon[(288,173) (292,177) (288,181)]"},
      {2, 2, true, {13, 181}, "Polygon[(19,189) (23,193) (27,189)]"},
      {3, 1, true, {268, 162}, "Polygon[(274,174) (278,170) (282,174)]"},
  };
  // MoveTo, LineTo, LineTo offsets from the button's corner.
  const int raisedWhite[2][6] = {{1, 16, 1, 1, 17, 1}, {2, 15, 2, 2, 16, 2}};
  // The button's outline takes offsets 0 and 18, so the outer lines run at 1 and 17 and the inner
  // ones at 2 and 16.
  const int raisedShadow[2][6] = {{17, 2, 17, 17, 1, 17}, {16, 3, 16, 16, 2, 16}};
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " button " << c.k);
    rec.Position = c.position;
    surface->clear();
    // Draw() handles tabs only, so clearing and accounting are repeated here for the button.
    const fh::ObjectAccount account(dc);
    DrawArrowButton(rec, dc, c.k, c.pressed);
    EXPECT_EQ(account.check(), "");

    const int x = c.origin.x, y = c.origin.y;
    // Turns six offsets into the three calls of one corner line. From origin (262,13) the first
    // white line becomes MoveTo(263,29), LineTo(263,14), LineTo(279,14).
    auto lines = [&](const int(&o)[6]) {
      return Lines{"MoveTo(" + std::to_string(x + o[0]) + "," + std::to_string(y + o[1]) + ")",
                   "LineTo(" + std::to_string(x + o[2]) + "," + std::to_string(y + o[3]) + ")",
                   "LineTo(" + std::to_string(x + o[4]) + "," + std::to_string(y + o[5]) + ")"};
    };
    Lines expected = {"SelectObject brush",
                      "Rectangle(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + 19) + "," +
                          std::to_string(y + 19) + ")",
                      "SelectObject stock brush", c.triangle, "SelectObject stock pen"};
    auto append = [&](const Lines& more) { expected.insert(expected.end(), more.begin(), more.end()); };
    // A pressed button has a single line along the top and left, with the same offsets as the
    // outer white line but in the shadow pen. A raised one draws both white lines with the stock
    // pen already selected and changes to the shadow pen afterwards.
    if (c.pressed) {
      expected.push_back("SelectObject pen");
      append(lines(raisedWhite[0]));
    } else {
      append(lines(raisedWhite[0]));
      append(lines(raisedWhite[1]));
      expected.push_back("SelectObject pen");
      append(lines(raisedShadow[0]));
      append(lines(raisedShadow[1]));
    }
    append({"SelectObject stock brush", "SelectObject stock pen"});
    EXPECT_EQ(Trace(surface->calls), expected);

    EXPECT_EQ(surface->named("Rectangle").at(0).state.brushInfo.color, 0x00C0C0C0u);  // button face
    EXPECT_EQ(surface->named("Polygon").at(0).state.brushInfo.color, 0u);
    const auto lineTos = surface->named("LineTo");
    // The first line tells the two states apart by colour; the last is in shadow in both.
    EXPECT_EQ(lineTos.front().state.penInfo.color, c.pressed ? 0x00808080u : 0x00FFFFFFu);
    EXPECT_EQ(lineTos.back().state.penInfo.color, 0x00808080u);
  }
}

TEST(ResolveColor, SystemColoursByIndexOthersMasked) {
  fh::ResetHost();
  // With the high bit set the low part is a system colour index, here 15 for the button face and
  // 16 for its shadow. With it clear the top byte is dropped, so 0x7F123456 gives 0x00123456.
  EXPECT_EQ(ResolveColor(0x8000000F), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ResolveColor(0x80000010), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(ResolveColor(0x7F123456), 0x00123456u);
}

}  // namespace
}  // namespace pelix::test
