// Creation defaults, the property setters with their refusals, shadow
// colours, tab extents and the tab count.
#include <array>
#include <cstring>

#include "pelix_fixture.h"
#include "tabcontrol/tab_properties.h"

namespace pelix::test {
namespace {

using Bytes = std::array<unsigned char, sizeof(TabRecord)>;
// Copies the whole record, so that comparing two copies shows a change in any field, including
// ones that a test does not name.
Bytes BytesOf(const TabRecord& r) {
  Bytes b;
  std::memcpy(b.data(), &r, sizeof r);
  return b;
}

// The pixel extents follow from the twips at 15 to the pixel: 720 gives 48 and 480 gives 32. The
// one live string is the about text, as no caption exists yet.
TEST_F(PelixHost, NewControlHasItsDefaults) {
  const TabRecord& r = rec();
  EXPECT_EQ(Val(r.Style3D), 0);
  EXPECT_EQ(Val(r.FrontTabColor), 0x00FFFFFFu);
  EXPECT_EQ(Val(r.BackTabColor), 0x00FFFFFFu);
  EXPECT_EQ(Val(r.Position), 0);
  EXPECT_EQ(Val(r.Angle), 0);
  EXPECT_EQ(Val(r.Style), 0);
  EXPECT_EQ(Val(r.Alignment), 7);
  EXPECT_EQ(Val(r.TabWidth), 720);
  EXPECT_EQ(Val(r.TabHeight), 480);
  EXPECT_EQ(Val(r.tabWidthPx), 48);
  EXPECT_EQ(Val(r.tabHeightPx), 32);
  EXPECT_EQ(Val(r.Tabs), 1);
  EXPECT_EQ(Val(r.CurrTab), 1);
  EXPECT_EQ(Val(r.FirstTab), 1);
  EXPECT_STREQ(HostStringText(Val(r.aboutText)), "PELIX.VBX Ver1.0");
  EXPECT_EQ(Val(r.captionText), 0u);
  EXPECT_EQ(Val(r.tabFont), 0);
  EXPECT_EQ(Val(r.frontShadow), 0u);  // black shadows until a colour is set
  EXPECT_EQ(Val(r.backShadow), 0u);
  EXPECT_EQ(Val(r.lastVisible), 0);
  EXPECT_EQ(Val(r.arrowsShown), 0);
  EXPECT_EQ(Val(r.pressedArrow), 0);
  EXPECT_EQ(Val(r.controlWindow), hwnd);
  EXPECT_EQ(fh::LiveStrings(ctl), 1);
}

// For a refused value the field stays null and must not be used; the test then compares the whole
// record instead.
struct SetCase {
  int property;
  int32_t value;
  int32_t status;
  int16_t TabRecord::*field;  // checked when accepted
  int16_t stored;
};

TEST_F(PelixHost, SettersAcceptOrRefuseWith380AndChangeNothing) {
  // The rows share one control, so earlier values stay in force. CurrTab 5 is refused only because
  // Tabs is 4 at that point. Just the low word of a value is read: 0x10002 is stored as Position
  // 2, and -1 is still negative and refused.
  const SetCase cases[] = {
      {kPropStyle3D, 5, 0, &TabRecord::Style3D, 5},
      {kPropStyle3D, 0x10000, 0, &TabRecord::Style3D, 0},  // the low word counts
      {kPropPosition, 3, 0, &TabRecord::Position, 3},
      {kPropPosition, 0x10002, 0, &TabRecord::Position, 2},
      {kPropPosition, 4, 380, nullptr, 0},
      {kPropPosition, -1, 380, nullptr, 0},
      {kPropAngle, 3, 0, &TabRecord::Angle, 3},
      {kPropAngle, -1, 380, nullptr, 0},
      {kPropStyle, 4, 380, nullptr, 0},
      {kPropStyle, 2, 0, &TabRecord::Style, 2},
      {kPropAlignment, 8, 0, &TabRecord::Alignment, 8},
      {kPropAlignment, 9, 380, nullptr, 0},
      {kPropTabWidth, 0, 380, nullptr, 0},
      {kPropTabWidth, -15, 380, nullptr, 0},
      {kPropTabHeight, 0, 380, nullptr, 0},
      {kPropTabs, 0, 380, nullptr, 0},
      {kPropTabs, -3, 380, nullptr, 0},
      {kPropTabs, 4, 0, &TabRecord::Tabs, 4},
      {kPropCurrTab, 0, 380, nullptr, 0},
      {kPropCurrTab, 5, 380, nullptr, 0},  // Tabs + 1
      {kPropCurrTab, 4, 0, &TabRecord::CurrTab, 4},
  };
  ASSERT_EQ(setStatus(kPropTabs, 4), 0);
  for (const SetCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "property " << c.property << " value " << c.value);
    const Bytes before = BytesOf(rec());
    // The count is read before the window is validated. A refused value must leave it unchanged,
    // while an accepted one must set the invalid flag again, even when Tabs 4 is stored over 4.
    const int invalidations = fh::PaintStateOf(hwnd).invalidations;
    fh::Validate(hwnd);
    EXPECT_EQ(setStatus(c.property, c.value), c.status);
    if (c.status == 380) {
      EXPECT_EQ(BytesOf(rec()), before);
      EXPECT_EQ(fh::PaintStateOf(hwnd).invalidations, invalidations);
    } else {
      EXPECT_EQ(rec().*c.field, c.stored);
      EXPECT_TRUE(fh::PaintStateOf(hwnd).invalid);
      EXPECT_TRUE(fh::PaintStateOf(hwnd).erase);
    }
  }
  // Setting the property through the host, as program code does, turns the 380 status into a
  // runtime error.
  EXPECT_THROW(fh::SetProperty(ctl, kPropCurrTab, 0), fh::RuntimeError);
}

TEST_F(PelixHost, OtherPropertyNumbersGoToTheDefaultHandling) {
  for (int property : {int{kPropCaption}, int{kPropFirstTab}, int{kPropAbout}, 37}) {
    // The recorded calls are cleared for each number so that the single call found belongs to it.
    fh::ClearDefaultCalls();
    send(HM_SETPROPERTY, property, 1);
    ASSERT_EQ(fh::DefaultCalls().size(), 1u);
    EXPECT_EQ(fh::DefaultCalls()[0].wp, property);
  }
  EXPECT_EQ(Val(rec().FirstTab), 1);
}

TEST_F(PelixHost, TabColoursDeriveTheirShadows) {
  // Each colour byte above 0x40 loses 0x40, while 0xFF and bytes up to 0x40 stay as they are, and
  // the top byte is dropped. So 0x12345678 gives 0x00341638: 0x34 stays, 0x56 becomes 0x16 and
  // 0x78 becomes 0x38. The colour itself is stored with its top byte.
  const struct {
    uint32_t color, shadow;
  } cases[] = {
      {0x00C0C0C0, 0x00808080}, {0x00FFFFFF, 0x00FFFFFF}, {0x00404040, 0x00404040},
      {0x8000000F, 0x0000000F}, {0x00FF4140, 0x00FF0140}, {0x12345678, 0x00341638},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(setStatus(kPropFrontTabColor, static_cast<int32_t>(c.color)), 0);
    EXPECT_EQ(setStatus(kPropBackTabColor, static_cast<int32_t>(c.color)), 0);
    EXPECT_EQ(Val(rec().FrontTabColor), c.color);
    EXPECT_EQ(Val(rec().frontShadow), c.shadow) << std::hex << c.color;
    EXPECT_EQ(Val(rec().backShadow), c.shadow) << std::hex << c.color;
  }
}

// The twips passed in and the twips stored differ when a limit applies, because the stored value
// is then recomputed as pixels times 15.
struct ExtentCase {
  int width, height;  // client size
  int16_t position;
  int property;
  int32_t twips;
  int16_t px;
  int32_t storedTwips;
};

TEST_F(PelixHost, TabExtentsKeepBetweenFloorAndCeilingOnTheAxisOfThePosition) {
  // Twips are divided by 15 and rounded. Below 19 the result becomes 19, and above the client side
  // less 39 it becomes that ceiling. Only one limit is applied: at width 50 the ceiling is 11, so
  // 1000 twips give 11 pixels, yet 1 twip gives 19. A width is measured along the row and a height
  // across it, so Position selects the client side.
  const ExtentCase cases[] = {
      {300, 200, 0, kPropTabWidth, 1, 19, 285},    // floor: 19 px
      {300, 200, 0, kPropTabWidth, 277, 19, 285},  // 18.47 px rounds to 18: floor
      {300, 200, 0, kPropTabWidth, 284, 19, 284},  // 18.9 px rounds to 19: kept
      {300, 200, 0, kPropTabWidth, 285, 19, 285},
      {300, 200, 0, kPropTabWidth, 1000, 67, 1000},     // kept as given, 66.7 px rounded
      {300, 200, 0, kPropTabWidth, 100000, 261, 3915},  // ceiling: width - 39
      {300, 200, 1, kPropTabWidth, 100000, 261, 3915},
      {300, 200, 2, kPropTabWidth, 100000, 161, 2415},  // along a left row: height - 39
      {300, 200, 3, kPropTabWidth, 100000, 161, 2415},
      {300, 200, 0, kPropTabHeight, 100000, 161, 2415},  // across a top row: vertical
      {300, 200, 3, kPropTabHeight, 100000, 261, 3915},
      {300, 200, 2, kPropTabHeight, 600, 40, 600},
      {50, 200, 0, kPropTabWidth, 1000, 11, 165},  // the ceiling wins over the floor
      {50, 200, 0, kPropTabWidth, 1, 19, 285},     // a value under both gets the floor
      {30, 200, 0, kPropTabWidth, 720, -9, -135},  // thinner than 40 px: no extent left
  };
  for (const ExtentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " position " << c.position << " property "
                                    << c.property << " twips " << c.twips);
    // Client size and position come first because the extent setter takes its ceiling from both.
    fh::SetClientSize(hwnd, c.width, c.height);
    ASSERT_EQ(setStatus(kPropPosition, c.position), 0);
    EXPECT_EQ(setStatus(c.property, c.twips), 0);
    const bool width = c.property == kPropTabWidth;
    EXPECT_EQ(width ? Val(rec().tabWidthPx) : Val(rec().tabHeightPx), c.px);
    EXPECT_EQ(width ? Val(rec().TabWidth) : Val(rec().TabHeight), c.storedTwips);
    // The setter also refreshes the client rectangle in the record; no paint has run here that
    // could have done it.
    EXPECT_EQ(Val(rec().clientRect.right), c.width);
  }
}

