// A custom control of libpelix.so in a form of the forms model.
#include <gtest/gtest.h>

#include <sstream>

#include "../../tests/test_forms.h"
#include "formshost/ctlhost_host.h"
#include "formshost/forms/script.h"
#include "pelix_form.h"

namespace fh {
namespace {

class CustomControlTest : public testing::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    f.show();
    f.log.clear();
  }
  testing::PelixForm f;
};

TEST_F(CustomControlTest, RestoredAndSetPropertiesReadBackByName) {
  EXPECT_EQ(f.Pelix1.get("Tabs"), 3);
  EXPECT_EQ(f.Pelix1.property("tabwidth"), Value(1100));
  EXPECT_EQ(f.Pelix1.property("Style3D"), Value(true));
  EXPECT_EQ(f.Pelix1.property("FrontTabColor").display(), "&H00C0C0C0");
  EXPECT_EQ(f.Pelix1.property("Caption"), Value("FENKO|MEMO|TODO|"));
  f.Pelix1.setProperty("CurrTab", Value(3));
  EXPECT_EQ(f.Pelix1.get("CurrTab"), 3);
  EXPECT_EQ(f.log, "") << "a tab set by code raises no Change";
  f.Pelix1.setProperty("Style3D", Value(false));
  EXPECT_EQ(f.Pelix1.get("Style3D"), 0);
  EXPECT_EQ(f.Pelix1.property("Width"), Value(9135));
}

TEST_F(CustomControlTest, RefusedAndUnknownPropertiesAreRunTimeErrors) {
  struct Case {
    const char* name;
    int value;
    int error;
  } cases[] = {
      {"Tabs", 0, 380},      // at least one tab
      {"CurrTab", 4, 380},   // beyond Tabs
      {"Position", 4, 380},  // 0..3
      {"FirstTab", 2, 382},  // not writable at run time: it moves by scrolling only
      {"Banner", 1, 438},
  };
  for (const auto& c : cases) {
    try {
      f.Pelix1.setProperty(c.name, Value(c.value));
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, c.error) << c.name;
      EXPECT_EQ(e.text, ErrorText(c.error)) << c.name;
    }
  }
  try {
    f.Pelix1.get("Banner");
    ADD_FAILURE() << "an unknown property was read";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.text, "オブジェクトは、このプロパティまたはメソッドをサポートしていません。");
  }
  EXPECT_EQ(f.Pelix1.get("Tabs"), 3) << "a refused value changes nothing";
  EXPECT_EQ(f.Pelix1.get("CurrTab"), 1);

  // Untrapped in a handler: the forms' message box, and the program goes on.
  f.Label2.Click = [this] { f.Pelix1.set("Tabs", -1); };
  input::Click(f.Label2);
  EXPECT_NE(out.str().find("実行時エラー '380':"), std::string::npos) << out.str();
}

TEST_F(CustomControlTest, ClickOnATabRaisesChangeWithTheNewTabThenTheMouseEvents) {
  int x = 0, y = 0;
  ASSERT_TRUE(f.Pelix1.tabPoint(2, x, y));
  f.Pelix1.userClickAt(x, y);
  std::string at = std::to_string(x * 15) + "," + std::to_string(y * 15);
  EXPECT_EQ(f.log, "Change 2; MouseDown 1 " + at + "; MouseUp 1 " + at + "; Click");
  f.log.clear();
  f.Pelix1.userClickAt(x, y);  // the current tab: no Change
  EXPECT_EQ(f.log, "MouseDown 1 " + at + "; MouseUp 1 " + at + "; Click");
}

// The run time's own clicks (scripts' click, press and release) reach the
// control before the form hears of them, in the order of a real click.
TEST_F(CustomControlTest, TheRunTimesOwnMouseInputGoesThroughTheControlFirst) {
  int x = 0, y = 0;
  ASSERT_TRUE(f.Pelix1.tabPoint(2, x, y));
  std::string at = std::to_string(x * 15) + "," + std::to_string(y * 15);
  input::ClickAt(f.Pelix1, x * 15, y * 15);
  EXPECT_EQ(f.log, "Change 2; MouseDown 1 " + at + "; MouseUp 1 " + at + "; Click");
  f.log.clear();
  input::Click(f.Pelix1);  // the middle: the body, no tab
  EXPECT_EQ(f.log, "MouseDown 1 4567,1807; MouseUp 1 4567,1807; Click");
  EXPECT_EQ(f.Pelix1.get("CurrTab"), 2);

  // A press on a scroll button holds the mouse until the release.
  f.Pelix1.set("Tabs", 20);
  f.log.clear();
  input::MouseDown(f.Pelix1, vbLeftButton, 0, (609 - 19 + 5) * 15, 150);
  EXPECT_EQ(f.Pelix1.get("FirstTab"), 2);
  EXPECT_NE(GetCapture(), 0);
  input::MouseUp(f.Pelix1, vbLeftButton, 0, (609 - 19 + 5) * 15, 150);
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(f.log, "TopChange; MouseDown 1 8925,150; MouseUp 1 8925,150");
}

