// The test driver: typing reaches the model through the widget in one- and
// multi-line boxes, and the driver refuses once the Qt front end is gone.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "formshost/forms_qt/test_driver.h"

namespace fh::forms_qt {
namespace {

struct Notes : Form {
  Notes() : Form("Notes") {
    Line.move(120, 120, 3000, 300);
    Memo.move(120, 600, 3000, 1200);
    Memo.setMultiLine(true);
  }
  TextBox Line{this, "Line"};
  TextBox Memo{this, "Memo"};
};

TEST(TestDriverTest, TypingReachesTheModelAndTheDriverNeedsTheQtFrontEnd) {
  struct Case {
    bool multiLine;
    const char* typed;
    const char* model;  // the box's Text afterwards
    const char* shown;  // what the widget shows
  } cases[] = {
      {false, "日本\b語𠮷a", "日語𠮷a", "日語𠮷a"},
      {true, "一\n二", "一\r\n二", "一\n二"},
  };
  {
    OffscreenSession session;
    Notes& notes = TheForm<Notes>();
    notes.show();
    ProcessEvents();
    EXPECT_TRUE(IsShown(notes.Line));
    for (const auto& c : cases) {
      TextBox& box = c.multiLine ? notes.Memo : notes.Line;
      TypeIntoWidget(box, c.typed);
      EXPECT_EQ(box.text(), c.model) << c.typed;
      EXPECT_EQ(ShownText(box), c.shown) << c.typed;
    }
  }
  EXPECT_THROW(ShownText(TheForm<Notes>().Line), std::logic_error);
}

// A form with one fault of each kind the window check names, and the
// same form mended.
struct Faulty : Form {
  Faulty() : Form("Faulty") {
    move(0, 0, 6000, 4000);
    Tight.setCaption("ずっと長い見出しの文字");
    Tight.move(120, 120, 900, 255);
    Tight.setAutoSize(true);
    Tight.setWordWrap(false);
    Box.move(120, 600, 600, 405);
    Box.setText("1234567890");
    Ok.setCaption("OK");
    Ok.move(3000, 600, 975, 435);
    Cancel.setCaption("ｷｬﾝｾﾙ");
    Cancel.move(3300, 900, 975, 435);
    Beyond.setCaption("外");
    Beyond.move(5800, 3000, 975, 435);
  }
  Label Tight{this, "Tight"};
  TextBox Box{this, "Box"};
  CommandButton Ok{this, "Ok"}, Cancel{this, "Cancel"}, Beyond{this, "Beyond"};
};

TEST(WindowChecks, NameWhatAUserWouldSeeWrong) {
  OffscreenSession session;
  Faulty& f = TheForm<Faulty>();
  f.show();
  ProcessEvents();
  // Autosize keeps the label to its caption; the check measures it as Qt draws it.
  f.Tight.setAutoSize(false);
  f.Tight.setWidth(900);
  const std::vector<std::string> problems = WindowProblems(f);
  const auto names = [&](const std::string& start) {
    for (const std::string& p : problems)
      if (p.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(names("Tight: \"ずっと長い見出しの文字\" takes")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(names("Box: \"1234567890\" is wider than the box"));
  EXPECT_TRUE(names("Ok and Cancel lie on top of each other"));
  EXPECT_TRUE(names("Beyond: 387,200 65×29 lies outside its form"));
  EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);

  EXPECT_EQ(WindowProblems(f, {{"Cancel", "Ok"}, {"Beyond", kPastTheEdge}, {"Tight", "Tight"}}).size(), 2u);
  f.move(0, 0, 15 * 1100, 4000);
  ProcessEvents();
  const std::vector<std::string> wide = WindowProblems(f);
  ASSERT_FALSE(wide.empty());
  EXPECT_EQ(wide.front().rfind("Faulty: the window", 0), 0u) << wide.front();
}

// An image is a picture button exactly while it has a name of its own: the
// accessibility interface reports the role the model gives at that moment.
struct Pictures : Form {
  Pictures() : Form("Pictures") {
    Face.move(120, 120, 480, 480);
    Choice.setCaption("ﾄｰﾝ");
    Choice.move(120, 900, 1200, 375);
  }
  Image Face{this, "Face"};
  OptionButton Choice{this, "Choice"};
};

TEST(WindowChecks, AnImageNamedLaterBecomesAButtonForScreenReaders) {
  OffscreenSession session;
  Pictures& f = TheForm<Pictures>();
  f.show();
  ProcessEvents();
  EXPECT_EQ(AccessibleRoleOf(f.Face), AccessibleRole::kPicture);
  EXPECT_EQ(AccessibleRoleOf(f.Choice), AccessibleRole::kRadioButton);
  EXPECT_EQ(AccessibilityProblems(f), std::vector<std::string>{});  // an unnamed picture does nothing
  f.Face.setAccessibleName("顔");
  EXPECT_EQ(AccessibleRoleOf(f.Face), AccessibleRole::kButton);
  EXPECT_EQ(AccessibleNameOf(f.Face), "顔");
  EXPECT_EQ(AccessibilityProblems(f), std::vector<std::string>{});
  f.Face.setAccessibleName("");
  EXPECT_EQ(AccessibleRoleOf(f.Face), AccessibleRole::kPicture);
}

}  // namespace
}  // namespace fh::forms_qt
