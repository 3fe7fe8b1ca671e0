// Painting the whole control: background, body, tab texts split from the
// caption, scroll buttons, and the GDI objects of every paint.
#include <string>

#include "pelix_fixture.h"

namespace pelix::test {
namespace {

using Lines = std::vector<std::string>;

// Each test paints through the fixture's paint(), which clears the recording first, and then reads
// the recorded calls. The two helpers depend on the paint order: background, body, tabs, scroll
// buttons.
class Painting : public PelixHost {
 protected:
  // The texts given to DrawText in slot order.
  Lines DrawnTexts() const {
    Lines out;
    // A tab with an empty text still produces a DrawText call, so the result has one entry for
    // each drawn slot and the tests can compare positions.
    for (const fh::DcCall& c : surface->named("DrawText")) out.push_back(c.text);
    return out;
  }
  // Drawing calls before the first tab (background and body).
  Lines BodyCalls() const {
    Lines out;
    for (const fh::DcCall& c : surface->calls) {
      // The tabs draw lines of their own, so the scan has to stop here or their MoveTo and LineTo
      // calls would count as body edges.
      if (c.name == "SetBkMode") break;  // the first tab starts
      if (c.name == "FillRect" || c.name == "Rectangle" || c.name == "MoveTo" || c.name == "LineTo")
        out.push_back(Describe(c));
    }
    return out;
  }
};

TEST_F(Painting, ParentsBrushFillsTheBackgroundAndItsTextColourReachesTheCaptions) {
  const HBRUSH brush = CreateSolidBrush(0x00123456);
  WPARAM seenDc = 0;
  LPARAM seenLp = 0;
  // The control asks its parent for a background brush with WM_CTLCOLOR. The handler holds
  // references to locals of this test, so it is removed again before the test ends.
  fh::SetMessageHandler(form, [&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != WM_CTLCOLOR) return 0;
    seenDc = wp;
    seenLp = lp;
    SetTextColor(static_cast<HDC>(wp), 0x000000FF);
    return brush;
  });
  fh::SetCaption(ctl, "A");
  paint();
  ASSERT_FALSE(surface->calls.empty());
  EXPECT_EQ(BodyCalls().at(0), "FillRect(0,0,300,200," + std::to_string(brush) + ")");
  const Lines around = Trace(std::vector<fh::DcCall>(surface->calls.begin(), surface->calls.begin() + 4));
  EXPECT_EQ(around,
            (Lines{"SetTextColor(255)", "SelectObject brush", "FillRect(0,0,300,200," + std::to_string(brush) + ")",
                   "SelectObject stock brush"}));  // selected only around the fill
  EXPECT_EQ(seenLp, MAKELONG(hwnd, 0));
  EXPECT_EQ(seenDc, surface->calls.front().state.hdc);
  // The handler set this colour on the DC before the fill, so it must still be selected when the
  // first caption is drawn.
  EXPECT_EQ(surface->named("DrawText").at(0).state.textColor, 0x000000FFu);

