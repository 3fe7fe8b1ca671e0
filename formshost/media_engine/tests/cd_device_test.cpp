/*
 * Checks the CD device against a generated disc of three tracks, on a clock moved by hand and with
 * a sink that collects the samples it is given. A test opens the disc, gives commands and lets Run
 * advance the clock and call update; then it compares position, mode, notifications and collected
 * bytes. Positions include two seconds of lead-in, so the tracks begin at 2000, 6000 and 9000 ms
 * and the disc ends at 13000. The CdDeviceClock tests put the device on the application's clock
 * instead.
 */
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
  int leadMs() const override { return lead_; }

 private:
  int lead_;
};

class CdDeviceTest : public ::testing::Test {
 protected:
  CdDeviceTest() : image_(testing::WriteCdImage(folder_.path(), testing::ThreeTones())) {
    device_.setSource(CdImage{image_.cue.string()});
    device_.setDeviceType("CDAudio");
  }

  // Opens as the player does: waiting, milliseconds.
  void openDisc() {
    // The wait covers the Open alone: later Plays return at once and need Run to get on, unless a
    // test asks for a wait again.
    device_.setWait(true);
    ASSERT_TRUE(device_.command("Open")) << ErrorText(device_.error());
    ASSERT_TRUE(device_.setTimeFormat(kTimeFormatMilliseconds));
  }

  // Moves the clock on in steps, as a host timer does.
  void Run(std::int64_t ms, std::int64_t step = 50) {
    // The last step is cut to what is left: Run(3500, 300) takes eleven steps of 300 ms and one of
    // 200.
    for (std::int64_t done = 0; done < ms; done += step) {
      clock_.advance(std::min(step, ms - done));
      device_.update();
    }
  }

  std::vector<std::uint8_t> binBytes(std::int64_t from_ms, std::int64_t to_ms) const {
    // Positions count the lead-in, which the BIN does not hold: 6000 ms is frame 450, and without
    // the 150 frames of lead-in that is sector 300, the first of track 2.
    const auto first = (MsToFrames(from_ms) - kLeadInFrames) * kSectorBytes;
    const auto last = (MsToFrames(to_ms) - kLeadInFrames) * kSectorBytes;
    return {image_.bin_bytes.begin() + first, image_.bin_bytes.begin() + last};
  }

  // Declared before image_, whose files the constructor writes into this folder.
  testing::TempFolder folder_;
  testing::CdImageFiles image_;
  ManualClock clock_{1'000'000};
  int lead_ms_ = 0;
  NullAudioSink* sink_ = nullptr;
  std::vector<NotifyCode> done_;
  // Declared last, so it is built after the clock, lead and sink pointer that it uses and
  // destroyed before them. The factory reads lead_ms_ when it is called, so a test sets the lead
  // before opening the disc. The device owns the sink; sink_ only looks at it.
  CdDevice device_{clock_, [this] {
                     auto sink = std::make_unique<LeadingSink>(lead_ms_);
                     sink_ = sink.get();
                     return sink;
                   }};
};

TEST_F(CdDeviceTest, OpensTheDiscAndReportsItsTracksInMilliseconds) {
  EXPECT_EQ(device_.mode(), DeviceMode::kNotReady);
  openDisc();
  EXPECT_EQ(device_.mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.tracks(), 3);
  EXPECT_EQ(device_.start(), 2000);
  // The length leaves out the lead-in: 300 + 225 + 300 sectors are 825, which at 75 a second is
  // 11000 ms.
  EXPECT_EQ(device_.length(), 11000);
  EXPECT_EQ(device_.position(), 2000);
  const std::int64_t positions[] = {2000, 6000, 9000}, lengths[] = {4000, 3000, 4000};
  for (int track = 1; track <= 3; ++track) {
    device_.setTrack(track);
    EXPECT_EQ(device_.trackPosition(), positions[track - 1]);
    EXPECT_EQ(device_.trackLength(), lengths[track - 1]);
  }
  EXPECT_EQ(device_.error(), CdError::kNone);
  // An impossible track number is kept as it is; asking for that track's position or length then
  // gives 0 and the error.
  for (int track : {0, 4, -1}) {
    device_.setTrack(track);
    EXPECT_EQ(device_.track(), track);
    EXPECT_EQ(device_.trackPosition(), 0);
    EXPECT_EQ(device_.trackLength(), 0);
    EXPECT_EQ(device_.error(), CdError::kOutOfRange);
  }
}

