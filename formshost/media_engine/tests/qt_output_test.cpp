// The Qt output where the machine may have no sound device at all: it stays
// silent and the CD device keeps time regardless.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "formshost/media_engine/audio_sink.h"
#include "formshost/media_engine/cd_device.h"
#include "test_files.h"

namespace fh::media {
namespace {

TEST(QtOutput, WithoutAnApplicationTheSinkDropsWhatItGets) {
  auto sink = MakeQtAudioSink();
  EXPECT_FALSE(sink->Start(kCdAudioFormat));
  const std::uint8_t bytes[8] = {};
  sink->Write(bytes, sizeof bytes);
  sink->Discard();
}

TEST(QtOutput, TheCdDeviceKeepsTimeWhateverTheOutput) {
  int argc = 1;
  char name[] = "qt_output_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  testing::TempFolder folder;
  const auto image = testing::WriteCdImage(folder.path(), testing::ThreeTones());
  ManualClock clock;
  CdDevice device(clock, MakeQtAudioSink);
  device.SetSource(CdImage{image.cue.string()});
  device.SetDeviceType("CDAudio");
  ASSERT_TRUE(device.Open());
  ASSERT_TRUE(device.Play());
  for (int i = 0; i < 20; ++i) {
    clock.Advance(50);
    device.Update();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(device.Position(), 3000);
  EXPECT_TRUE(device.Stop());
  EXPECT_TRUE(device.Close());
}

TEST(SilentOutput, TheEnvironmentOrTheProgramMakesTheDefaultSinkSilent) {
  setenv("FENKO_AUDIO", "null", 1);
  EXPECT_NE(dynamic_cast<NullAudioSink*>(MakeDefaultAudioSink().get()), nullptr);
  unsetenv("FENKO_AUDIO");
  EXPECT_EQ(dynamic_cast<NullAudioSink*>(MakeDefaultAudioSink().get()), nullptr);
  SetSilentOutput(true);
  EXPECT_NE(dynamic_cast<NullAudioSink*>(MakeDefaultAudioSink().get()), nullptr);
  SetSilentOutput(false);
}

}  // namespace
}  // namespace fh::media
