// The due-date dialog in the Qt front end (offscreen): it opens centred on
// today with the month grid, and real clicks on its buttons and day labels
// change what its boxes show.
#include <gtest/gtest.h>

#include "formshost/datetime.h"
#include "formshost/forms_qt/test_driver.h"
#include "notebook/due_date_dialog.h"

namespace {

namespace qf = fh::forms_qt;

class DueDateWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { fh::Clock::simulate(fh::At(fh::MakeDate(1996, 9, 10), std::chrono::hours(23))); }
  void TearDown() override { fh::Clock::useRealTime(); }
};

TEST_F(DueDateWindowTest, OpensOnTodayAndFollowsClicks) {
  qf::OffscreenSession session;
  notebook::Form13& dialog = fh::TheForm<notebook::Form13>();
  fh::Dispatch([&] { dialog.show(); });

  EXPECT_TRUE(qf::IsShown(dialog));
  for (const std::string& problem : qf::AccessibilityProblems(dialog)) ADD_FAILURE() << problem;
  EXPECT_EQ(qf::WindowTitle(dialog), "締め切り日設定");
  EXPECT_EQ(qf::ShownText(dialog.Text1), "96/09/10");
  EXPECT_EQ(qf::ShownText(dialog.Text2), "23");
  EXPECT_EQ(qf::ShownText(dialog.Text3), "00");
  EXPECT_EQ(qf::ShownText(dialog.Grid.Label5[0]), "96");
  EXPECT_EQ(qf::ShownText(dialog.Grid.Label5[1]), " 9");
  // September 1996 begins on a Sunday: day 1 in cell 0, day 30 in cell 29.
  EXPECT_EQ(qf::ShownText(dialog.Grid.Label4[0]), "1");
  EXPECT_EQ(qf::ShownText(dialog.Grid.Label4[29]), "30");
  EXPECT_EQ(qf::ShownText(dialog.Grid.Label4[30]), "");
  // 3000, 900, 1035 × 405 twips at 15 twips a pixel.
  EXPECT_EQ(qf::WidgetRect(dialog.Text1), (qf::PixelRect{200, 60, 69, 27}));

  qf::ClickWidget(dialog.Command4[0]);  // 23 wraps round to 00
  EXPECT_EQ(qf::ShownText(dialog.Text2), "00");
  qf::ClickWidget(dialog.Command5[1]);  // 00 wraps round to 55
  EXPECT_EQ(qf::ShownText(dialog.Text3), "55");
  qf::ClickWidget(dialog.Grid.Command7);
  EXPECT_EQ(qf::ShownText(dialog.Grid.Label5[1]), " 10");
  qf::ClickWidget(dialog.Grid.Label4[4]);  // October 1996 begins on a Tuesday
  EXPECT_EQ(qf::ShownText(dialog.Text1), "96/10/03");
  qf::ClickWidget(dialog.Command6);
  EXPECT_EQ(qf::ShownText(dialog.Text2), "");
  EXPECT_EQ(qf::ShownText(dialog.Text3), "");

  qf::ClickWidget(dialog.Command2);
  qf::ProcessEvents();
  EXPECT_EQ(fh::FindForm("Form13"), nullptr);
}

TEST_F(DueDateWindowTest, TimeTypedThroughAnInputMethodReachesTheFields) {
  qf::OffscreenSession session;
  notebook::Form13& dialog = fh::TheForm<notebook::Form13>();
  fh::Dispatch([&] { dialog.show(); });
  qf::ClickWidget(dialog.Command6);  // 時刻不要 empties hours and minutes

  qf::ComposeInWidget(dialog.Text2, "１");
  EXPECT_EQ(dialog.Text2.text(), "");
  qf::CommitInWidget(dialog.Text2, "1");
  qf::CommitInWidget(dialog.Text2, "0");
  qf::CommitInWidget(dialog.Text3, "30");
  EXPECT_EQ(dialog.Text2.text(), "10");
  EXPECT_EQ(dialog.Text3.text(), "30");
  EXPECT_EQ(qf::ShownText(dialog.Text2), "10");
  EXPECT_EQ(dialog.Text3.selStart(), 2);

  qf::ClickWidget(dialog.Command1);
  qf::ProcessEvents();
  EXPECT_EQ(fh::FindForm("Form13"), nullptr);  // accepted: 96/09/10 10:30
}

}  // namespace
