// A real `talo` (offscreen) asked to close by FENKO's request: it answers that
// it closed and ends; a newer one started while it runs takes the socket over;
// one that waits for its user (the message about a TALO.DAT that is a folder)
// says it is busy and stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "schedule/talo_link.h"
#include "test_support/temp_folder.h"
#include "test_support/wait.h"

namespace {

using namespace std::chrono_literals;

class CloseRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "home");
    std::filesystem::create_directories(root_ / "run");
    std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    ::setenv("FENKO_HOME", (root_ / "home").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    socket_ = schedule::TaloSocketPath(root_ / "home");
  }
  void TearDown() override {
    for (pid_t pid : children_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  pid_t StartTalo(const char* date = "96/04/01") {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execl(TALO_PROGRAM, TALO_PROGRAM, date, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    children_.push_back(pid);
    return pid;
  }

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

  // The exit status of `pid` once it has ended, else -1.
  int WaitForExit(pid_t pid) {
    int status = 0;
    if (!fh::testing::WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return -1;
    std::erase(children_, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fh::testing::TempFolder folder_{"talo-close"};
  const std::filesystem::path root_ = folder_.path();
  std::filesystem::path socket_;
  std::vector<pid_t> children_;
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
  int status = 0;
  EXPECT_EQ(::waitpid(talo, &status, WNOHANG), 0);
}

}  // namespace
