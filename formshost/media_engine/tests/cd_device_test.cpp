#include "formshost/media_engine/cd_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formshost/datetime.h"
#include "test_files.h"

namespace fh::media {
namespace {

// A sink that says how far ahead it wants to be fed.
class LeadingSink : public NullAudioSink {
 public:
  explicit LeadingSink(int lead) : lead_(lead) {}
  int LeadMs() const override { return lead_; }

 private:
  int lead_;
};

class CdDeviceTest : public ::testing::Test {
 protected:
  CdDeviceTest() : image_(testing::WriteCdImage(folder_.path(), testing::ThreeTones())) {
    device_.SetSource(CdImage{image_.cue.string()});
    device_.SetDeviceType("CDAudio");
  }

  // Opens as the player does: waiting, milliseconds.
  void OpenDisc() {
    device_.SetWait(true);
    ASSERT_TRUE(device_.Command("Open")) << ErrorText(device_.Error());
    ASSERT_TRUE(device_.SetTimeFormat(kTimeFormatMilliseconds));
  }

  // Moves the clock on in steps, as a host timer does.
  void Run(std::int64_t ms, std::int64_t step = 50) {
    for (std::int64_t done = 0; done < ms; done += step) {
      clock_.Advance(std::min(step, ms - done));
      device_.Update();
    }
  }

  std::vector<std::uint8_t> BinBytes(std::int64_t from_ms, std::int64_t to_ms) const {
    const auto first = (MsToFrames(from_ms) - kLeadInFrames) * kSectorBytes;
    const auto last = (MsToFrames(to_ms) - kLeadInFrames) * kSectorBytes;
    return {image_.bin_bytes.begin() + first, image_.bin_bytes.begin() + last};
  }