TEST_F(CustomControlTest, EndInAnEventOfTheControlEndsTheProgramWithoutAnError) {
  int x = 0, y = 0;
  ASSERT_TRUE(f.Pelix1.tabPoint(2, x, y));
  f.Pelix1.Change = [] { End(); };
  f.Label2.Click = [&] { f.Pelix1.userClickAt(x, y); };  // nested inside another event
  input::Click(f.Label2);
  EXPECT_EQ(out.str(), "(program ended)\n");
}

TEST_F(CustomControlTest, DoubleClickReachesTheFormAfterClick) {
  int x = 0, y = 0;
  ASSERT_TRUE(f.Pelix1.tabPoint(1, x, y));
  f.Pelix1.userClickAt(x, y, true);
  std::string at = std::to_string(x * 15) + "," + std::to_string(y * 15);
  EXPECT_EQ(f.log, "MouseDown 1 " + at + "; MouseUp 1 " + at + "; Click; DblClick; MouseUp 1 " + at);
}

TEST_F(CustomControlTest, AScrollButtonRaisesTopChange) {
  f.Pelix1.set("Tabs", 20);                // 8 of 73 pixels fit the 609-pixel row: the buttons show
  f.Pelix1.userClickAt(609 - 19 + 5, 10);  // the second button, at the right end of the row
  EXPECT_EQ(f.Pelix1.get("FirstTab"), 2);
  EXPECT_EQ(f.log.rfind("TopChange; MouseDown", 0), 0u) << f.log;
}

TEST_F(CustomControlTest, HoldsChildControls) {
  EXPECT_EQ(&f.Label2.container(), &f.Pelix1);
  EXPECT_TRUE(IsInteractive(f.Label2));
  f.Pelix1.setVisible(false);
  EXPECT_FALSE(IsInteractive(f.Label2)) << "a hidden container hides its children";
}

TEST_F(CustomControlTest, TheFontReachesTheControlAsAWindowsFont) {
  auto fontOf = [&] {
    LOGFONT lf{};
    GetObject(static_cast<HFONT>(SendToControl(f.Pelix1.handle(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf;
  };
  LOGFONT lf = fontOf();
  EXPECT_EQ(lf.lfHeight, -16);  // 12 points at 96 dpi
  EXPECT_STREQ(lf.lfFaceName, "ＭＳ 明朝");
  f.Pelix1.setFontSize(9);
  f.Pelix1.setFontBold(true);
  lf = fontOf();
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWeight, 700);
}

TEST_F(CustomControlTest, SizeReachesTheControl) {
  f.Pelix1.setWidth(3000);
  int x = 0, y = 0;
  f.Pelix1.set("Tabs", 8);
  EXPECT_TRUE(f.Pelix1.tabPoint(2, x, y));
  EXPECT_FALSE(f.Pelix1.tabPoint(8, x, y)) << "past the end of a 200-pixel row with its buttons";
}

// Scripts click a tab by number, print custom properties and drag controls.
class PelixProgram {
 public:
  static void start() {
    auto& f = fh::TheForm<testing::PelixForm>();
    f.Label2.setDragMode(vbAutomatic);
    f.Pelix1.DragDrop = [&f](Control& src, double x, double y) {
      f.Pelix1.setTag(src.name() + " on tab " + std::to_string(f.Pelix1.get("FirstTab") + int(x) / 1100) + " at " +
                      std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    f.show();
  }
};

TEST(CustomControlScript, ClicksATabAndPrintsCustomProperties) {
  std::istringstream in(
      "tab Form1.Pelix1 3\n"
      "print Form1.Pelix1.CurrTab\n"
      "print Form1.Pelix1.TabWidth\n"
      "print Form1.Pelix1.Caption\n"
      "tab Form1.Pelix1 9\n"
      "tab Form1.Label2 1\n"
      "drag Form1.Label2 Form1.Pelix1 2300 200\n"
      "print Form1.Pelix1.Tag\n"
      "drag Form1.Picture2 Form1.Pelix1 2300 200\n"
      "drag Form1.Label2 Form1.Pelix1 2300\n");
  std::ostringstream out;
  int rc = RunScript(in, out, "Demo", PelixProgram::start);
  EXPECT_EQ(out.str(),
            "error: line 10: drag needs more words\n"  // mistakes of the parse come first
            "Form1.Pelix1.CurrTab = 3\n"
            "Form1.Pelix1.TabWidth = 1100\n"
            "Form1.Pelix1.Caption = \"FENKO|MEMO|TODO|\"\n"
            "error: line 5: tab 9 of Pelix1 is not shown\n"
            "error: line 6: Label2 is no custom control\n"
            "Form1.Pelix1.Tag = \"Label2 on tab 3 at 2300,200\"\n"
            "error: line 9: Form1.Picture2 is not being dragged (DragMode 0: the program begins its drag)\n");
  EXPECT_EQ(rc, 1);
}

}  // namespace
}  // namespace fh