  // With no handler the parent returns no brush, and the paint then leaves the background
  // unfilled. The brush is deleted only once no handler can return it.
  fh::SetMessageHandler(form, nullptr);
  paint();
  EXPECT_TRUE(surface->named("FillRect").empty());
  DeleteObject(brush);
}

TEST_F(Painting, BodyWithAndWithout3DEdges) {
  ASSERT_EQ(setStatus(kPropFrontTabColor, 0x00C0C0C0), 0);
  paint();
  // The body starts at y 32 because the default tab height of 480 twips is 32 pixels at 15 twips
  // each.
  EXPECT_EQ(BodyCalls(), Lines{"Rectangle(0,32,300,200)"});
  EXPECT_EQ(surface->named("Rectangle").at(0).state.brushInfo.color, 0x00C0C0C0u);

  ASSERT_EQ(setStatus(kPropStyle3D, 1), 0);
  paint();
  const Lines expected = {
      "Rectangle(0,32,300,200)", "MoveTo(1,197)", "LineTo(1,33)",   "LineTo(298,33)",
      "MoveTo(2,196)",           "LineTo(2,34)",  "LineTo(297,34)", "MoveTo(298,34)",
      "LineTo(298,198)",         "LineTo(1,198)", "MoveTo(297,35)", "LineTo(297,197)",
      "LineTo(2,197)",
  };
  EXPECT_EQ(BodyCalls(), expected);
  // The first four LineTo calls are the light left and top edges, one and two pixels inside the
  // body. Index 4 is LineTo(298,198), the first of the dark right and bottom edges. The shadow
  // 0x808080 is the tab colour 0xC0C0C0 less 0x40 in each byte.
  const auto lines = surface->named("LineTo");
  EXPECT_EQ(lines.at(0).state.penInfo.color, 0x00FFFFFFu);
  EXPECT_EQ(lines.at(4).state.penInfo.color, 0x00808080u);  // frontShadow
}

TEST_F(Painting, BodyRectangleFollowsThePosition) {
  // The row takes 32 pixels from the top, bottom, left or right in the order of Position: 200 - 32
  // = 168 for the bottom and 300 - 32 = 268 for the right.
  const char* bodies[] = {"Rectangle(0,32,300,200)", "Rectangle(0,0,300,168)", "Rectangle(32,0,300,200)",
                          "Rectangle(0,0,268,200)"};
  for (int position = 0; position < 4; ++position) {
    ASSERT_EQ(setStatus(kPropPosition, position), 0);
    paint();
    EXPECT_EQ(BodyCalls(), Lines{bodies[position]});
  }
  // Every paint reads the client rectangle afresh.
  fh::SetClientSize(hwnd, 250, 150);
  // Position is still 3 from the last pass, so the right edge of the body is 250 - 32 = 218.
  paint();
  EXPECT_EQ(BodyCalls(), Lines{"Rectangle(0,0,218,150)"});
}

// The expected texts begin with the slot of tab "first", not with the first field of the caption.
struct CaptionCase {
  std::string caption;
  int16_t tabs, first;
  Lines texts;
};

TEST_F(Painting, CaptionSplitsIntoTabTexts) {
  const std::string field300(300, 'x');
  // One byte plus 84 characters of three bytes is 253. The next character would fill bytes 253 to
  // 255 and pass the 255-byte limit, so the text ends at 253. What is left of an overlong field is
  // skipped up to the next "|".
  std::string kana = "a";  // 'a' then 100 three-byte characters: 255 falls inside one
  for (int i = 0; i < 100; ++i) kana += "あ";
  const CaptionCase cases[] = {
      {"A|B|C", 5, 1, {"A", "B", "C", "", ""}},
      {"A||C", 3, 1, {"A", "", "C"}},
      {"A|B|C|D", 2, 1, {"A", "B"}},
      {"1|2|3|4|5|6|7|8", 8, 4, {"4", "5", "6", "7", "8"}},
      {"ポ|A", 2, 1, {"ポ", "A"}},  // a whole character is never split
      {"|", 2, 1, {"", ""}},
      {"A|", 3, 1, {"A", "", ""}},
      {field300 + "|Next", 2, 1, {std::string(255, 'x'), "Next"}},
      {kana + "|B", 2, 1, {kana.substr(0, 253), "B"}},
      {"", 2, 1, {"", ""}},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.caption.substr(0, 40));
    fh::SetCaption(ctl, c.caption);
    // The record is written directly because FirstTab has no setter; paint() needs no invalidation
    // to draw the new values.
    rec().Tabs = c.tabs;
    rec().FirstTab = c.first;
    paint();
    EXPECT_EQ(DrawnTexts(), c.texts);
  }
}

TEST_F(Painting, WithoutCaptionEveryTabTextIsEmpty) {
  rec().Tabs = 3;
  paint();
  EXPECT_EQ(DrawnTexts(), (Lines{"", "", ""}));
}