  testing::TempFolder folder_;
  testing::CdImageFiles image_;
  ManualClock clock_{1'000'000};
  int lead_ms_ = 0;
  NullAudioSink* sink_ = nullptr;
  std::vector<NotifyCode> done_;
  CdDevice device_{clock_, [this] {
                     auto sink = std::make_unique<LeadingSink>(lead_ms_);
                     sink_ = sink.get();
                     return sink;
                   }};
};

TEST_F(CdDeviceTest, OpensTheDiscAndReportsItsTracksInMilliseconds) {
  EXPECT_EQ(device_.Mode(), DeviceMode::kNotReady);
  OpenDisc();
  EXPECT_EQ(device_.Mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.Tracks(), 3);
  EXPECT_EQ(device_.Start(), 2000);
  EXPECT_EQ(device_.Length(), 11000);
  EXPECT_EQ(device_.Position(), 2000);
  const std::int64_t positions[] = {2000, 6000, 9000}, lengths[] = {4000, 3000, 4000};
  for (int track = 1; track <= 3; ++track) {
    device_.SetTrack(track);
    EXPECT_EQ(device_.TrackPosition(), positions[track - 1]);
    EXPECT_EQ(device_.TrackLength(), lengths[track - 1]);
  }
  EXPECT_EQ(device_.Error(), CdError::kNone);
  for (int track : {0, 4, -1}) {
    device_.SetTrack(track);
    EXPECT_EQ(device_.Track(), track);
    EXPECT_EQ(device_.TrackPosition(), 0);
    EXPECT_EQ(device_.TrackLength(), 0);
    EXPECT_EQ(device_.Error(), CdError::kOutOfRange);
  }
}

TEST_F(CdDeviceTest, CommandsNeedTheRightDeviceAndAnOpenDisc) {
  for (const char* command : {"Play", "Seek", "Stop", "Pause", "Prev", "Next"}) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(device_.Command(command));
    EXPECT_EQ(device_.Error(), CdError::kNotOpen);
  }
  EXPECT_EQ(device_.Position(), 0);
  EXPECT_EQ(device_.Tracks(), 0);
  device_.SetDeviceType("WaveAudio");
  EXPECT_FALSE(device_.Command("Open"));
  EXPECT_EQ(device_.Error(), CdError::kUnknownDeviceType);
  device_.SetDeviceType("cdaudio");
  EXPECT_TRUE(device_.Command("oPEN"));
  EXPECT_FALSE(device_.Command("Record"));
  EXPECT_EQ(device_.Error(), CdError::kUnsupported);
  EXPECT_FALSE(device_.Command("Eject"));  // an image has no tray
  EXPECT_EQ(device_.Error(), CdError::kUnsupported);
  EXPECT_TRUE(device_.IsOpen());
  EXPECT_FALSE(device_.SetTimeFormat(10));
  EXPECT_TRUE(device_.Command("Close"));
  EXPECT_EQ(device_.Mode(), DeviceMode::kNotReady);
  EXPECT_TRUE(device_.Command("Close"));  // closing twice is harmless
}

TEST_F(CdDeviceTest, BadDiscsLeaveTheDeviceClosed) {
  testing::WriteText(folder_ / "junk.cue", "junk");
  const CdSource sources[] = {CdImage{(folder_ / "junk.cue").string()}, CdDrive{"/dev/no-such-cdrom"}};
  for (const CdSource& source : sources) {
    device_.SetSource(source);
    EXPECT_FALSE(device_.Command("Open"));
    EXPECT_NE(device_.Error(), CdError::kNone);
    EXPECT_FALSE(device_.IsOpen());
    EXPECT_EQ(device_.Mode(), DeviceMode::kNotReady);
    EXPECT_FALSE(device_.Command("Play"));
  }
  EXPECT_FALSE(device_.Command("Eject"));  // the drive that is not there
  EXPECT_EQ(device_.Error(), CdError::kNoDrive);
}

TEST_F(CdDeviceTest, PlayingATrackSendsExactlyItsSamplesAndNotifiesItsEnd) {
  OpenDisc();
  device_.OnDone([this](NotifyCode code) { done_.push_back(code); });
  device_.SetFrom(6000);
  device_.SetTo(9000);
  ASSERT_TRUE(device_.Command("Play"));
  EXPECT_EQ(device_.Mode(), DeviceMode::kPlaying);
  ASSERT_EQ(sink_->starts.size(), 1u);
  EXPECT_EQ(sink_->starts[0], kCdAudioFormat);
  Run(1500);
  EXPECT_EQ(device_.Position(), 7500);
  EXPECT_EQ(device_.CurrentTrack(), 2);
  EXPECT_EQ(sink_->written, BinBytes(6000, 7500));  // no lead: only what is due
  Run(1450);
  EXPECT_EQ(device_.Mode(), DeviceMode::kPlaying);
  EXPECT_TRUE(done_.empty());
  Run(100);
  EXPECT_EQ(device_.Mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.Position(), 9000);
  EXPECT_EQ(sink_->written, testing::ToneBytes({225, 660}));
  EXPECT_EQ(done_, std::vector<NotifyCode>{NotifyCode::kSuccessful});
}

TEST_F(CdDeviceTest, FromAndToApplyToTheNextCommandOnly) {
  OpenDisc();
  device_.SetTo(device_.Start());
  ASSERT_TRUE(device_.Command("Seek"));
  device_.SetTrack(2);
  device_.SetFrom(device_.TrackPosition());
  ASSERT_TRUE(device_.Command("Play"));  // To lapsed with the Seek: to the end of the disc
  Run(3000);
  EXPECT_EQ(device_.CurrentTrack(), 3);
  Run(4000);
  EXPECT_EQ(device_.Mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.Position(), 13000);
  EXPECT_EQ(sink_->written, BinBytes(6000, 13000));
  ASSERT_TRUE(device_.Command("Seek"));  // nothing set: back to the start
  EXPECT_EQ(device_.Position(), 2000);
  EXPECT_EQ(device_.From(), 0);
  EXPECT_EQ(device_.To(), 0);
}

TEST_F(CdDeviceTest, StopKeepsThePositionAndPlayGoesOnFromThere) {
  OpenDisc();
  device_.OnDone([this](NotifyCode code) { done_.push_back(code); });
  ASSERT_TRUE(device_.Command("Play"));
  Run(1500);
  ASSERT_TRUE(device_.Command("Stop"));
  Run(1000);
  EXPECT_EQ(device_.Position(), 3500);
  EXPECT_EQ(sink_->discarded, 2);  // at the start and at the stop
  ASSERT_TRUE(device_.Command("Play"));
  Run(500);
  EXPECT_EQ(device_.Position(), 4000);
  ASSERT_TRUE(device_.Command("Pause"));
  EXPECT_EQ(device_.Mode(), DeviceMode::kPaused);
  ASSERT_TRUE(device_.Command("Play"));
  device_.SetFrom(9000);
  ASSERT_TRUE(device_.Command("Play"));
  EXPECT_EQ(done_, (std::vector<NotifyCode>{NotifyCode::kAborted, NotifyCode::kAborted, NotifyCode::kSuperseded}));
  EXPECT_EQ(sink_->written, [&] {
    auto bytes = BinBytes(2000, 4000);
    return bytes;
  }());
}

TEST_F(CdDeviceTest, SeekWhilePlayingGoesOnPlayingFromThere) {
  OpenDisc();
  ASSERT_TRUE(device_.Command("Play"));
  Run(1000);
  device_.SetTo(9000);
  ASSERT_TRUE(device_.Command("Seek"));
  EXPECT_EQ(device_.Mode(), DeviceMode::kPlaying);
  Run(1000);
  EXPECT_EQ(device_.Position(), 10000);
  auto expected = BinBytes(2000, 3000);
  const auto after = BinBytes(9000, 10000);
  expected.insert(expected.end(), after.begin(), after.end());
  EXPECT_EQ(sink_->written, expected);
}

TEST_F(CdDeviceTest, PrevAndNextMoveByTracks) {
  OpenDisc();
  ASSERT_TRUE(device_.Command("Next"));
  EXPECT_EQ(device_.Position(), 6000);
  ASSERT_TRUE(device_.Command("Next"));
  EXPECT_EQ(device_.Position(), 9000);
  EXPECT_FALSE(device_.Command("Next"));
  EXPECT_EQ(device_.Error(), CdError::kOutOfRange);
  ASSERT_TRUE(device_.Command("Play"));
  Run(1000);
  ASSERT_TRUE(device_.Command("Prev"));  // to the start of this track
  EXPECT_EQ(device_.Position(), 9000);
  Run(1000);
  ASSERT_TRUE(device_.Command("Prev"));  // within 3 s of the last Prev: the track before
  EXPECT_EQ(device_.Position(), 6000);
  Run(4000);
  ASSERT_TRUE(device_.Command("Prev"));
  EXPECT_EQ(device_.Position(), 9000);
}

TEST_F(CdDeviceTest, PlayRangesOutsideTheDiscAreRefused) {
  OpenDisc();
  const std::pair<std::int64_t, std::int64_t> ranges[] = {{2000, 13001}, {13001, 13002}, {8000, 7000}};
  for (const auto& [from, to] : ranges) {
    device_.SetFrom(from);
    device_.SetTo(to);
    EXPECT_FALSE(device_.Command("Play"));
    EXPECT_EQ(device_.Error(), CdError::kOutOfRange);
    EXPECT_EQ(device_.Mode(), DeviceMode::kStopped);
  }
  device_.SetFrom(0);  // the lead-in: from the first track
  ASSERT_TRUE(device_.Command("Play"));
  EXPECT_EQ(device_.Position(), 2000);
}

TEST_F(CdDeviceTest, AWaitingPlayReturnsAtItsEnd) {
  OpenDisc();
  const std::int64_t before = clock_.NowMs();
  device_.SetFrom(9000);
  device_.SetWait(true);
  ASSERT_TRUE(device_.Command("Play"));
  EXPECT_EQ(device_.Mode(), DeviceMode::kStopped);
  EXPECT_EQ(clock_.NowMs() - before, 4000);
  EXPECT_EQ(sink_->written, testing::ToneBytes({300, 880}));
}

// A scripted run's simulated clock moves the music with it.
TEST(CdDeviceClock, TheApplicationClockFollowsTheSimulatedClock) {
  testing::TempFolder folder;
  const auto image = testing::WriteCdImage(folder.path(), testing::ThreeTones());
  Clock::Simulate(At(MakeDate(1996, 4, 1), std::chrono::hours(9)));
  CdDevice device(ApplicationMediaClock(), [] { return std::make_unique<NullAudioSink>(); });
  device.SetSource(CdImage{image.cue.string()});
  device.SetDeviceType("CDAudio");
  ASSERT_TRUE(device.Open());
  ASSERT_TRUE(device.Play());
  Clock::Advance(std::chrono::milliseconds(2500));
  EXPECT_EQ(device.Position(), 4500);
  Clock::UseRealTime();
}

// The clock of a scripted run's timers, which only the script moves.
TEST(CdDeviceClock, AWaitingPlayOnAClockThatCannotWaitEndsAtOnce) {
  testing::TempFolder folder;
  const auto image = testing::WriteCdImage(folder.path(), testing::ThreeTones());
  std::int64_t script_ms = 500;
  SetApplicationTimeSource([&] { return script_ms; });
  NullAudioSink* sink = nullptr;
  CdDevice device(ApplicationMediaClock(), [&] {
    auto made = std::make_unique<NullAudioSink>();
    sink = made.get();
    return made;
  });
  device.SetSource(CdImage{image.cue.string()});
  device.SetDeviceType("CDAudio");
  ASSERT_TRUE(device.Open());
  ASSERT_TRUE(device.Play());
  script_ms += 1500;
  EXPECT_EQ(device.Position(), 3500);
  device.SetFrom(9000);
  device.SetWait(true);
  ASSERT_TRUE(device.Play());
  EXPECT_EQ(device.Mode(), DeviceMode::kStopped);
  EXPECT_EQ(device.Position(), 13000);
  EXPECT_EQ(sink->written, testing::ToneBytes({300, 880}));
  SetApplicationTimeSource(nullptr);
}

TEST_F(CdDeviceTest, ASinkWithLeadIsFedAheadButNeverPastTheEnd) {
  lead_ms_ = 400;
  OpenDisc();
  device_.SetFrom(12000);
  ASSERT_TRUE(device_.Command("Play"));
  EXPECT_EQ(sink_->written, BinBytes(12000, 12400));
  Run(200);
  EXPECT_EQ(sink_->written, BinBytes(12000, 12600));
  ASSERT_TRUE(device_.NextDueMs().has_value());  // soon enough to keep the sink fed
  EXPECT_LE(*device_.NextDueMs(), clock_.NowMs() + 100);
  Run(800);
  EXPECT_EQ(sink_->written, BinBytes(12000, 13000));
}

TEST_F(CdDeviceTest, DataTracksPlayAsSilence) {
  const auto mixed = testing::WriteCdImage(folder_.path(), {{75, 0, false}, {75, 440}}, "mixed");
  device_.SetSource(CdImage{mixed.cue.string()});
  OpenDisc();
  ASSERT_TRUE(device_.Command("Play"));
  Run(2000);
  EXPECT_EQ(sink_->written, mixed.bin_bytes);  // the data track is zeros in the fixture
}

TEST_F(CdDeviceTest, StatusCallbacksFollowTheUpdateIntervalOnTheClock) {
  OpenDisc();
  std::vector<std::int64_t> seen;
  device_.OnStatusUpdate([&] { seen.push_back(device_.Position()); });
  ASSERT_TRUE(device_.Command("Play"));
  device_.SetUpdateInterval(1000);
  EXPECT_EQ(device_.NextDueMs(), clock_.NowMs() + 1000);
  Run(3500, 300);  // the host's timer need not meet the callback's moments
  EXPECT_EQ(seen, (std::vector<std::int64_t>{3000, 4000, 5000}));
  device_.SetUpdateInterval(0);
  Run(2000);
  EXPECT_EQ(seen.size(), 3u);
  device_.SetUpdateInterval(500);  // a new period starts with the setting
  Run(600);
  EXPECT_EQ(seen.back(), 8000);
  clock_.Advance(60'000);  // a machine that slept: the missed periods run once on each side of the play's end
  device_.Update();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_LT(seen[4], 13000);
  EXPECT_EQ(seen[5], 13000);
}

// The player's status report: at the end of the disc it stops and seeks back
// to the start from inside the callback.
TEST_F(CdDeviceTest, ACallbackMayStopAndSeekTheDevice) {
  OpenDisc();
  device_.OnDone([this](NotifyCode code) { done_.push_back(code); });
  int reports = 0;
  device_.OnStatusUpdate([&] {
    ++reports;
    if (device_.Position() >= device_.Length()) {
      device_.Command("Stop");
      device_.SetTo(device_.Start());
      device_.Command("Seek");
      device_.SetTrack(1);
    }
  });
  device_.SetFrom(8000);
  ASSERT_TRUE(device_.Command("Play"));
  device_.SetUpdateInterval(1000);
  Run(3000);
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(device_.Mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.Position(), 2000);
  EXPECT_EQ(done_, std::vector<NotifyCode>{NotifyCode::kAborted});
  EXPECT_EQ(sink_->written, BinBytes(8000, 11000));
}

TEST_F(CdDeviceTest, TheEndOfAPlayComesBeforeAStatusReportOfTheSameMoment) {
  OpenDisc();
  std::vector<std::pair<DeviceMode, std::int64_t>> seen;
  device_.OnStatusUpdate([&] { seen.emplace_back(device_.Mode(), device_.Position()); });
  device_.SetFrom(12000);
  ASSERT_TRUE(device_.Command("Play"));
  device_.SetUpdateInterval(1000);
  Run(2000);
  EXPECT_EQ(seen, (std::vector<std::pair<DeviceMode, std::int64_t>>{{DeviceMode::kStopped, 13000},
                                                                    {DeviceMode::kStopped, 13000}}));
}

// Notifications come once the command has returned, so a handler may do
// anything, even close the device, without pulling it from under the command.
TEST_F(CdDeviceTest, TheDoneHandlerRunsAfterTheCommand) {
  OpenDisc();
  std::vector<std::pair<NotifyCode, DeviceMode>> seen;
  device_.OnDone([&](NotifyCode code) {
    seen.emplace_back(code, device_.Mode());
    if (code == NotifyCode::kSuperseded) device_.Command("Close");
  });
  ASSERT_TRUE(device_.Command("Play"));
  device_.SetFrom(9000);
  EXPECT_TRUE(device_.Command("Play"));  // the new play is under way when the handler sees it
  EXPECT_EQ(seen, (std::vector<std::pair<NotifyCode, DeviceMode>>{{NotifyCode::kSuperseded, DeviceMode::kPlaying},
                                                                  {NotifyCode::kAborted, DeviceMode::kNotReady}}));
  EXPECT_FALSE(device_.IsOpen());
  Run(1000);
}

TEST_F(CdDeviceTest, ClosingWhilePlayingAbortsThePlay) {
  OpenDisc();
  device_.OnDone([this](NotifyCode code) { done_.push_back(code); });
  device_.SetUpdateInterval(1000);
  ASSERT_TRUE(device_.Command("Play"));
  ASSERT_TRUE(device_.Command("Close"));
  EXPECT_EQ(done_, std::vector<NotifyCode>{NotifyCode::kAborted});
  EXPECT_EQ(device_.NextDueMs(), std::nullopt);
  Run(2000);  // nothing falls due on a closed device
  EXPECT_EQ(device_.Position(), 0);
}

}  // namespace
}  // namespace fh::media

