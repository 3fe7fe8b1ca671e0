// The test driver: typing reaches the model through the widget in one- and
// multi-line boxes, and the driver refuses once the Qt front end is gone.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

}  // namespace
}  // namespace fh::forms_qt