TEST_F(CdDeviceTest, CommandsNeedTheRightDeviceAndAnOpenDisc) {
  for (const char* command : {"Play", "Seek", "Stop", "Pause", "Prev", "Next"}) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(device_.command(command));
    EXPECT_EQ(device_.error(), CdError::kNotOpen);
  }
  EXPECT_EQ(device_.position(), 0);
  EXPECT_EQ(device_.tracks(), 0);
  // The device type is judged at the Open, not when it is set. Type and command names ignore case,
  // as "cdaudio" and "oPEN" show below.
  device_.setDeviceType("WaveAudio");
  EXPECT_FALSE(device_.command("Open"));
  EXPECT_EQ(device_.error(), CdError::kUnknownDeviceType);
  device_.setDeviceType("cdaudio");
  EXPECT_TRUE(device_.command("oPEN"));
  EXPECT_FALSE(device_.command("Record"));
  EXPECT_EQ(device_.error(), CdError::kUnsupported);
  EXPECT_FALSE(device_.command("Eject"));  // an image has no tray
  EXPECT_EQ(device_.error(), CdError::kUnsupported);
  EXPECT_TRUE(device_.isOpen());
  EXPECT_FALSE(device_.setTimeFormat(10));
  EXPECT_TRUE(device_.command("Close"));
  EXPECT_EQ(device_.mode(), DeviceMode::kNotReady);
  EXPECT_TRUE(device_.command("Close"));  // closing twice is harmless
}

TEST_F(CdDeviceTest, BadDiscsLeaveTheDeviceClosed) {
  testing::WriteText(folder_ / "junk.cue", "junk");
  // The order matters: the drive comes last and so is still the source when Eject is tried after
  // the loop.
  const CdSource sources[] = {CdImage{(folder_ / "junk.cue").string()}, CdDrive{"/dev/no-such-cdrom"}};
  for (const CdSource& source : sources) {
    device_.setSource(source);
    EXPECT_FALSE(device_.command("Open"));
    EXPECT_NE(device_.error(), CdError::kNone);
    EXPECT_FALSE(device_.isOpen());
    EXPECT_EQ(device_.mode(), DeviceMode::kNotReady);
    EXPECT_FALSE(device_.command("Play"));
  }
  EXPECT_FALSE(device_.command("Eject"));  // the drive that is not there
  EXPECT_EQ(device_.error(), CdError::kNoDrive);
}

TEST_F(CdDeviceTest, PlayingATrackSendsExactlyItsSamplesAndNotifiesItsEnd) {
  openDisc();
  device_.onDone([this](NotifyCode code) { done_.push_back(code); });
  device_.setFrom(6000);
  device_.setTo(9000);
  ASSERT_TRUE(device_.command("Play"));
  EXPECT_EQ(device_.mode(), DeviceMode::kPlaying);
  ASSERT_EQ(sink_->starts.size(), 1u);
  EXPECT_EQ(sink_->starts[0], kCdAudioFormat);
  Run(1500);
  EXPECT_EQ(device_.position(), 7500);
  EXPECT_EQ(device_.currentTrack(), 2);
  EXPECT_EQ(sink_->written, binBytes(6000, 7500));  // no lead: only what is due
  // Brings the play to 2950 ms, 50 short of its end. The next 100 ms overshoot it, yet position
  // and samples must stop exactly at 9000.
  Run(1450);
  EXPECT_EQ(device_.mode(), DeviceMode::kPlaying);
  EXPECT_TRUE(done_.empty());
  Run(100);
  EXPECT_EQ(device_.mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.position(), 9000);
  EXPECT_EQ(sink_->written, testing::ToneBytes({225, 660}));
  EXPECT_EQ(done_, std::vector<NotifyCode>{NotifyCode::kSuccessful});
}

