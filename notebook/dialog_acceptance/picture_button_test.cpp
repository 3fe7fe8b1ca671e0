// Picture button 5 of the main window with a calendar listening for FENKO's
// close request: a new memo is registered as a schedule memo through the
// due-date dialog, the running calendar is asked to close, and `talo` beside
// the program starts on the memo's date; the right button starts it on today;
// FENKO's exit asks again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "formshost/forms/script.h"
#include "main_window.h"
#include "outside_programs.h"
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
  // directory answers close requests on another thread.
  std::string Run(const std::string& script) {
    auto requests = schedule::CloseRequests::Listen(schedule::TaloSocketPath(root_ / "home"));
    EXPECT_TRUE(requests);
    std::jthread calendar([&](std::stop_token stop) {
      while (!stop.stop_requested()) {
        requests->Poll([this] { return ++closes_, true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    std::istringstream in(script);
    std::ostringstream out;
    fh::RunScript(in, out, "Fenko", [] { fh::TheForm<notebook::fenko::Form1>().show(); });
    return out.str();
  }

  fs::path root_, start_dir_;
  std::atomic<int> closes_{0};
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
  const std::string talo = (notebook::fenko::ProgramDirectory() / "talo").string();
  EXPECT_NE(out.find("Form1.Text2.Text = \"〆歯医者 96/04/02 09:00\""), std::string::npos) << out;
  EXPECT_NE(out.find("start \"" + talo + "\" \"96/04/02\"\n"), std::string::npos) << out;
  EXPECT_EQ(closes_, 1);
}

TEST_F(PictureButtonFive, TheRightButtonStartsItOnTodayAndTheExitAsksAgain) {
  const std::string out =
      Run("press Form1.Image3(5) right 100 100\n"
          "release Form1.Image3(5) right 100 100\n"
          "menu Form1.mnExit\n");
  const std::string talo = (notebook::fenko::ProgramDirectory() / "talo").string();
  EXPECT_NE(out.find("start \"" + talo + "\"\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Form13"), std::string::npos) << out;
  EXPECT_EQ(closes_, 2);
}

}  // namespace