TEST_F(Painting, AnyCaptionBytesPaintWithinTheFieldLimit) {
  std::string noise(65536, '\0');
  // The bytes run from 0x80 to 0xFE, so the noise holds neither a terminator nor a "|" and is one
  // single field.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(0x80 + (i * 37) % 0x7F);
  const std::string cases[] = {
      noise,                       // no "|", no valid UTF-8 at all
      std::string(65535, '\x80'),  // continuation bytes only
      std::string(65535, '\xFF'),
      std::string(65535, '|'),
      "\xE3\x83",  // a character cut short
  };
  rec().Tabs = 20;
  ASSERT_EQ(setStatus(kPropTabWidth, 285),
            0);  // 19 px: all twenty fit with the buttons
  for (const std::string& caption : cases) {
    fh::SetCaption(ctl, caption);
    paint();
    const Lines texts = DrawnTexts();
    ASSERT_FALSE(texts.empty());
    for (const std::string& t : texts) EXPECT_LE(t.size(), 255u);
    // The first text is the start of the first field, cut at most 3 bytes
    // before the limit.
    const size_t field = std::min(caption.find('|'), caption.size());
    EXPECT_EQ(caption.compare(0, texts[0].size(), texts[0]), 0);
    EXPECT_GE(texts[0].size(), std::min<size_t>(field, 252));
  }
}

TEST_F(Painting, ObjectsAndModesAreRestoredAfterEveryPaint) {
  fh::SetCaption(ctl, "One|Two|Three|Four|Five|Six|Seven|Eight");
  LOGFONT lf{};
  lf.lfHeight = -12;
  const HFONT font = CreateFontIndirect(&lf);
  const HDC dc = fh::CreateDc(surface, hwnd);
  // Tabs has to be raised first, since CurrTab 2 is refused while Tabs is 1.
  ASSERT_EQ(setStatus(kPropTabs, 8), 0);
  ASSERT_EQ(setStatus(kPropCurrTab, 2), 0);
  for (int style = 0; style < 4; ++style)
    for (int position = 0; position < 4; ++position)
      for (int d3 = 0; d3 < 2; ++d3)
        for (int angle = 0; angle < 4; ++angle) {
          SCOPED_TRACE(testing::Message()
                       << "style " << style << " position " << position << " 3-D " << d3 << " angle " << angle);
          setStatus(kPropStyle, style);
          setStatus(kPropPosition, position);
          setStatus(kPropStyle3D, d3);
          setStatus(kPropAngle, angle);
          setStatus(kPropAlignment, (style + angle) % 9);
          rec().pressedArrow = static_cast<int16_t>(angle % 3);
          fh::SetFont(ctl, angle == 3 ? font : 0);
          // The account notes the state of the DC before the paint and compares it afterwards.
          // That works only because the DC is passed in wParam, so the control draws into this
          // very DC.
          const fh::ObjectAccount account(dc);
          send(WM_PAINT, dc);
          EXPECT_EQ(account.check(), "");
          // Eight tabs of 48 pixels need 384, more than either side of the control, so the buttons
          // appear in every position.
          EXPECT_EQ(Val(rec().arrowsShown), 1);
        }
  fh::DeleteDc(dc);
  DeleteObject(font);
}

TEST_F(Painting, ScrollButtonsComeLastAndShowThePressedOne) {
  rec().Tabs = 8;
  rec().pressedArrow = 2;
  paint();
  const Lines polygons = Trace(surface->calls, {"Polygon"});
  // The tabs may use 300 - 39 = 261 pixels, which holds five of 48 pixels (240) but not six (288).
  ASSERT_EQ(polygons.size(), 7u);  // five tabs, two buttons
  EXPECT_EQ(polygons[5], "Polygon[(269,22) (273,18) (273,26)]");
  EXPECT_EQ(polygons[6],
            "Polygon[(289,19) (293,23) (289,27)]");  // pressed: one pixel down
                                                     // and right
  EXPECT_EQ(Val(rec().lastVisible), 5);
}

TEST_F(Painting, ControlThinnerThanTheButtonsDrawsNoTabsAndNoButtons) {
  rec().Tabs = 4;
  // The size must be set before the width, because the setter limits the width to the client size:
  // 30 - 39 gives -9 pixels, and the call still reports success.
  fh::SetClientSize(hwnd, 30, 200);
  ASSERT_EQ(setStatus(kPropTabWidth, 720), 0);
  ASSERT_LT(Val(rec().tabWidthPx), 1);
  paint();
  EXPECT_TRUE(surface->named("Polygon").empty());
  EXPECT_TRUE(surface->named("DrawText").empty());
  EXPECT_EQ(Val(rec().arrowsShown), 0);
  // A press on a control that shows no tabs must find neither a tab nor a button, so no event is
  // raised.
  mouse(WM_LBUTTONDOWN, 5, 5);
  mouse(WM_LBUTTONUP, 5, 5);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace pelix::test
