/*
 * Runs an MMControl on a real form against a small CD image written to a temporary folder, with a
 * headless front end in place of a screen. The fixture ties the media clock to the front end's
 * elapsed time, so music, positions and timer events move only when a test calls advance, and
 * results are exact. The Player form turns the control's events into lines of text, which lets a
 * test compare both which events came and their order. The last test drops the fixture's front end
 * and goes through RunScript instead, comparing the printed output.
 */
#include "formshost/forms/mm_control.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cd_image_writer.h"
#include "formshost/forms.h"
#include "formshost/forms/headless.h"
#include "formshost/forms/script.h"
#include "formshost/forms/user_input.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

struct Player : Form {
  Player() : Form("Player") {
    MMControl1.move(0, 0, 2700, 435);
    MMControl1.StatusUpdate = [this] { log.push_back("status " + std::to_string(MMControl1.position())); };
    MMControl1.Done = [this](int code) { log.push_back("done " + std::to_string(code)); };
    MMControl1.PlayClick = [this](int& cancel) {
      log.push_back("play click");
      // The flag reaches the control as 1 or 0 through the reference; a nonzero value keeps the
      // Play command from being carried out.
      cancel = cancelPlay;
    };
    MMControl1.PlayCompleted = [this](int error) { log.push_back("play completed " + std::to_string(error)); };
    MMControl1.StopCompleted = [this](int error) { log.push_back("stop completed " + std::to_string(error)); };
  }
  MMControl MMControl1{this, "MMControl1"};
  std::vector<std::string> log;
  bool cancelPlay = false;
};

class MMControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name back into this array, so it has to be a writable local and
    // not a string literal.
    char pattern[] = "/tmp/mm_control_test.XXXXXX";
    folder_ = mkdtemp(pattern);
    image_ = media::testing::WriteCdImage(folder_, media::testing::ThreeTones());
    SetFrontEnd(&fe_);
    // Without this source the media clock would not follow fe_.advance, and positions could not be
    // compared with fixed numbers.
    media::SetApplicationTimeSource([this] { return fe_.elapsed(); });
  }
  void TearDown() override {
    fe_.setQuiet(true);
    End();
    SetFrontEnd(nullptr);
    media::SetApplicationTimeSource(nullptr);
    fs::remove_all(folder_);
  }
  // Opens the disc as the CD player does: waiting, milliseconds.
  Player& opened() {
    // TheForm hands back the same Player that a test may already hold, so calling this after
    // loading the form opens the disc on that very instance.
    Player& p = TheForm<Player>();
    p.load();
    p.MMControl1.setSource(media::CdImage{image_.cue.string()});
    p.MMControl1.setWait(true);
    p.MMControl1.setDeviceType("CDAudio");
    p.MMControl1.setCommand("Open");
    p.MMControl1.setTimeFormat(mciFormatMilliseconds);
    return p;
  }
  // Collects the enabled state by button number, so the vectors in the tests are in MciButton
  // order.
  std::vector<bool> enabled(Player& p) {
    std::vector<bool> out;
    for (int i = 0; i < kMciButtons; ++i) out.push_back(p.MMControl1.button(static_cast<MciButton>(i)).enabled());
    return out;
  }

  std::ostringstream out_;
  // Keeps a reference to out_, so it must be declared after it: members are constructed in
  // declaration order.
  HeadlessFrontEnd fe_{out_};
  fs::path folder_;
  media::testing::CdImageFiles image_;
};

