/*
 * Runs Form11 against a generated three-track disc image, a headless front end and FakeHost, and
 * checks the captions, marker, bar and calls to the host. CdPlayerTest ties the media clock to the
 * front end's clock, so fe_.advance() moves the disc position and the status reports together and
 * no test waits in real time. Play() sets the source and the host and then shows the form; each
 * test advances the clock and compares the displays and the host's log. Expected positions are in
 * milliseconds and count from the disc's start, so the first track begins at 2000 and not at 0.
 */
#include "notebook/cd_player.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cd_image_writer.h"
#include "formshost/forms/headless.h"
#include "formshost/forms/user_input.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;

// The main window as the player sees it: a list of `rows` memos.
class FakeHost : public CdPlayerHost {
 public:
  int CurrentMemoRow() const override { return row; }
  int MemoRowCount() const override { return rows; }
  bool MemoModified() const override { return modified; }
  void ShowMemoAt(int r) override {
    // Moves the current row as the CdPlayerHost contract asks, so a test can read back where the
    // list ended up.
    row = r;
    log.push_back("show " + std::to_string(r));
  }
  void CdPlayerClosed() override { log.push_back("closed"); }

  int row = 0, rows = 3;
  // FollowTo asks for this at each track change, so a test may switch it while the disc plays.
  bool modified = false;
  // Calls in the order they came; comparing the whole list also catches a memo shown once too
  // often.
  std::vector<std::string> log;
};

TEST(CdPlayerScaleTest, BarAndMarker) {
  EXPECT_EQ(ProgressBarWidth(1'500'000, 3'000'000), 915);
  EXPECT_EQ(ProgressBarWidth(0, 3'000'000), 15);
  EXPECT_EQ(ProgressBarWidth(3'000'000, 3'000'000), 1815);
  // A disc length of 0 must return the minimum width before the division.
  EXPECT_EQ(ProgressBarWidth(1000, 0), 15);
  struct Case {
    // 8999 gives 60 + 2999 * 1800 / 3000 = 1859, the fraction cut off. The last two lie outside
    // the track: 2000 would give -2340 and 9500 would give 2160, and both are clamped to the
    // scale, 60 to 1860.
    std::int64_t p, start, length;
    int x;
  } cases[] = {{6000, 6000, 3000, 60},   {7500, 6000, 3000, 960}, {8999, 6000, 3000, 1859},
               {9000, 6000, 3000, 1860}, {2000, 6000, 3000, 60},  {9500, 6000, 3000, 1860}};
  for (const auto& c : cases) EXPECT_EQ(TrackMarkerX(c.p, c.start, c.length), c.x) << c.p;
}

// The main window stays loaded, so unloading the player does not end the program.
struct Main : fh::Form {
  Main() : fh::Form("Main") {}
};

class CdPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/cd_player_test.XXXXXX";
    folder_ = mkdtemp(pattern);
    // 4 s, 3 s and 4 s: the tracks start at 2000, 6000 and 9000, the disc ends at 13000.
    image_ = fh::media::testing::WriteCdImage(folder_, fh::media::testing::ThreeTones());
    fh::SetFrontEnd(&fe_);
    // The lambda holds this fixture's address, so TearDown has to take it out again before the
    // fixture is destroyed.
    fh::media::SetApplicationTimeSource([this] { return fe_.elapsed(); });
    fh::TheForm<Main>().show();
  }
  void TearDown() override {
    fe_.setQuiet(true);
    // Ends the program while the front end is set and host_ and the image still exist: a player
    // left loaded by a test keeps a pointer to host_.
    fh::End();
    fh::SetFrontEnd(nullptr);
    fh::media::SetApplicationTimeSource(nullptr);
    fs::remove_all(folder_);
  }
  // The source and the host must be set before show(), because loading the form opens the device
  // and then asks the host for its row. With a source that cannot be opened the returned form is
  // already unloaded.
  Form11& Play(int row, const fh::media::CdSource* source = nullptr) {
    host_.row = row;
    Form11& p = fh::TheForm<Form11>();
    p.MMControl1.setSource(source ? *source : fh::media::CdImage{image_.cue.string()});
    p.host = &host_;
    p.show();
    return p;
  }
  // The four times in index order: track elapsed, track total, disc elapsed, disc total.
  std::string Panels(Form11& p) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += (i ? " " : "") + p.Panel3D2[i].caption();
    return out;
  }

  std::ostringstream out_;
  // Constructed with out_, so it has to stay declared after it.
  fh::HeadlessFrontEnd fe_{out_};
  fs::path folder_;
  fh::media::testing::CdImageFiles image_;
  FakeHost host_;
};

