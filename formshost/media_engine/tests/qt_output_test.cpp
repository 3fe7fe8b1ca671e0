// The Qt output where the machine may have no sound device at all: it stays
// silent and the CD device keeps time regardless.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "formshost/media_engine/audio_sink.h"
#include "formshost/media_engine/cd_device.h"
#include "test_files.h"

namespace fh::media {
namespace {

// Without a QCoreApplication start reports failure, yet write and discard must still be accepted
// afterwards.
TEST(QtOutput, WithoutAnApplicationTheSinkDropsWhatItGets) {
  auto sink = MakeQtAudioSink();
  EXPECT_FALSE(sink->start(kCdAudioFormat));
  const std::uint8_t bytes[8] = {};
  sink->write(bytes, sizeof bytes);
  sink->discard();
}

TEST(QtOutput, TheCdDeviceKeepsTimeWhateverTheOutput) {
  int argc = 1;
  char name[] = "qt_output_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  testing::TempFolder folder;
  const auto image = testing::WriteCdImage(folder.path(), testing::ThreeTones());
  ManualClock clock;
  // The device gets the function that makes a sink, not a finished sink.
  CdDevice device(clock, MakeQtAudioSink);
  device.setSource(CdImage{image.cue.string()});
  device.setDeviceType("CDAudio");
  ASSERT_TRUE(device.open());
  ASSERT_TRUE(device.play());
  // Twenty steps of 50 ms make one second of manual time. Positions count from the 2000 ms
  // lead-in, hence the 3000 below. No event loop runs here, so processEvents gives Qt its turn.
  for (int i = 0; i < 20; ++i) {
    clock.advance(50);
    device.update();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(device.position(), 3000);
  EXPECT_TRUE(device.stop());
  EXPECT_TRUE(device.close());
}

TEST(SilentOutput, TheEnvironmentOrTheProgramMakesTheDefaultSinkSilent) {
  setenv("FENKO_AUDIO", "null", 1);
  EXPECT_NE(dynamic_cast<NullAudioSink*>(MakeDefaultAudioSink().get()), nullptr);
  // With both switches off the default must not be the null sink. The variable then stays unset,
  // so SetSilentOutput is tested by itself.
  unsetenv("FENKO_AUDIO");
  EXPECT_EQ(dynamic_cast<NullAudioSink*>(MakeDefaultAudioSink().get()), nullptr);
  SetSilentOutput(true);
  EXPECT_NE(dynamic_cast<NullAudioSink*>(MakeDefaultAudioSink().get()), nullptr);
  SetSilentOutput(false);
}

}  // namespace
}  // namespace fh::media
