/*
 * Checks PlaySound and the count of wave outputs. A sound goes to the hook if one is set, else to
 * the silent output or to Qt. The hook, the silent switch and the fixed count belong to the whole
 * process, so the fixture's destructor resets them after each test.
 */
#include "formshost/media_engine/sound.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QCoreApplication>

#include <cstdlib>
#include <vector>

#include "test_files.h"

namespace fh::media {
namespace {

using testing::TempFolder;

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    // 5512 frames at 11025 Hz last 499.95 ms, reported as 499.
    PcmBuffer tone{{11025, 1}, std::vector<std::int16_t>(5512, 1000)};
    WriteWaveFile(folder_ / "TONE.WAV", tone);
    const auto bytes = testing::ReadBytes(folder_ / "TONE.WAV");
    // The header still promises the full length, but most of the samples are gone.
    testing::WriteBytes(folder_ / "CUT.WAV", {bytes.begin(), bytes.begin() + 2000});
    testing::WriteText(folder_ / "TEXT.WAV", "not a sound");
  }
  ~SoundTest() override {
    SetSoundHook(nullptr);
    SetSilentOutput(false);
    OverrideWaveOutputDeviceCount(std::nullopt);
  }
  TempFolder folder_;
};

TEST_F(SoundTest, AHookIsToldOfEverySoundInsteadOfPlayingIt) {
  std::vector<PlayedSound> played;
  SetSoundHook([&](const PlayedSound& sound) { played.push_back(sound); });
  EXPECT_TRUE(PlaySound(folder_ / "TONE.WAV"));
  EXPECT_FALSE(PlaySound(folder_ / "CUT.WAV"));
  EXPECT_FALSE(PlaySound(folder_ / "TEXT.WAV"));
  EXPECT_FALSE(PlaySound(folder_ / "MISSING.WAV"));
  // The hook also hears of files that cannot be played, while PlaySound still returns false for
  // them.
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[0].file, folder_ / "TONE.WAV");
  EXPECT_TRUE(played[0].playable);
  EXPECT_EQ(played[0].format, (PcmFormat{11025, 1}));
  EXPECT_EQ(played[0].length_ms, 499);
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(played[i].playable);
  EXPECT_FALSE(SoundPlaying());
  // The file now has a lower-case name, so the request must be matched regardless of case and with
  // a backslash as separator.
  std::filesystem::rename(folder_ / "TONE.WAV", folder_ / "tone.wav");
  EXPECT_TRUE(PlaySound(folder_.path().string() + "\\Tone.Wav"));  // a DOS name
}

TEST_F(SoundTest, BadFilesPlayNothingWhateverTheOutput) {
  SetSilentOutput(true);
  EXPECT_TRUE(PlaySound(folder_ / "TONE.WAV"));
  for (const char* name : {"CUT.WAV", "TEXT.WAV", "MISSING.WAV"}) EXPECT_FALSE(PlaySound(folder_ / name)) << name;
  SetSilentOutput(false);
  unsetenv("FENKO_AUDIO");
  EXPECT_FALSE(PlaySound(folder_ / "TONE.WAV"));  // no Qt application: nothing to play through
  {
    // The block ends the application's life before the last StopSound, which must cope without it.
    int argc = 1;
    char name[] = "sound_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // The result is not checked, as it depends on the machine.
    PlaySound(folder_ / "TONE.WAV");  // heard where the machine has an output; never a crash
    for (const char* bad : {"CUT.WAV", "TEXT.WAV"}) EXPECT_FALSE(PlaySound(folder_ / bad)) << bad;
    StopSound();
    EXPECT_FALSE(SoundPlaying());
  }
  StopSound();  // the output went with the application
  // Keeps later tests in this process silent.
  setenv("FENKO_AUDIO", "null", 1);
}

TEST_F(SoundTest, TheNumberOfWaveOutputsCanBeFixed) {
  setenv(kWaveOutputsVariable, "0", 1);
  EXPECT_EQ(WaveOutputDeviceCount(), 0);
  setenv(kWaveOutputsVariable, "2", 1);
  OverrideWaveOutputDeviceCount(5);
  // The variable wins over the fixed count of 5, which comes into play once the variable holds no
  // number.
  EXPECT_EQ(WaveOutputDeviceCount(), 2);
  setenv(kWaveOutputsVariable, "two", 1);  // no number: as if unset
  EXPECT_EQ(WaveOutputDeviceCount(), 5);
  unsetenv(kWaveOutputsVariable);
  OverrideWaveOutputDeviceCount(std::nullopt);
  EXPECT_GE(WaveOutputDeviceCount(), 0);
}

}  // namespace
}  // namespace fh::media