// FormLoad captions the window with the track number less one; the first status report, at 10000,
// corrects it. That report also takes track 3 as newly started, since 10000 is past 9000 - 1000,
// which is why row 2 is shown a second time.
TEST_F(CdPlayerTest, Row2PlaysTrack3AndTheCaptionReadsItsNumberWithinASecond) {
  Form11& p = Play(2);
  EXPECT_EQ(p.caption(), "No. 2");
  EXPECT_EQ(p.MMControl1.position(), 9000);
  EXPECT_EQ(Panels(p), "00:00 00:04 00:00 00:11");
  fe_.advance(1000);
  EXPECT_EQ(p.caption(), "No. 3");
  EXPECT_EQ(host_.log, (std::vector<std::string>{"show 2", "show 2"}));
  EXPECT_EQ(Panels(p), "00:01 00:04 00:08 00:11");
  // 60 + 1000 * 1800 / 4000: one second into a track of four.
  EXPECT_EQ(p.Line11.x1Twips(), 510);
  EXPECT_EQ(p.Shape1.widthTwips(), 15 + 10'000 * 1800 / 11'000);
  EXPECT_TRUE(out_.str().empty()) << out_.str();
}

// The shipped icon lies beside the test program, as beside fenko.
TEST_F(CdPlayerTest, ThePlayerCarriesItsIcon) {
  Form11& p = Play(0);
  EXPECT_EQ(fs::path(p.icon()).filename(), "cdplayer32.png");
  const fh::Picture icon = fh::LoadPicture(p.icon());
  EXPECT_EQ(icon.width(), 32);
  EXPECT_EQ(icon.height(), 32);
}

// Reports come at 3000, 4000 and 5000. The first takes track 1 itself, the second changes nothing,
// and the third reaches 6000 - 1000 and takes track 2 with its length and its memo.
TEST_F(CdPlayerTest, TheNextTrackIsTakenOneSecondBeforeItStarts) {
  Form11& p = Play(0);
  EXPECT_EQ(p.caption(), "No. 0");
  fe_.advance(1000);
  EXPECT_EQ(p.caption(), "No. 1");
  fe_.advance(2000);  // 5000: track 2 starts at 6000
  EXPECT_EQ(p.caption(), "No. 2");
  EXPECT_EQ(p.Panel3D2[1].caption(), "00:03");
  EXPECT_EQ(host_.log, (std::vector<std::string>{"show 0", "show 0", "show 1"}));
  fe_.advance(1000);  // 6000, where the track really starts: the marker is at its left end
  EXPECT_EQ(p.Line11.x1Twips(), 60);
  EXPECT_EQ(p.Panel3D2[0].caption(), "00:00");
}

// The disc starts at 2000 and is 11000 long, so the report at 13000 meets the end condition and
// returns before the track change is looked at.
TEST_F(CdPlayerTest, TheEndOfTheDiscReturnsToTrack1) {
  Form11& p = Play(2);
  fe_.advance(4000);  // 13000, the end of the disc
  EXPECT_EQ(p.caption(), "No. 1");
  EXPECT_EQ(Panels(p), "00:00 00:04 00:00 00:11");
  EXPECT_EQ(p.MMControl1.position(), 2000);
  EXPECT_EQ(p.MMControl1.mode(), static_cast<int>(fh::media::DeviceMode::kStopped));
  EXPECT_EQ(host_.log.back(), "show 0");
  EXPECT_EQ(host_.row, 0);
}

