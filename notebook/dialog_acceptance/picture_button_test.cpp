// Picture button 5 of the main window with a calendar listening for FENKO's
// requests: a new memo is registered as a schedule memo through the due-date
// dialog and the running calendar is asked to show the memo's date, no second
// one starting; the right button asks it to show today; FENKO's exit asks it
// to close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "formshost/forms/script.h"
#include "main_window.h"
#include "schedule/talo_link.h"

namespace {

namespace fs = std::filesystem;

class PictureButtonFive : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("fenko-button5-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all);
    ::setenv("FENKO_HOME", (root_ / "home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    start_dir_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(start_dir_);
    fs::remove_all(root_);
  }

  // Plays `script` against the main window while a calendar of the application
  // directory answers requests on another thread.
  std::string Run(const std::string& script) {
    auto requests = schedule::CloseRequests::Listen(schedule::TaloSocketPath(root_ / "home"));
    EXPECT_TRUE(requests);
    std::jthread calendar([&](std::stop_token stop) {
      while (!stop.stop_requested()) {
        requests->Poll([this] { return ++closes_, true; },
                       [this](std::string_view date) {
                         std::lock_guard lock(mutex_);
                         shown_.emplace_back(date);
                         return schedule::ShowAnswer::kShown;
                       });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    std::istringstream in(script);
    std::ostringstream out;
    fh::RunScript(in, out, "Fenko", [] { fh::TheForm<notebook::fenko::Form1>().show(); });
    return out.str();
  }

  std::vector<std::string> Shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }

  fs::path root_, start_dir_;
  std::atomic<int> closes_{0};
  std::mutex mutex_;
  std::vector<std::string> shown_;
};

TEST_F(PictureButtonFive, RegistersTheMemoAndStartsTheCalendarOnItsDate) {
  const std::string out =
      Run("clock 1996-04-01 09:30\n"
          "type Form1.Text2 歯医者\n"
          "type Form1.Text1 予約\n"
          "click Form1.Image3(5)\n"
          "click Form13.Command3(0)\n"
          "click Form13.Command1\n"
          "print Form1.Text2.Text\n");
  EXPECT_NE(out.find("Form1.Text2.Text = \"〆歯医者 96/04/02 09:00\""), std::string::npos) << out;
  EXPECT_EQ(out.find("start "), std::string::npos) << out;
  EXPECT_EQ(Shown(), std::vector<std::string>{"96/04/02"});
  EXPECT_EQ(closes_, 0);
}

TEST_F(PictureButtonFive, TheRightButtonStartsItOnTodayAndTheExitAsksAgain) {
  const std::string out =
      Run("press Form1.Image3(5) right 100 100\n"
          "release Form1.Image3(5) right 100 100\n"
          "menu Form1.mnExit\n");
  EXPECT_EQ(out.find("start "), std::string::npos) << out;
  EXPECT_EQ(out.find("Form13"), std::string::npos) << out;
  EXPECT_EQ(Shown(), std::vector<std::string>{""});
  EXPECT_EQ(closes_, 1);
}

}  // namespace
