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
  bool start(const PcmFormat&, Deliver deliver) override {
    deliver_ = std::move(deliver);
    return true;
  }
  // Delivers on the caller's thread, 100 samples a call, and counts on from the last block: 0 to
  // 99, then 100 to 199. It needs the callback from start.
  void poll() override {
    std::vector<std::int16_t> block(100);
    for (auto& s : block) s = next_++;
    deliver_(block.data(), block.size());
  }
  void stop() override {}

 private:
  Deliver deliver_;
  std::int16_t next_ = 0;
};

class NoInput : public AudioInput {
 public:
  bool start(const PcmFormat&, Deliver) override { return false; }
  void stop() override {}
};

SF_INFO InfoOf(const std::filesystem::path& file) {
  // libsndfile wants the format field to be zero when it opens a file for reading.
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (sf != nullptr) sf_close(sf);
  return info;
}

TEST(WaveRecorder, RecordsASilentInputIntoAValidWaveFile) {
  TempFolder folder;
  ManualClock clock;
  WaveRecorder recorder(MakeSilentInput(clock));
  ASSERT_TRUE(recorder.record());
  EXPECT_TRUE(recorder.isRecording());
  clock.advance(700);
  recorder.poll();
  // No poll follows this step, so stop itself must fetch the last 800 ms. Together with the 700
  // before, that makes 1500 ms, or 33075 frames at 22050 Hz.
  clock.advance(800);
  recorder.stop();
  clock.advance(5000);  // stopped: nothing more comes in
  recorder.poll();
  EXPECT_EQ(recorder.lengthMs(), 1500);
  EXPECT_TRUE(std::all_of(recorder.sound().samples.begin(), recorder.sound().samples.end(),
                          [](std::int16_t s) { return s == 0; }));
  const auto file = folder / "96040101.WAV";
  ASSERT_TRUE(recorder.save(file));
  const SF_INFO info = InfoOf(file);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.samplerate, 22050);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.frames, 33075);
}

TEST(WaveRecorder, GoesOnAfterTheLoadedTemplateInTheRecordingFormat) {
  TempFolder folder;
  const auto file = folder / "FENKO.WAV";
  // One second of stereo: 11025 frames, so twice as many samples.
  ASSERT_TRUE(WriteWaveFile(file, PcmBuffer{{11025, 2}, std::vector<std::int16_t>(2 * 11025, 7)}));
  WaveRecorder recorder(std::make_unique<PatternInput>());
  ASSERT_TRUE(recorder.load(file));
  EXPECT_EQ(recorder.sound().format, (PcmFormat{11025, 2}));
  ASSERT_TRUE(recorder.record());
  recorder.poll();
  recorder.stop();
  EXPECT_EQ(recorder.sound().format, kRecordingFormat);
  // The template second becomes 22050 mono frames once recording starts, and one poll adds 100.
  // The last sample, at index 22149, is therefore the 99 of the pattern.
  ASSERT_EQ(recorder.sound().frames(), 22050 + 100);
  EXPECT_EQ(recorder.sound().samples[0], 7);
  EXPECT_EQ(recorder.sound().samples[22050 + 99], 99);
  ASSERT_TRUE(recorder.save(file));
  EXPECT_EQ(ReadWaveFile(file)->samples, recorder.sound().samples);
}

TEST(WaveRecorder, AnUnreadableTemplateOrNoInputLeavesAnEmptyRecording) {
  TempFolder folder;
  testing::WriteText(folder / "FENKO.WAV", "junk");
  WaveRecorder recorder(std::make_unique<NoInput>());
  EXPECT_FALSE(recorder.load(folder / "FENKO.WAV"));
  EXPECT_FALSE(recorder.record());
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_EQ(recorder.lengthMs(), 0);
  // Saving with nothing recorded still has to give a valid wave file.
  ASSERT_TRUE(recorder.save(folder / "EMPTY.WAV"));
  EXPECT_EQ(InfoOf(folder / "EMPTY.WAV").format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // A recorder with a null input refuses to record.
  EXPECT_FALSE(WaveRecorder(nullptr).record());
}

TEST(WaveRecorder, TheEnvironmentCanChooseTheSilentInput) {
  setenv(kAudioInputVariable, "silent", 1);
  WaveRecorder recorder;
  EXPECT_TRUE(recorder.record());
  recorder.stop();
  // Cleared before the next recorder is made, which would otherwise get the silent input too.
  unsetenv(kAudioInputVariable);
  WaveRecorder without_application;  // Qt's input needs the application: refused, no crash
  EXPECT_FALSE(without_application.record());
}

}  // namespace
}  // namespace fh::media
