/*
 * Clicks through the real window with a silent input paced by a ManualClock, so recorded lengths
 * depend on advance() and not on real time. The tests call tick() themselves instead of waiting
 * for the window's timer. The saved file is read back with libsndfile directly, independently of
 * the engine's own reader.
 */
#include "recorder_window.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QApplication>
#include <QTest>

#include <filesystem>

#include "test_support/temp_folder.h"

namespace fh::media {
namespace {

class RecorderWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<RecorderWindow> open(const std::filesystem::path& file) {
    return std::make_unique<RecorderWindow>(file, std::make_unique<WaveRecorder>(MakeSilentInput(clock_)));
  }

  fh::testing::TempFolder temp_{"fenko-recorder"};
  const std::filesystem::path folder_ = temp_.path();
  ManualClock clock_;
};

TEST_F(RecorderWindowTest, RecordsAfterTheTemplateAndSavesAValidWaveFile) {
  const auto file = folder_ / "96040101.WAV";
  // 22050 mono samples at 22050 Hz make exactly one second, hence 00:01.0 below.
  ASSERT_TRUE(WriteWaveFile(file, PcmBuffer{kRecordingFormat, std::vector<std::int16_t>(22050, 0)}));
  auto window = open(file);
  EXPECT_EQ(window->lengthText(), "00:01.0");
  EXPECT_FALSE(window->stopButton()->isEnabled());
  QTest::mouseClick(window->recordButton(), Qt::LeftButton);
  EXPECT_FALSE(window->recordButton()->isEnabled());
  EXPECT_FALSE(window->playButton()->isEnabled());
  clock_.advance(2500);
  window->tick();
  // The template's 1.0 s plus 2.5 s of silence: recording appends to the loaded sound.
  EXPECT_EQ(window->lengthText(), "00:03.5");
  QTest::mouseClick(window->stopButton(), Qt::LeftButton);
  EXPECT_TRUE(window->playButton()->isEnabled());
  EXPECT_TRUE(window->modified());
  QTest::mouseClick(window->saveButton(), Qt::LeftButton);
  EXPECT_FALSE(window->modified());
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  ASSERT_NE(sf, nullptr);
  sf_close(sf);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // 3.5 s at 22050 Hz, that is 77175 frames.
  EXPECT_EQ(info.frames, 22050 * 7 / 2);
  QTest::mouseClick(window->playButton(), Qt::LeftButton);  // silent output in tests
  // Saving cleared modified(), so no modal question appears that would block the test.
  EXPECT_TRUE(window->close());
}

TEST_F(RecorderWindowTest, AFileThatIsNoSoundStartsEmpty) {
  const auto file = folder_ / "NEW.WAV";
  auto window = open(file);
  EXPECT_EQ(window->lengthText(), "00:00.0");
  EXPECT_FALSE(window->playButton()->isEnabled());
  EXPECT_TRUE(window->close());  // nothing recorded: closes without asking
  // Opening and closing alone must not create the file.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RecorderLength, ShowsMinutesSecondsAndTenths) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00.0"}, {99, "00:00.0"}, {1250, "00:01.2"}, {61'000, "01:01.0"}, {3'599'900, "59:59.9"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(LengthText(ms), text) << ms;
}

}  // namespace
}  // namespace fh::media

// On the offscreen platform unless a display is asked for; sounds stay silent.
int main(int argc, char** argv) {
  // Set before QApplication is constructed, which is when Qt picks its platform plugin.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("FENKO_AUDIO", "null");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