TEST_F(CdDeviceTest, FromAndToApplyToTheNextCommandOnly) {
  openDisc();
  // For a Seek, To is the place to go.
  device_.setTo(device_.start());
  ASSERT_TRUE(device_.command("Seek"));
  device_.setTrack(2);
  device_.setFrom(device_.trackPosition());
  ASSERT_TRUE(device_.command("Play"));  // To lapsed with the Seek: to the end of the disc
  Run(3000);
  // After 3000 ms the position is 9000, the border between two tracks, which belongs to the track
  // that begins there.
  EXPECT_EQ(device_.currentTrack(), 3);
  Run(4000);
  EXPECT_EQ(device_.mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.position(), 13000);
  EXPECT_EQ(sink_->written, binBytes(6000, 13000));
  ASSERT_TRUE(device_.command("Seek"));  // nothing set: back to the start
  EXPECT_EQ(device_.position(), 2000);
  EXPECT_EQ(device_.from(), 0);
  EXPECT_EQ(device_.to(), 0);
}

TEST_F(CdDeviceTest, StopKeepsThePositionAndPlayGoesOnFromThere) {
  openDisc();
  device_.onDone([this](NotifyCode code) { done_.push_back(code); });
  ASSERT_TRUE(device_.command("Play"));
  Run(1500);
  ASSERT_TRUE(device_.command("Stop"));
  // The clock runs on while the device is stopped, but the position stays at 2000 + 1500.
  Run(1000);
  EXPECT_EQ(device_.position(), 3500);
  EXPECT_EQ(sink_->discarded, 2);  // at the start and at the stop
  ASSERT_TRUE(device_.command("Play"));
  Run(500);
  EXPECT_EQ(device_.position(), 4000);
  ASSERT_TRUE(device_.command("Pause"));
  EXPECT_EQ(device_.mode(), DeviceMode::kPaused);
  // No time passes from here on, so the two plays that still follow add no samples, and the bytes
  // expected below end at 4000.
  ASSERT_TRUE(device_.command("Play"));
  device_.setFrom(9000);
  ASSERT_TRUE(device_.command("Play"));
  // Stop and Pause each abort the play they end. The third play is replaced by the fourth while
  // under way, which is told as kSuperseded; the fourth has not ended and so has told nothing.
  EXPECT_EQ(done_, (std::vector<NotifyCode>{NotifyCode::kAborted, NotifyCode::kAborted, NotifyCode::kSuperseded}));
  EXPECT_EQ(sink_->written, [&] {
    auto bytes = binBytes(2000, 4000);
    return bytes;
  }());
}

TEST_F(CdDeviceTest, SeekWhilePlayingGoesOnPlayingFromThere) {
  openDisc();
  ASSERT_TRUE(device_.command("Play"));
  Run(1000);
  // The running play jumps to 9000 and needs no new Play. The sink gets the second from 2000 to
  // 3000 and right after it the one from 9000 to 10000, with nothing from between.
  device_.setTo(9000);
  ASSERT_TRUE(device_.command("Seek"));
  EXPECT_EQ(device_.mode(), DeviceMode::kPlaying);
  Run(1000);
  EXPECT_EQ(device_.position(), 10000);
  auto expected = binBytes(2000, 3000);
  const auto after = binBytes(9000, 10000);
  expected.insert(expected.end(), after.begin(), after.end());
  EXPECT_EQ(sink_->written, expected);
}

TEST_F(CdDeviceTest, PrevAndNextMoveByTracks) {
  openDisc();
  ASSERT_TRUE(device_.command("Next"));
  EXPECT_EQ(device_.position(), 6000);
  ASSERT_TRUE(device_.command("Next"));
  EXPECT_EQ(device_.position(), 9000);
  // Track 3 is the last, so there is nowhere to go, and Next fails instead of moving to the end of
  // the disc.
  EXPECT_FALSE(device_.command("Next"));
  EXPECT_EQ(device_.error(), CdError::kOutOfRange);
  ASSERT_TRUE(device_.command("Play"));
  Run(1000);
  ASSERT_TRUE(device_.command("Prev"));  // to the start of this track
  EXPECT_EQ(device_.position(), 9000);
  Run(1000);
  ASSERT_TRUE(device_.command("Prev"));  // within 3 s of the last Prev: the track before
  EXPECT_EQ(device_.position(), 6000);
  // Takes the position from 6000 to 10000, inside track 3. More than 3 s have gone by since the
  // last Prev, so the next one returns to the start of the current track again.
  Run(4000);
  ASSERT_TRUE(device_.command("Prev"));
  EXPECT_EQ(device_.position(), 9000);
}