TEST_F(CdPlayerTest, StopResetsTheDisplaysTheMarkerAndTheBar) {
  Form11& p = Play(0);
  fe_.advance(2000);
  // At 4000 the bar is 669 wide and the marker stands at 960; without these two checks the resets
  // below could pass on displays that had never moved.
  ASSERT_NE(p.Shape1.widthTwips(), 15);
  ASSERT_NE(p.Line11.x1Twips(), 60);
  fh::input::Click(p.MMControl1.button(fh::MciButton::Stop));
  EXPECT_EQ(p.caption(), "No. 1");
  EXPECT_EQ(Panels(p), "00:00 00:04 00:00 00:11");
  EXPECT_EQ(p.Line11.x1Twips(), 60);
  EXPECT_EQ(p.Line11.x2Twips(), 60);
  EXPECT_EQ(p.Shape1.widthTwips(), 15);
  EXPECT_EQ(p.MMControl1.updateInterval(), 0);
  EXPECT_EQ(p.MMControl1.position(), 2000);
  // Play again: the reports come back and follow from track 1.
  fh::input::Click(p.MMControl1.button(fh::MciButton::Play));
  // Play sets the interval back to 1000, so one report arrives, at 3000.
  fe_.advance(1000);
  EXPECT_EQ(p.caption(), "No. 1");
  EXPECT_EQ(p.Panel3D2[0].caption(), "00:01");
}

// The caption follows the tracks even when no memo may be shown. With two rows, track 3 asks for
// row 2 and is refused because the row count is not greater than the row.
TEST_F(CdPlayerTest, AModifiedMemoIsNeverReplacedAndTheListEndsAtItsLastRow) {
  host_.modified = true;
  Form11& p = Play(0);
  fe_.advance(4000);
  EXPECT_EQ(p.caption(), "No. 2");
  EXPECT_TRUE(host_.log.empty());
  host_.modified = false;
  host_.rows = 2;
  fe_.advance(4000);  // track 3: no row 2
  EXPECT_EQ(p.caption(), "No. 3");
  EXPECT_TRUE(host_.log.empty());
  fe_.advance(3000);  // the end of the disc shows row 0
  EXPECT_EQ(host_.log, (std::vector<std::string>{"show 0"}));
}

// Row 4 would be track 5 on a disc of three, so the player falls back to row 0 although the list
// does have a row 4.
TEST_F(CdPlayerTest, ARowBeyondTheDiscPlaysTheFirstTrack) {
  host_.rows = 5;
  Form11& p = Play(4);
  EXPECT_EQ(p.MMControl1.position(), 2000);
  EXPECT_EQ(p.caption(), "No. 0");
  EXPECT_EQ(host_.log, (std::vector<std::string>{"show 0"}));
}

TEST_F(CdPlayerTest, UnloadStopsAndClosesTheDevice) {
  Form11& p = Play(1);
  fh::MMControl& mci = p.MMControl1;
  EXPECT_TRUE(mci.device().isOpen());
  p.unload();
  EXPECT_EQ(host_.log.back(), "closed");
  EXPECT_FALSE(fh::TheForm<Form11>().isLoaded());
}

// An open that fails must end in one "closed" and no "show": FormLoad unloads the form and returns
// before it asks for a row or starts the reports.
TEST_F(CdPlayerTest, NoDiscToPlayUnloadsThePlayerSilently) {
  const fs::path cut = folder_ / "cut.bin";
  fs::copy_file(image_.bin, cut);
  fs::resize_file(cut, fs::file_size(cut) / 2);
  std::ifstream in(image_.cue);
  std::string cue((std::istreambuf_iterator<char>(in)), {});
  // 8 is the length of "disc.bin"; the cue sheet now names the halved file while its track times
  // stay as they were.
  cue.replace(cue.find("disc.bin"), 8, "cut.bin");
  std::ofstream(folder_ / "cut.cue") << cue;
  const auto data = fh::media::testing::WriteCdImage(folder_, {{300, 0, false}}, "data");
  std::ofstream(folder_ / "text.cue") << "ディスクではない\n";
  const fh::media::CdSource sources[] = {
      fh::media::CdImage{(folder_ / "cut.cue").string()},
      fh::media::CdImage{data.cue.string()},
      fh::media::CdImage{(folder_ / "text.cue").string()},
      fh::media::CdDrive{(folder_ / "no-drive").string()},
  };
  for (const auto& source : sources) {
    // The sources share one host, so each starts with an empty log.
    host_.log.clear();
    Play(1, &source);
    fe_.advance(2000);
    EXPECT_EQ(host_.log, (std::vector<std::string>{"closed"}));
    EXPECT_TRUE(out_.str().empty()) << out_.str();
  }
}

}  // namespace
}  // namespace notebook
