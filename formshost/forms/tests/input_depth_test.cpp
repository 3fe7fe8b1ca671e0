// InputDepth: 1 in the handlers of an action from the event loop (with the
// events they raise themselves), 2 for an action that comes while one waits.
#include "formshost/forms/event_depth.h"
#include "test_forms.h"

namespace fh {
namespace {

using testing::FormsTest;

struct Panel : Form {
  Panel() : Form("Panel") {
    Command1.Click = [this] {
      seen.push_back(InputDepth());
      Check1.setValue(vbChecked);  // an event raised by the handler itself
      input::Click(Command2);      // as if the user clicked while this handler waits
    };
    Check1.Click = [this] { seen.push_back(InputDepth()); };
    Command2.Click = [this] { seen.push_back(InputDepth()); };
  }
  std::vector<int> seen;
  CommandButton Command1{this, "Command1"};
  CheckBox Check1{this, "Check1"};
  CommandButton Command2{this, "Command2"};
};

using InputDepthTest = FormsTest;

TEST_F(InputDepthTest, CountsTheActionsBeingHandled) {
  Panel p;
  p.show();
  EXPECT_EQ(InputDepth(), 0);
  input::Click(p.Command1);
  EXPECT_EQ(p.seen, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(InputDepth(), 0);
  p.unload();
}

}  // namespace
}  // namespace fh