TEST_F(CdDeviceTest, PlayRangesOutsideTheDiscAreRefused) {
  openDisc();
  // The disc ends at 13000: the first range ends 1 ms too late, the second begins behind the end,
  // and the third ends before it begins.
  const std::pair<std::int64_t, std::int64_t> ranges[] = {{2000, 13001}, {13001, 13002}, {8000, 7000}};
  for (const auto& [from, to] : ranges) {
    device_.setFrom(from);
    device_.setTo(to);
    EXPECT_FALSE(device_.command("Play"));
    EXPECT_EQ(device_.error(), CdError::kOutOfRange);
    EXPECT_EQ(device_.mode(), DeviceMode::kStopped);
  }
  device_.setFrom(0);  // the lead-in: from the first track
  ASSERT_TRUE(device_.command("Play"));
  EXPECT_EQ(device_.position(), 2000);
}

TEST_F(CdDeviceTest, AWaitingPlayReturnsAtItsEnd) {
  openDisc();
  const std::int64_t before = clock_.nowMs();
  device_.setFrom(9000);
  device_.setWait(true);
  // No Run follows, so the Play itself has to take the clock through the 4000 ms of track 3 before
  // it returns.
  ASSERT_TRUE(device_.command("Play"));
  EXPECT_EQ(device_.mode(), DeviceMode::kStopped);
  EXPECT_EQ(clock_.nowMs() - before, 4000);
  EXPECT_EQ(sink_->written, testing::ToneBytes({300, 880}));
}

// A scripted run's simulated clock moves the music with it.
TEST(CdDeviceClock, TheApplicationClockFollowsTheSimulatedClock) {
  testing::TempFolder folder;
  const auto image = testing::WriteCdImage(folder.path(), testing::ThreeTones());
  Clock::simulate(At(MakeDate(1996, 4, 1), std::chrono::hours(9)));
  CdDevice device(ApplicationMediaClock(), [] { return std::make_unique<NullAudioSink>(); });
  device.setSource(CdImage{image.cue.string()});
  device.setDeviceType("CDAudio");
  ASSERT_TRUE(device.open());
  ASSERT_TRUE(device.play());
  // Only the clock moves and no update is called, so the position must be worked out from the time
  // when it is asked for: 2000 + 2500.
  Clock::advance(std::chrono::milliseconds(2500));
  EXPECT_EQ(device.position(), 4500);
  // The simulated time is shared by the whole process and would carry over into later tests.
  Clock::useRealTime();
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
  device.setSource(CdImage{image.cue.string()});
  device.setDeviceType("CDAudio");
  ASSERT_TRUE(device.open());
  ASSERT_TRUE(device.play());
  script_ms += 1500;
  EXPECT_EQ(device.position(), 3500);
  device.setFrom(9000);
  device.setWait(true);
  // script_ms stays at 2000 during this call, so there is no passing time to wait for. The device
  // still hands over all of track 3 and ends at 13000.
  ASSERT_TRUE(device.play());
  EXPECT_EQ(device.mode(), DeviceMode::kStopped);
  EXPECT_EQ(device.position(), 13000);
  // Nothing of the first play is expected, although 1500 ms of it went by: no update was called in
  // that time to feed the sink.
  EXPECT_EQ(sink->written, testing::ToneBytes({300, 880}));
  // The time source refers to the local script_ms, so it has to be removed before the test
  // returns.
  SetApplicationTimeSource(nullptr);
}

TEST_F(CdDeviceTest, ASinkWithLeadIsFedAheadButNeverPastTheEnd) {
  lead_ms_ = 400;
  openDisc();
  device_.setFrom(12000);
  ASSERT_TRUE(device_.command("Play"));
  // The Play itself feeds the first 400 ms, before the clock has moved or any update has run.
  EXPECT_EQ(sink_->written, binBytes(12000, 12400));
  Run(200);
  EXPECT_EQ(sink_->written, binBytes(12000, 12600));
  ASSERT_TRUE(device_.nextDueMs().has_value());  // soon enough to keep the sink fed
  EXPECT_LE(*device_.nextDueMs(), clock_.nowMs() + 100);
  // Now 1000 ms have passed, and with the lead the feed would reach 13400; it has to stop at the
  // disc's end, 13000.
  Run(800);
  EXPECT_EQ(sink_->written, binBytes(12000, 13000));
}

