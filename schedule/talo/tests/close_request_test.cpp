// A real `talo` (offscreen) asked to close by FENKO's request: it answers that
// it closed and ends; a newer one started while it runs takes the socket over;
// one that waits for its user (the message about a TALO.DAT that is a folder)
// says it is busy and stays. Asked to show a day, it stays and shows it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "schedule/talo_link.h"
#include "talo_process_test.h"
#include "test_support/wait.h"

namespace {

using namespace std::chrono_literals;

class CloseRequestTest : public TaloProcessTest {
 protected:
  void SetUp() override {
    TaloProcessTest::SetUp();
    socket_ = schedule::TaloSocketPath(root_ / "home");
  }

  pid_t StartTalo(const char* date = "96/04/01") { return TaloProcessTest::StartTalo({date}); }

  // Waits until a socket file other than `before` listens at the path.
  bool WaitForSocket(std::filesystem::file_time_type before = {}) {
    return fh::testing::WaitUntil([&] {
      std::error_code ec;
      return std::filesystem::is_socket(socket_, ec) && std::filesystem::last_write_time(socket_, ec) != before;
    });
  }

  // Asks until the calendar no longer says it is busy (it is busy while its
  // window is still opening).
  schedule::CloseAnswer AskOnceShown() {
    schedule::CloseAnswer answer = schedule::CloseAnswer::kBusy;
    fh::testing::WaitUntil([&] {
      answer = schedule::AskTaloToClose(socket_);
      return answer != schedule::CloseAnswer::kBusy;
    });
    return answer;
  }

  std::filesystem::path socket_;
};

TEST_F(CloseRequestTest, TheRunningCalendarClosesAndEnds) {
  EXPECT_EQ(schedule::AskTaloToClose(socket_, 200ms), schedule::CloseAnswer::kNoneRunning);
  const pid_t talo = StartTalo();
  ASSERT_TRUE(WaitForSocket());
  EXPECT_EQ(AskOnceShown(), schedule::CloseAnswer::kClosed);
  EXPECT_EQ(WaitForExit(talo), 0);
  EXPECT_FALSE(std::filesystem::exists(socket_));  // it cleans up after itself
}

TEST_F(CloseRequestTest, TheNewestCalendarIsTheOneAsked) {
  const pid_t first = StartTalo();
  ASSERT_TRUE(WaitForSocket());
  const auto firstSocket = std::filesystem::last_write_time(socket_);
  std::this_thread::sleep_for(20ms);
  const pid_t second = StartTalo();
  ASSERT_TRUE(WaitForSocket(firstSocket));
  EXPECT_EQ(AskOnceShown(), schedule::CloseAnswer::kClosed);
  EXPECT_EQ(WaitForExit(second), 0);
  int status = 0;
  EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0);  // the first one still runs
}

TEST_F(CloseRequestTest, ACalendarWaitingForItsUserStaysOpen) {
  std::filesystem::create_directory(root_ / "home" / "TALO.DAT");
  const pid_t talo = StartTalo();
  ASSERT_TRUE(WaitForSocket());
  std::this_thread::sleep_for(300ms);  // its message box is up by now
  EXPECT_EQ(schedule::AskTaloToClose(socket_), schedule::CloseAnswer::kBusy);
  // Asked to show a day, it does so once its user has answered: no second
  // calendar is needed.
  EXPECT_EQ(schedule::AskTaloToShow(socket_, "96/05/01"), schedule::ShowAnswer::kLater);
  int status = 0;
  EXPECT_EQ(::waitpid(talo, &status, WNOHANG), 0);
}

TEST_F(CloseRequestTest, TheRunningCalendarShowsADayAndStaysOpen) {
  EXPECT_EQ(schedule::AskTaloToShow(socket_, "96/05/01", 200ms), schedule::ShowAnswer::kNoneRunning);
  const pid_t talo = StartTalo();
  ASSERT_TRUE(WaitForSocket());
  schedule::ShowAnswer answer = schedule::ShowAnswer::kLater;  // while its window is still opening
  fh::testing::WaitUntil([&] {
    answer = schedule::AskTaloToShow(socket_, "96/05/01");
    return answer != schedule::ShowAnswer::kLater;
  });
  EXPECT_EQ(answer, schedule::ShowAnswer::kShown);
  EXPECT_EQ(schedule::AskTaloToShow(socket_, "no date"), schedule::ShowAnswer::kRefused);
  int status = 0;
  EXPECT_EQ(::waitpid(talo, &status, WNOHANG), 0);
  EXPECT_EQ(AskOnceShown(), schedule::CloseAnswer::kClosed);
  EXPECT_EQ(WaitForExit(talo), 0);
}

}  // namespace
