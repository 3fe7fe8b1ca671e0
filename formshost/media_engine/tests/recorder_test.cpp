#include "formshost/media_engine/recorder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

#include "test_files.h"

namespace fh::media {
namespace {

using testing::TempFolder;

// An input that delivers a counting pattern when polled.
class PatternInput : public AudioInput {
 public:
  bool Start(const PcmFormat&, Deliver deliver) override {
    deliver_ = std::move(deliver);
    return true;
  }
  void Poll() override {
    std::vector<std::int16_t> block(100);
    for (auto& s : block) s = next_++;
    deliver_(block.data(), block.size());
  }
  void Stop() override {}

 private:
  Deliver deliver_;
  std::int16_t next_ = 0;
};

class NoInput : public AudioInput {
 public:
  bool Start(const PcmFormat&, Deliver) override { return false; }
  void Stop() override {}
};

SF_INFO InfoOf(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (sf != nullptr) sf_close(sf);
  return info;
}

TEST(WaveRecorder, RecordsASilentInputIntoAValidWaveFile) {
  TempFolder folder;
  ManualClock clock;
  WaveRecorder recorder(MakeSilentInput(clock));
  ASSERT_TRUE(recorder.Record());
  EXPECT_TRUE(recorder.IsRecording());
  clock.Advance(700);
  recorder.Poll();
  clock.Advance(800);
  recorder.Stop();
  clock.Advance(5000);  // stopped: nothing more comes in
  recorder.Poll();
  EXPECT_EQ(recorder.LengthMs(), 1500);
  EXPECT_TRUE(std::all_of(recorder.Sound().samples.begin(), recorder.Sound().samples.end(),
                          [](std::int16_t s) { return s == 0; }));
  const auto file = folder / "96040101.WAV";
  ASSERT_TRUE(recorder.Save(file));
  const SF_INFO info = InfoOf(file);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.samplerate, 22050);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.frames, 33075);
}

TEST(WaveRecorder, GoesOnAfterTheLoadedTemplateInTheRecordingFormat) {
  TempFolder folder;
  const auto file = folder / "FENKO.WAV";
  ASSERT_TRUE(WriteWaveFile(file, PcmBuffer{{11025, 2}, std::vector<std::int16_t>(2 * 11025, 7)}));
  WaveRecorder recorder(std::make_unique<PatternInput>());
  ASSERT_TRUE(recorder.Load(file));
  EXPECT_EQ(recorder.Sound().format, (PcmFormat{11025, 2}));
  ASSERT_TRUE(recorder.Record());
  recorder.Poll();
  recorder.Stop();
  EXPECT_EQ(recorder.Sound().format, kRecordingFormat);
  ASSERT_EQ(recorder.Sound().Frames(), 22050 + 100);
  EXPECT_EQ(recorder.Sound().samples[0], 7);
  EXPECT_EQ(recorder.Sound().samples[22050 + 99], 99);
  ASSERT_TRUE(recorder.Save(file));
  EXPECT_EQ(ReadWaveFile(file)->samples, recorder.Sound().samples);
}

TEST(WaveRecorder, AnUnreadableTemplateOrNoInputLeavesAnEmptyRecording) {
  TempFolder folder;
  testing::WriteText(folder / "FENKO.WAV", "junk");
  WaveRecorder recorder(std::make_unique<NoInput>());
  EXPECT_FALSE(recorder.Load(folder / "FENKO.WAV"));
  EXPECT_FALSE(recorder.Record());
  EXPECT_FALSE(recorder.IsRecording());
  EXPECT_EQ(recorder.LengthMs(), 0);
  ASSERT_TRUE(recorder.Save(folder / "EMPTY.WAV"));
  EXPECT_EQ(InfoOf(folder / "EMPTY.WAV").format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_FALSE(WaveRecorder(nullptr).Record());
}

TEST(WaveRecorder, TheEnvironmentCanChooseTheSilentInput) {
  setenv(kAudioInputVariable, "silent", 1);
  WaveRecorder recorder;
  EXPECT_TRUE(recorder.Record());
  recorder.Stop();
  unsetenv(kAudioInputVariable);
  WaveRecorder without_application;  // Qt's input needs the application: refused, no crash
  EXPECT_FALSE(without_application.Record());
}

}  // namespace
}  // namespace fh::media