TEST_F(CdDeviceTest, DataTracksPlayAsSilence) {
  // A name of its own keeps the fixture's disc files from being overwritten. The frequency 0 has
  // no effect, since a data track is filled with zeros before any tone is computed.
  const auto mixed = testing::WriteCdImage(folder_.path(), {{75, 0, false}, {75, 440}}, "mixed");
  device_.setSource(CdImage{mixed.cue.string()});
  openDisc();
  ASSERT_TRUE(device_.command("Play"));
  Run(2000);
  EXPECT_EQ(sink_->written, mixed.bin_bytes);  // the data track is zeros in the fixture
}

TEST_F(CdDeviceTest, StatusCallbacksFollowTheUpdateIntervalOnTheClock) {
  openDisc();
  std::vector<std::int64_t> seen;
  device_.onStatusUpdate([&] { seen.push_back(device_.position()); });
  ASSERT_TRUE(device_.command("Play"));
  device_.setUpdateInterval(1000);
  EXPECT_EQ(device_.nextDueMs(), clock_.nowMs() + 1000);
  // The steps meet 900 and 1200 ms but not 1000, yet the first report must see 3000 and not 3200:
  // each callback runs as of the moment it was due.
  Run(3500, 300);  // the host's timer need not meet the callback's moments
  EXPECT_EQ(seen, (std::vector<std::int64_t>{3000, 4000, 5000}));
  device_.setUpdateInterval(0);
  Run(2000);
  EXPECT_EQ(seen.size(), 3u);
  // By now 5500 ms have passed and the position is 7500, so the first report of the new interval
  // comes at 8000 and the second would come only after this Run.
  device_.setUpdateInterval(500);  // a new period starts with the setting
  Run(600);
  EXPECT_EQ(seen.back(), 8000);
  clock_.advance(60'000);  // a machine that slept: the missed periods run once on each side of the play's end
  device_.update();
  // Four reports came before the jump, and it adds only two, though 60 s hold 120 periods of 500
  // ms.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_LT(seen[4], 13000);
  EXPECT_EQ(seen[5], 13000);
}

// The player's status report: at the end of the disc it stops and seeks back
// to the start from inside the callback.
TEST_F(CdDeviceTest, ACallbackMayStopAndSeekTheDevice) {
  openDisc();
  device_.onDone([this](NotifyCode code) { done_.push_back(code); });
  int reports = 0;
  device_.onStatusUpdate([&] {
    ++reports;
    // The length has no lead-in but the position does, so this holds from 11000 on, while the play
    // would last until 13000. The reports see 9000, 10000 and 11000; the third one stops the play,
    // which is why it ends as kAborted and the samples end at 11000.
    if (device_.position() >= device_.length()) {
      device_.command("Stop");
      device_.setTo(device_.start());
      device_.command("Seek");
      device_.setTrack(1);
    }
  });
  device_.setFrom(8000);
  ASSERT_TRUE(device_.command("Play"));
  device_.setUpdateInterval(1000);
  Run(3000);
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(device_.mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.position(), 2000);
  EXPECT_EQ(done_, std::vector<NotifyCode>{NotifyCode::kAborted});
  EXPECT_EQ(sink_->written, binBytes(8000, 11000));
}

TEST_F(CdDeviceTest, TheEndOfAPlayComesBeforeAStatusReportOfTheSameMoment) {
  openDisc();
  std::vector<std::pair<DeviceMode, std::int64_t>> seen;
  device_.onStatusUpdate([&] { seen.emplace_back(device_.mode(), device_.position()); });
  device_.setFrom(12000);
  ASSERT_TRUE(device_.command("Play"));
  device_.setUpdateInterval(1000);
  Run(2000);
  // The play's end and the first report both fall on 13000, and the report must already find the
  // device stopped. The second one shows that reports go on after the play is over.
  EXPECT_EQ(seen, (std::vector<std::pair<DeviceMode, std::int64_t>>{{DeviceMode::kStopped, 13000},
                                                                    {DeviceMode::kStopped, 13000}}));
}

// Notifications come once the command has returned, so a handler may do
// anything, even close the device, without pulling it from under the command.
TEST_F(CdDeviceTest, TheDoneHandlerRunsAfterTheCommand) {
  openDisc();
  std::vector<std::pair<NotifyCode, DeviceMode>> seen;
  device_.onDone([&](NotifyCode code) {
    seen.emplace_back(code, device_.mode());
    // Closing aborts the new play, so the handler is called once more, with kAborted. The
    // condition keeps that second call from closing again.
    if (code == NotifyCode::kSuperseded) device_.command("Close");
  });
  ASSERT_TRUE(device_.command("Play"));
  device_.setFrom(9000);
  EXPECT_TRUE(device_.command("Play"));  // the new play is under way when the handler sees it
  EXPECT_EQ(seen, (std::vector<std::pair<NotifyCode, DeviceMode>>{{NotifyCode::kSuperseded, DeviceMode::kPlaying},
                                                                  {NotifyCode::kAborted, DeviceMode::kNotReady}}));
  EXPECT_FALSE(device_.isOpen());
  // Time goes on after the close, and update has to cope with a device that was closed by its own
  // handler.
  Run(1000);
}

TEST_F(CdDeviceTest, ClosingWhilePlayingAbortsThePlay) {
  openDisc();
  device_.onDone([this](NotifyCode code) { done_.push_back(code); });
  // With both a play and an interval pending, Close has to drop the two of them: nextDueMs is
  // empty afterwards.
  device_.setUpdateInterval(1000);
  ASSERT_TRUE(device_.command("Play"));
  ASSERT_TRUE(device_.command("Close"));
  EXPECT_EQ(done_, std::vector<NotifyCode>{NotifyCode::kAborted});
  EXPECT_EQ(device_.nextDueMs(), std::nullopt);
  Run(2000);  // nothing falls due on a closed device
  EXPECT_EQ(device_.position(), 0);
}

}  // namespace
}  // namespace fh::media

