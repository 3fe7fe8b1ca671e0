// The calendar window in the Qt front end (offscreen): it opens with its
// title, and a click on "≫" moves the view on by two weeks.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "calendar_window.h"
#include "close_on_request.h"
#include "entry_dialog.h"
#include "formshost/codepage.h"
#include "formshost/datetime.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/test_driver.h"
#include "jump_dialog.h"
#include "schedule/talo_link.h"

namespace {

namespace qf = fh::forms_qt;

class CalendarWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::temp_directory_path() / ("talo-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    ::setenv("FENKO_HOME", home_.c_str(), 1);
    fh::Clock::simulate(fh::At(fh::MakeDate(1996, 4, 10)));
    fh::App.setTitle("Talo");
    fh::App.setCommand("");
  }
  void TearDown() override {
    fh::Clock::useRealTime();
    std::filesystem::remove_all(home_);
  }
  // The calendar shown and the entry dialog of 04/10 opened by a click.
  static schedule::talo::Form1& OpenEntryOfApril10() {
    fh::Dispatch([] { fh::TheForm<schedule::talo::TaloFrm>().show(); });
    qf::ClickWidget(fh::TheForm<schedule::talo::TaloFrm>().Label1[2]);
    return fh::TheForm<schedule::talo::Form1>();
  }
  std::string StoredSchedule() const {
    std::ifstream in(home_ / "TALO.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path home_;
};

TEST_F(CalendarWindowTest, OpensWithTheTitleAndMovesOnLater) {
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<schedule::talo::TaloFrm>().show(); });
  schedule::talo::TaloFrm& calendar = fh::TheForm<schedule::talo::TaloFrm>();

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

// FENKO, about to start a calendar on a day, asks the running one instead: it
// moves to that day's two weeks; a date it cannot read changes nothing.
TEST_F(CalendarWindowTest, ARunningCalendarShowsTheDayFenkoAsksFor) {
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<schedule::talo::TaloFrm>().show(); });
  schedule::talo::TaloFrm& calendar = fh::TheForm<schedule::talo::TaloFrm>();
  const std::filesystem::path socket = home_ / "talo.socket";
  auto requests = schedule::CloseRequests::Listen(socket);
  ASSERT_TRUE(requests);
  schedule::talo::CloseOnRequest(calendar, *requests);
  auto ask = [&](const char* date) {
    auto asked = std::async(std::launch::async, [&] { return schedule::AskTaloToShow(socket, date); });
    while (asked.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) qf::ProcessEvents();
    return asked.get();
  };
  EXPECT_EQ(ask("96/05/01"), schedule::ShowAnswer::kShown);
  EXPECT_EQ(qf::ShownText(calendar.Label1[0]), "04/29");
  EXPECT_EQ(ask("96/13/45"), schedule::ShowAnswer::kRefused);
  EXPECT_EQ(qf::ShownText(calendar.Label1[0]), "04/29");
  EXPECT_EQ(ask(""), schedule::ShowAnswer::kShown);  // today
  EXPECT_EQ(qf::ShownText(calendar.Label1[0]), "04/08");
  EXPECT_TRUE(calendar.isLoaded());
}

// Japanese typed as users type it, through an input method: the composition
// stays out of the entry, the Enter that ends a conversion does not leave the
// entry text, and what is committed is registered in CP932 with CR LF.
TEST_F(CalendarWindowTest, TextTypedThroughAnInputMethodIsRegistered) {
  qf::OffscreenSession session;
  schedule::talo::Form1& entry = OpenEntryOfApril10();
  ASSERT_TRUE(qf::IsShown(entry));

  qf::ComposeInWidget(entry.Text1, "かいぎ");
  qf::TypeIntoWidget(entry.Text1, "\n");  // the input method's Enter
  EXPECT_TRUE(entry.Text1.hasFocus());
  qf::CommitInWidget(entry.Text1, "会議");
  qf::CommitInWidget(entry.Text1, "室");
  EXPECT_EQ(qf::ShownText(entry.Text1), "会議室");
  qf::TypeIntoWidget(entry.Text1, "\n");  // the program's Enter: on to the notes
  EXPECT_TRUE(entry.Text3.hasFocus());
  qf::ComposeInWidget(entry.Text3, "しりょう");
  qf::CommitInWidget(entry.Text3, "資料");
  EXPECT_EQ(entry.Text1.text(), "会議室");
  EXPECT_EQ(entry.Text3.text(), "資料");
  qf::ClickWidget(entry.Command2);
  qf::ProcessEvents();

  EXPECT_EQ(StoredSchedule(), "96/04/10 " + fh::ToCp932("会議室 ▼") + "\r\n" + fh::ToCp932("資料") + "\r\n");
}