// The disc starts at 2000 ms and is 11000 ms long, so it ends at 13000. Track 2 starts at 6000 and
// lasts 3000.
TEST_F(MMControlTest, PropertiesReadTheDiscInMilliseconds) {
  Player& p = opened();
  ASSERT_EQ(p.MMControl1.error(), 0) << p.MMControl1.errorMessage();
  struct Case {
    const char* property;
    Value value;
  } cases[] = {
      {"Tracks", 3}, {"Start", 2000LL}, {"Length", 11000LL}, {"Position", 2000LL}, {"Mode", 525}, {"Error", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(p.MMControl1.property(c.property), c.value) << c.property;
  p.MMControl1.setProperty("Track", 2);
  EXPECT_EQ(p.MMControl1.property("TrackPosition"), Value(6000LL));
  EXPECT_EQ(p.MMControl1.property("TrackLength"), Value(3000LL));
  // A track number beyond the three on the disc is accepted by the setter; its length then reads
  // as 0 instead of raising an error.
  p.MMControl1.setProperty("Track", 7);
  EXPECT_EQ(p.MMControl1.property("TrackLength"), Value(0LL));
  for (const char* ro : {"Start", "Length", "Position", "Tracks", "TrackPosition", "TrackLength", "Mode"}) {
    try {
      p.MMControl1.setProperty(ro, 1);
      ADD_FAILURE() << ro << " is writable";
    } catch (const RuntimeError& e) {
      // Writing a read-only property by name must raise error 383, and each name is tried
      // separately so one failure does not hide the others.
      EXPECT_EQ(e.number, 383) << ro;
    }
  }
  EXPECT_THROW(p.MMControl1.setTimeFormat(1), RuntimeError);
  EXPECT_THROW(p.MMControl1.setUpdateInterval(-1), RuntimeError);
}

// Play starts at track 2, 6000 ms. With an interval of 1000, advancing 2500 gives events at 7000
// and 8000 and leaves the position at 8500, between two events.
TEST_F(MMControlTest, TheMusicAndTheStatusEventsFollowTheTimers) {
  Player& p = opened();
  p.MMControl1.setTrack(2);
  p.MMControl1.setFrom(p.MMControl1.trackPosition());
  p.MMControl1.setCommand("Play");
  p.MMControl1.setUpdateInterval(1000);
  fe_.advance(2500);
  EXPECT_EQ(p.log, (std::vector<std::string>{"status 7000", "status 8000"}));
  EXPECT_EQ(p.MMControl1.position(), 8500);
  EXPECT_EQ(p.MMControl1.mode(), static_cast<int>(media::DeviceMode::kPlaying));
  p.MMControl1.setUpdateInterval(0);
  // 8500 + 5000 would be 13500, so playback stops by itself at the end and the position stays at
  // 13000. With the interval at 0 the log gains no further status lines.
  fe_.advance(5000);  // the end of the disc at 13000
  EXPECT_EQ(p.log.size(), 2u);
  EXPECT_EQ(p.MMControl1.position(), 13000);
  EXPECT_EQ(p.MMControl1.mode(), static_cast<int>(media::DeviceMode::kStopped));
}

TEST_F(MMControlTest, ButtonsFollowTheModeAndRaiseTheirEvents) {
  Player& p = TheForm<Player>();
  p.load();
  EXPECT_EQ(enabled(p), std::vector<bool>(kMciButtons, false));  // closed
  opened();
  //                          Prev  Next  Play  Pause Back   Step   Stop   Record Eject
  EXPECT_EQ(enabled(p), (std::vector<bool>{true, true, true, false, false, false, false, false, true}));
  // Without waiting, Play returns while the music is still running, which lets the test look at
  // the buttons during playback and then press Stop.
  p.MMControl1.setWait(false);
  p.MMControl1.setNotify(true);
  input::Click(p.MMControl1.button(MciButton::Play));
  EXPECT_EQ(enabled(p), (std::vector<bool>{true, true, false, true, false, false, true, false, true}));
  fe_.advance(1000);
  EXPECT_EQ(p.MMControl1.position(), 3000);
  input::Click(p.MMControl1.button(MciButton::Stop));
  EXPECT_EQ(p.log, (std::vector<std::string>{"play click", "play completed 0", "done 4", "stop completed 0"}));
  EXPECT_EQ(p.MMControl1.mode(), static_cast<int>(media::DeviceMode::kStopped));
  // The handler still runs and logs its line, but the mode stays stopped and no "play completed"
  // line follows.
  p.cancelPlay = true;
  input::Click(p.MMControl1.button(MciButton::Play));
  EXPECT_EQ(p.MMControl1.mode(), static_cast<int>(media::DeviceMode::kStopped));
  EXPECT_EQ(p.log.back(), "play click");
}

TEST_F(MMControlTest, ABadImageLeavesTheDeviceClosedWithItsError) {
  const fs::path cut = folder_ / "cut.bin";
  fs::copy_file(image_.bin, cut);
  // Half of an 11 second disc ends well before 8 seconds, where the cue sheet places track 2, so
  // the sheet points past the end of its data.
  fs::resize_file(cut, fs::file_size(cut) / 2);
  std::ofstream(folder_ / "cut.cue") << "FILE \"cut.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
                                        "  TRACK 02 AUDIO\r\n    INDEX 01 00:08:00\r\n";
  std::ofstream(folder_ / "text.cue") << "no disc at all\n";
  // Three ways to fail: a data file that is too short, a text that is no cue sheet, and a file
  // that does not exist. Each must leave an error, no tracks and a disabled Play button.
  for (const char* name : {"cut.cue", "text.cue", "missing.cue"}) {
    Player& p = TheForm<Player>();
    p.load();
    p.MMControl1.setSource(media::CdImage{(folder_ / name).string()});
    p.MMControl1.setDeviceType("CDAudio");
    p.MMControl1.setCommand("Open");
    EXPECT_NE(p.MMControl1.error(), 0) << name;
    EXPECT_EQ(p.MMControl1.tracks(), 0) << name;
    EXPECT_FALSE(p.MMControl1.button(MciButton::Play).enabled()) << name;
    p.unload();
  }
}

// A program with a player, played by a script: the music moves with
// `advance`, properties print, and a sound played is printed.
TEST_F(MMControlTest, ScriptedRunsMoveTheMusicAndPrintSounds) {
  // The scripted run needs a state without the fixture's front end and clock, so the fixture is
  // taken down early. TearDown runs again after the test; remove_all accepts a folder that is
  // already gone.
  TearDown();
  folder_ = fs::temp_directory_path() / ("mm_control_script_" + std::to_string(getpid()));
  fs::create_directories(folder_);
  ::setenv("FENKO_HOME", folder_.c_str(), 1);  // the scripted run's application directory
  image_ = media::testing::WriteCdImage(folder_, media::testing::ThreeTones());
  const std::string cue = image_.cue.string();
  std::istringstream script(
      "click Player.MMControl1Play\n"
      "advance 1500\n"
      "print Player.MMControl1.Position\n"
      "print Player.MMControl1.Mode\n"
      "click Player.MMControl1Stop\n"
      "print Player.MMControl1Play.Enabled\n");
  std::ostringstream out;
  const int code = RunScript(script, out, "Demo", [&] {
    Player& p = TheForm<Player>();
    p.MMControl1.setSource(media::CdImage{cue});
    p.MMControl1.setDeviceType("CDAudio");
    p.MMControl1.setCommand("Open");
    p.show();
    // The file is never created, so the expected output has the "not playable" line, ahead of what
    // the script prints.
    media::PlaySound(folder_ / "none.wav");
  });
  // The position is the disc's start plus the advance: 2000 + 1500 = 3500. Play is enabled again
  // because the script pressed Stop before printing it.
  EXPECT_EQ(out.str(),
            "sound \"none.wav\": not playable\n"
            "Player.MMControl1.Position = 3500\n"
            "Player.MMControl1.Mode = 526\n"
            "Player.MMControl1Play.Enabled = True\n");
  EXPECT_EQ(code, 0);
  ::unsetenv("FENKO_HOME");
  fs::remove_all(folder_);
  // Puts back the front end that the fixture's own TearDown is about to use.
  SetFrontEnd(&fe_);
}

}  // namespace
}  // namespace fh
