// The calendar window in the Qt front end (offscreen): it opens with its
// title, and a click on "≫" moves the view on by two weeks.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "calendar_window.h"
#include "formshost/datetime.h"
#include "formshost/qtforms/test_driver.h"

namespace {

namespace qf = fh::qtforms;

class CalendarWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::temp_directory_path() / ("talo-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    ::setenv("FENKO_HOME", home_.c_str(), 1);
    fh::Clock::Simulate(fh::At(fh::MakeDate(1996, 4, 10)));
    fh::App.setTitle("Talo");
    fh::App.setCommand("");
  }
  void TearDown() override {
    fh::Clock::UseRealTime();
    std::filesystem::remove_all(home_);
  }
  std::filesystem::path home_;
};

TEST_F(CalendarWindowTest, OpensWithTheTitleAndMovesOnLater) {
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::form<talo::TaloFrm>().show(); });
  talo::TaloFrm& calendar = fh::form<talo::TaloFrm>();

  EXPECT_TRUE(qf::IsShown(calendar));
  EXPECT_EQ(qf::WindowTitle(calendar), "Talo");
  EXPECT_EQ(qf::ShownText(calendar.Label29), "1996年 4月");
  EXPECT_EQ(qf::ShownText(calendar.Label1[0]), "04/08");
  // 1020, 120, 1935 × 255 twips at 15 twips a pixel.
  EXPECT_EQ(qf::WidgetRect(calendar.Label29), (qf::PixelRect{68, 8, 129, 17}));

  ASSERT_EQ(qf::ShownText(calendar.Command2), "≫");
  qf::ClickWidget(calendar.Command2);
  EXPECT_EQ(qf::ShownText(calendar.Label1[0]), "04/22");
  EXPECT_EQ(qf::ShownText(calendar.Label1[13]), "05/05");
}

}  // namespace