TEST_F(CalendarWindowTest, TextPastedWithCtrlVIsRegistered) {
  qf::OffscreenSession session;
  schedule::talo::Form1& entry = OpenEntryOfApril10();
  ASSERT_TRUE(qf::IsShown(entry));

  qf::PasteIntoWidget(entry.Text1, "歯医者");
  qf::TypeIntoWidget(entry.Text1, "\n");
  qf::PasteIntoWidget(entry.Text3, "保険証");
  EXPECT_EQ(entry.Text1.text(), "歯医者");
  EXPECT_EQ(entry.Text3.text(), "保険証");
  qf::ClickWidget(entry.Command2);
  qf::ProcessEvents();

  EXPECT_EQ(StoredSchedule(), "96/04/10 " + fh::ToCp932("歯医者 ▼") + "\r\n" + fh::ToCp932("保険証") + "\r\n");
}

}  // namespace

// What a screen reader hears: every visible control of the calendar and of
// the entry and jump dialogs has a name and the role of its kind; a day's list
// is named by the date placed before it, and renamed when the view moves.
TEST_F(CalendarWindowTest, EveryControlHasAnAccessibleNameAndRole) {
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<schedule::talo::TaloFrm>().show(); });
  schedule::talo::TaloFrm& calendar = fh::TheForm<schedule::talo::TaloFrm>();
  EXPECT_EQ(qf::AccessibilityProblems(calendar), std::vector<std::string>{});
  EXPECT_EQ(qf::AccessibleNameOf(calendar.List1[0]), "04/08");
  EXPECT_EQ(qf::AccessibleRoleOf(calendar.List1[0]), fh::AccessibleRole::kList);
  EXPECT_EQ(qf::AccessibleNameOf(calendar.Command2), "≫");
  EXPECT_EQ(qf::AccessibleRoleOf(calendar.Command2), fh::AccessibleRole::kButton);
  EXPECT_EQ(qf::AccessibleRoleOf(calendar.Label29), fh::AccessibleRole::kLabel);
  qf::ClickWidget(calendar.Command2);
  EXPECT_EQ(qf::AccessibleNameOf(calendar.List1[0]), "04/22");

  qf::ClickWidget(calendar.Label1[2]);
  schedule::talo::Form1& entry = fh::TheForm<schedule::talo::Form1>();
  ASSERT_TRUE(qf::IsShown(entry));
  EXPECT_EQ(qf::AccessibilityProblems(entry), std::vector<std::string>{});
  qf::ClickWidget(entry.Command3);  // cancel
  qf::ProcessEvents();

  qf::ClickWidget(calendar.Label29);
  schedule::talo::Form2& jump = fh::TheForm<schedule::talo::Form2>();
  ASSERT_TRUE(qf::IsShown(jump));
  EXPECT_EQ(qf::AccessibilityProblems(jump), std::vector<std::string>{});
}

// The keyboard alone: the arrow keys walk the day lists (up and down to the
// day before and after, left and right to the other week), Enter opens the
// entry form for the day with the focus, and the entry typed there is
// registered through Tab and Space.
TEST_F(CalendarWindowTest, AnEntryIsAddedWithTheKeyboardAlone) {
  qf::OffscreenSession session;
  fh::Dispatch([] { fh::TheForm<schedule::talo::TaloFrm>().show(); });
  schedule::talo::TaloFrm& calendar = fh::TheForm<schedule::talo::TaloFrm>();
  fh::Dispatch([&] { calendar.List1[0].setFocus(); });
  qf::ProcessEvents();
  struct Step {
    int key, focused;
  } steps[] = {{fh::vbKeyUp, 0},   {fh::vbKeyDown, 1}, {fh::vbKeyRight, 8},
               {fh::vbKeyDown, 9}, {fh::vbKeyLeft, 2}, {fh::vbKeyLeft, 2}};
  for (const Step& s : steps) {
    qf::PressKeyInWindow(calendar, s.key);
    qf::ProcessEvents();
    EXPECT_TRUE(calendar.List1[s.focused].hasFocus()) << "after key " << s.key << ", cell " << s.focused;
  }
  qf::PressKeyInWindow(calendar, fh::vbKeyReturn);
  qf::ProcessEvents();
  schedule::talo::Form1& entry = fh::TheForm<schedule::talo::Form1>();
  ASSERT_TRUE(qf::IsShown(entry));
  EXPECT_EQ(entry.Text2.text(), "96/04/10");
  qf::TypeIntoWidget(entry.Text1, "会議\n");
  EXPECT_TRUE(entry.Text3.hasFocus());
  qf::PressKeyInWindow(entry, fh::vbKeyTab);
  EXPECT_TRUE(entry.Command2.hasFocus());
  qf::PressKeyInWindow(entry, fh::vbKeySpace);
  qf::ProcessEvents();
  ASSERT_EQ(calendar.List1[2].listCount(), 1);
  EXPECT_EQ(calendar.List1[2].list(0), "会議");
}