namespace fh::media {
namespace {

// The CD player's use of the device: opened on the memo of row 2, it plays
// track 3, learns at the first report that track 3 has begun, and at the end
// of the disc goes back to track 1.
TEST_F(CdDeviceTest, TheCdPlayersStepsFollowTheTracks) {
  OpenDisc();
  device_.SetTo(device_.Start());
  device_.Command("Seek");
  device_.SetTrack(1);
  const std::int64_t disc_length = device_.Length();
  const int row = 2;
  device_.SetTrack(row);
  std::int64_t track_start = device_.TrackLength();
  device_.SetTrack(row + 1);
  std::int64_t track_length = device_.TrackLength();
  std::vector<std::string> captions{"No. " + std::to_string(device_.Track() - 1)};
  device_.SetFrom(device_.TrackPosition());
  ASSERT_TRUE(device_.Command("Play"));
  device_.OnStatusUpdate([&] {
    const std::int64_t p = device_.Position();
    if (p >= device_.Length()) {
      device_.Command("Stop");
      device_.SetTo(device_.Start());
      device_.Command("Seek");
      device_.SetTrack(1);
      captions.push_back("No. 1");
    } else if (p >= device_.TrackPosition() - 1000 && device_.Track() <= device_.Tracks()) {
      track_start = device_.TrackPosition();
      captions.push_back("No. " + std::to_string(device_.Track()));
      track_length = device_.TrackLength();
      device_.SetTrack(device_.Track() + 1);
    }
  });
  device_.SetUpdateInterval(1000);
  Run(1000);
  EXPECT_EQ(captions, (std::vector<std::string>{"No. 2", "No. 3"}));
  EXPECT_EQ(track_start, 9000);
  EXPECT_EQ(track_length, 4000);
  EXPECT_EQ(device_.Track(), 4);
  Run(1000);  // 11000 ms: the disc's length is reached
  EXPECT_EQ(captions.back(), "No. 1");
  EXPECT_EQ(device_.Mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.Position(), 2000);
  EXPECT_EQ(disc_length, 11000);
}

}  // namespace
}  // namespace fh::media
