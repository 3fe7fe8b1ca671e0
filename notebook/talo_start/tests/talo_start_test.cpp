// Starting the calendar: the running one of the same application directory is
// asked to close first, one of another directory is left alone, then `talo`
// beside the program starts with the date.
#include "notebook/talo_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "formshost/program_start.h"
#include "schedule/talo_link.h"

namespace {

class TaloStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("talo-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    previous_ = fh::SetStartHook([this](const fh::StartRequest& r) {
      started_.push_back(r);
      closesBeforeStart_ = closes_.load();
      return 1;
    });
  }
  void TearDown() override {
    fh::SetStartHook(previous_);
    std::filesystem::remove_all(root_);
  }

  // A calendar of `app_dir` polling on another thread until the test ends.
  std::jthread Calendar(const std::filesystem::path& app_dir) {
    auto requests = std::shared_ptr(schedule::CloseRequests::Listen(schedule::TaloSocketPath(app_dir)));
    EXPECT_TRUE(requests);
    return std::jthread([this, requests](std::stop_token stop) {
      while (!stop.stop_requested()) {
        requests->Poll([this] { return ++closes_, true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }

  std::filesystem::path root_;
  fh::StartHook previous_;
  std::vector<fh::StartRequest> started_;
  std::atomic<int> closes_{0};
  int closesBeforeStart_ = -1;
};

TEST_F(TaloStartTest, TheRunningCalendarClosesBeforeTheNewOneStarts) {
  auto calendar = Calendar(root_ / "home");
  fenko::StartCalendar("/opt/fenko", root_ / "home", "96/04/01");
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], (fh::StartRequest{"/opt/fenko/talo", {"96/04/01"}}));
  EXPECT_EQ(closesBeforeStart_, 1);
}

TEST_F(TaloStartTest, ACalendarOfAnotherDirectoryStaysAndNoDateStartsOnToday) {
  auto calendar = Calendar(root_ / "other");
  fenko::StartCalendar("/opt/fenko", root_ / "home");
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], (fh::StartRequest{"/opt/fenko/talo", {}}));
  EXPECT_EQ(closes_, 0);
}

}  // namespace
