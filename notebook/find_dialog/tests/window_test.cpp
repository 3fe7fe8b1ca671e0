// The find dialog in the Qt front end (offscreen): text typed through an input
// method lands whole in the search box, each commit after the last, and the
// Enter that ends a conversion does not start the search.
#include <gtest/gtest.h>

#include "formshost/forms_qt/test_driver.h"
#include "notebook/find_dialog.h"

namespace {

namespace qf = fh::forms_qt;

TEST(FindWindow, CommitsOfAnInputMethodFollowEachOtherAndEnterEndsOnlyTheConversion) {
  qf::OffscreenSession session;
  notebook::Form12& dialog = fh::TheForm<notebook::Form12>();
  fh::Dispatch([&] { dialog.show(); });
  ASSERT_TRUE(qf::IsShown(dialog));
  for (const std::string& problem : qf::AccessibilityProblems(dialog)) ADD_FAILURE() << problem;

  qf::ComposeInWidget(dialog.Combo1, "にほん");
  EXPECT_EQ(dialog.Combo1.text(), "");
  qf::TypeIntoWidget(dialog.Combo1, "\n");  // the input method's Enter
  EXPECT_TRUE(qf::IsShown(dialog));
  qf::CommitInWidget(dialog.Combo1, "日本");
  qf::ComposeInWidget(dialog.Combo1, "ご");
  qf::CommitInWidget(dialog.Combo1, "語");
  EXPECT_EQ(dialog.Combo1.text(), "日本語");
  EXPECT_EQ(qf::ShownText(dialog.Combo1), "日本語");
  EXPECT_EQ(dialog.Combo1.selStart(), 3);

  qf::TypeIntoWidget(dialog.Combo1, "\n");  // the program's Enter starts the search
  qf::ProcessEvents();
  EXPECT_EQ(fh::FindForm("Form12"), nullptr);
}

}  // namespace