namespace fh::media {
namespace {

// The CD player's use of the device: opened on the memo of row 2, it plays
// track 3, learns at the first report that track 3 has begun, and at the end
// of the disc goes back to track 1.
TEST_F(CdDeviceTest, TheCdPlayersStepsFollowTheTracks) {
  openDisc();
  device_.setTo(device_.start());
  device_.command("Seek");
  device_.setTrack(1);
  const std::int64_t disc_length = device_.length();
  const int row = 2;
  device_.setTrack(row);
  std::int64_t track_start = device_.trackLength();
  // The device's track number runs one ahead of the caption: with 3 set, the caption says "No. 2"
  // until a report finds that track 3 has begun.
  device_.setTrack(row + 1);
  std::int64_t track_length = device_.trackLength();
  std::vector<std::string> captions{"No. " + std::to_string(device_.track() - 1)};
  device_.setFrom(device_.trackPosition());
  ASSERT_TRUE(device_.command("Play"));
  // Reports start only with the interval set below. The first sees 10000, which is past 9000 -
  // 1000, so the caption becomes "No. 3" and the track number 4. Track 4 does not exist and its
  // position reads as 0, which any position passes; the comparison with tracks() is what keeps it
  // from being announced.
  device_.onStatusUpdate([&] {
    const std::int64_t p = device_.position();
    if (p >= device_.length()) {
      device_.command("Stop");
      device_.setTo(device_.start());
      device_.command("Seek");
      device_.setTrack(1);
      captions.push_back("No. 1");
    } else if (p >= device_.trackPosition() - 1000 && device_.track() <= device_.tracks()) {
      track_start = device_.trackPosition();
      captions.push_back("No. " + std::to_string(device_.track()));
      track_length = device_.trackLength();
      device_.setTrack(device_.track() + 1);
    }
  });
  device_.setUpdateInterval(1000);
  Run(1000);
  EXPECT_EQ(captions, (std::vector<std::string>{"No. 2", "No. 3"}));
  EXPECT_EQ(track_start, 9000);
  EXPECT_EQ(track_length, 4000);
  EXPECT_EQ(device_.track(), 4);
  Run(1000);  // 11000 ms: the disc's length is reached
  EXPECT_EQ(captions.back(), "No. 1");
  EXPECT_EQ(device_.mode(), DeviceMode::kStopped);
  EXPECT_EQ(device_.position(), 2000);
  EXPECT_EQ(disc_length, 11000);
}

}  // namespace
}  // namespace fh::media