TEST_F(PelixHost, ChangingPositionKeepsThePixelExtents) {
  ASSERT_EQ(setStatus(kPropTabWidth, 100000), 0);
  ASSERT_EQ(Val(rec().tabWidthPx), 261);
  // A width set for a left row would stop at 200 - 39 = 161. The 261 survives because a new
  // position does not check the extents again, so the order in which the two are set matters.
  ASSERT_EQ(setStatus(kPropPosition, 2), 0);
  EXPECT_EQ(Val(rec().tabWidthPx), 261);
  EXPECT_EQ(Val(rec().TabWidth), 3915);
}

// The first four fields are the state before the call, and newTabs and newFirst the state after
// it.
struct TabsCase {
  int16_t tabs, currTab, firstTab, lastVisible;
  int32_t value;
  int32_t status;
  int16_t newTabs, newFirst;
};

TEST_F(PelixHost, TabCountNeverDropsBelowTheCurrentTabAndPullsTheRowBack) {
  // When the row would end past the new last tab, it moves back with the same number of visible
  // slots. Slots 7 to 10 are four, so nine tabs give 9 - 4 + 1 = 6. With slots 2 to 5 and three
  // tabs the sum is 0, which is raised to 1.
  const TabsCase cases[] = {
      {10, 5, 1, 5, 3, 0, 10, 1},                                 // below CurrTab: success, nothing changes
      {10, 5, 1, 5, 5, 0, 5, 1},     {10, 1, 7, 10, 9, 0, 9, 6},  // tab 9 ends the row
      {5, 1, 2, 5, 3, 0, 3, 1},                                   // more visible slots than tabs: back to 1
      {10, 1, 7, 10, 12, 0, 12, 7},                               // growing leaves the row
      {10, 1, 7, 10, 0, 380, 10, 7},
  };
  for (const TabsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tabs " << c.tabs << " -> " << c.value);
    // The state is written straight into the record, as lastVisible otherwise comes from a paint
    // and FirstTab has no setter.
    rec().Tabs = c.tabs;
    rec().CurrTab = c.currTab;
    rec().FirstTab = c.firstTab;
    rec().lastVisible = c.lastVisible;
    EXPECT_EQ(setStatus(kPropTabs, c.value), c.status);
    EXPECT_EQ(Val(rec().Tabs), c.newTabs);
    EXPECT_EQ(Val(rec().FirstTab), c.newFirst);
    EXPECT_EQ(fh::GetProperty(ctl, kPropTabs), c.newTabs);
  }
}

TEST_F(PelixHost, SavedPropertiesRestoreInListOrder) {
  // Position before the extents, Tabs before CurrTab.
  const std::vector<fh::SavedProperty> saved = {{kPropFirstTab, 3},      {kPropStyle3D, 1}, {kPropPosition, 2},
                                                {kPropTabWidth, 100000}, {kPropTabs, 6},    {kPropCurrTab, 6}};
  // An empty result means that no property was refused.
  EXPECT_TRUE(fh::RestoreProperties(ctl, saved).empty());
  EXPECT_EQ(Val(rec().tabWidthPx), 161);
  EXPECT_EQ(Val(rec().CurrTab), 6);
  EXPECT_EQ(Val(rec().FirstTab),
            3);  // no setter, but saved with the form and loaded back
}

TEST_F(PelixHost, DestructionReleasesTheStrings) {
  fh::SetCaption(ctl, "A|B");
  EXPECT_EQ(fh::LiveStrings(ctl), 2);
  fh::DestroyControl(ctl);
  // The count is taken over the whole host, since the control it could be asked for is gone.
  EXPECT_EQ(fh::LiveStrings(), 0);
}

}  // namespace
}  // namespace pelix::test
