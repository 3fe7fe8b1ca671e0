// The calendar window in the Qt front end (offscreen): it opens with its
// title, and a click on "≫" moves the view on by two weeks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRect>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "calendar_window.h"
#include "formshost/datetime.h"
#include "formshost/qtforms/qt_front_end.h"

namespace {

class CalendarWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::temp_directory_path() / ("talo-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    ::setenv("FENKO_HOME", home_.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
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

QString Text(fh::qtforms::QtFrontEnd& fe, fh::Label& label) {
  auto* widget = qobject_cast<QLabel*>(fe.widget(label));
  return widget ? widget->text() : QString("(no label widget)");
}

TEST_F(CalendarWindowTest, OpensWithTheTitleAndMovesOnLater) {
  int argc = 1;
  char name[] = "talo_window_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  {
    fh::qtforms::QtFrontEnd fe;
    fh::SetFrontEnd(&fe);
    fh::Dispatch([] { fh::form<talo::TaloFrm>().show(); });
    talo::TaloFrm& calendar = fh::form<talo::TaloFrm>();

    QWidget* window = fe.window(calendar);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString("Talo"));
    EXPECT_EQ(Text(fe, calendar.Label29), QString("1996年 4月"));
    EXPECT_EQ(Text(fe, calendar.Label1[0]), QString("04/08"));
    // 1020, 120, 1935 × 255 twips at 15 twips a pixel.
    EXPECT_EQ(fe.widget(calendar.Label29)->geometry(), QRect(68, 8, 129, 17));

    auto* later = qobject_cast<QAbstractButton*>(fe.widget(calendar.Command2));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->text(), QString("≫"));
    later->click();
    EXPECT_EQ(Text(fe, calendar.Label1[0]), QString("04/22"));
    EXPECT_EQ(Text(fe, calendar.Label1[13]), QString("05/05"));

    fh::End();
    fh::SetFrontEnd(nullptr);
  }
}

}  // namespace
