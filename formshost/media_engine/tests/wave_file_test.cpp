/*
 * Checks the reading, writing and converting of wave files. The inputs are written by libsndfile
 * through WriteWith, or are cut and altered copies of such a file, so the reader is tested against
 * files it did not make. Samples are interleaved 16-bit values throughout, and a frame is one
 * sample per channel. ReadWaveFile returns no value on failure and gives the reason through an
 * optional pointer.
 */
#include "formshost/media_engine/wave_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>

#include "test_files.h"

namespace fh::media {
namespace {

using testing::TempFolder;

// A sawtooth that starts at -10000, climbs by 97 per sample and wraps before 10000, so shifted or
// swapped samples show up. It runs on across the channels, which makes left and right differ.
std::vector<std::int16_t> Ramp(int frames, int channels) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames * channels; ++i) samples.push_back(static_cast<std::int16_t>((i * 97) % 20000 - 10000));
  return samples;
}

// A wave file in any format libsndfile writes, from 16-bit samples.
void WriteWith(const std::filesystem::path& file, int format, int rate, int channels,
               const std::vector<std::int16_t>& samples) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  // A fatal assertion leaves just this helper; the calling test goes on.
  ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
  // The count is in frames, so the samples are divided by the channels.
  sf_writef_short(sf, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
  sf_close(sf);
}

TEST(WaveFile, ReadsOldAndNewFormatsAs16BitPcm) {
  TempFolder folder;
  struct Case {
    const char* name;
    int format, rate, channels;
    int tolerance;  // lossy formats come back close
  };
  // The tolerance is the largest error accepted per sample. For 8 bits it is 256, one step of the
  // coarser scale; the 16-bit file must match exactly.
  const Case cases[] = {
      {"16-bit stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0},
      {"8-bit mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1, 256},
      {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, 6000},
      {"MS ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 22050, 2, 6000},
      {"mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 8000, 1, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder / (std::string(c.name) + ".wav");
    // A slow wave, so that ADPCM can follow it.
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 4000 * c.channels; ++i) {
      // The whole-number division gives both samples of a stereo frame the same value. One wave
      // takes about 251 frames.
      samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i / c.channels / 40.0)));
    }
    WriteWith(file, c.format, c.rate, c.channels, samples);
    WaveError error = WaveError::kMissing;
    const auto sound = ReadWaveFile(file, &error);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(error, WaveError::kNone);
    EXPECT_EQ(sound->format, (PcmFormat{c.rate, c.channels}));
    ASSERT_GE(sound->samples.size(), samples.size() - 2000u);  // ADPCM pads or trims a block
    int worst = 0;
    // The last 1000 samples are left out because of the block padding. The subtraction cannot wrap
    // below zero: the smallest case has 4000 samples, and the check above demands at least 2000
    // back.
    for (std::size_t i = 0; i < std::min(sound->samples.size(), samples.size()) - 1000; ++i) {
      worst = std::max(worst, std::abs(sound->samples[i] - samples[i]));
    }
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST(WaveFile, RefusesWhatIsNoWholeWaveFile) {
  TempFolder folder;
  const auto good = folder / "good.wav";
  WriteWith(good, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, Ramp(22050, 1));
  const auto bytes = testing::ReadBytes(good);
  // The header is whole here, but half of the file is missing. The next file ends after 30 bytes,
  // inside the fmt chunk.
  testing::WriteBytes(folder / "cut.wav", {bytes.begin(), bytes.begin() + bytes.size() / 2});
  testing::WriteBytes(folder / "header.wav", {bytes.begin(), bytes.begin() + 30});
  testing::WriteText(folder / "text.wav", "これは音ではありません");
  testing::WriteText(folder / "empty.wav", "");
  // A sound file that libsndfile can read, but not a wave file, so it must be refused for its
  // type.
  WriteWith(folder / "aiff.wav", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 22050, 1, Ramp(100, 1));
  std::vector<std::uint8_t> bad_fmt = bytes;
  // Bytes 20 to 35 are the body of the fmt chunk. The RIFF header and chunk sizes stay intact, so
  // the file still counts as a wave file and gives kUndecodable instead of kNotWave.
  std::fill(bad_fmt.begin() + 20, bad_fmt.begin() + 36, 0xFF);  // a fmt chunk of nonsense
  testing::WriteBytes(folder / "badfmt.wav", bad_fmt);
  std::filesystem::create_directory(folder / "folder.wav");

  const std::pair<const char*, WaveError> cases[] = {
      {"cut.wav", WaveError::kTruncated},   {"header.wav", WaveError::kTruncated},
      {"text.wav", WaveError::kNotWave},    {"empty.wav", WaveError::kNotWave},
      {"aiff.wav", WaveError::kNotWave},    {"badfmt.wav", WaveError::kUndecodable},
      {"missing.wav", WaveError::kMissing}, {"folder.wav", WaveError::kMissing},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    WaveError error = WaveError::kNone;
    // A folder with the right name is reported like a missing file.
    EXPECT_FALSE(ReadWaveFile(folder / name, &error).has_value());
    EXPECT_EQ(error, expected);
  }
  EXPECT_TRUE(ReadWaveFile(good).has_value());
}

TEST(WaveFile, WritesAValidWaveFileThatReadsBackTheSame) {
  TempFolder folder;
  const auto file = folder / "NEW.WAV";
  // Writing must replace an existing file, not add to it.
  testing::WriteText(file, "old content");
  PcmBuffer sound{{22050, 1}, Ramp(5000, 1)};
  ASSERT_TRUE(WriteWaveFile(file, sound));
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  ASSERT_NE(sf, nullptr);
  sf_close(sf);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.frames, 5000);
  const auto back = ReadWaveFile(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->samples, sound.samples);
  // 5000 frames at 22050 Hz last 226.8 ms, cut to 226.
  EXPECT_EQ(back->lengthMs(), 226);
  // Each of the 5000 mono frames takes two bytes.
  EXPECT_EQ(testing::ReadBytes(file).size(), 44u + 10000u);  // the plain 44-byte header

  PcmBuffer empty{{22050, 1}, {}};  // an empty recording is still a valid file
  ASSERT_TRUE(WriteWaveFile(file, empty));
  ASSERT_TRUE(ReadWaveFile(file).has_value());
  EXPECT_EQ(ReadWaveFile(file)->frames(), 0);
  // WriteWaveFile does not create the folder; it reports failure.
  EXPECT_FALSE(WriteWaveFile(folder / "no-such-folder" / "X.WAV", sound));
}

TEST(WaveFile, ConvertsChannelsAndRates) {
  const PcmBuffer stereo{{44100, 2}, {100, 300, -100, -300, 50, 50, 0, 0}};
  const PcmBuffer mono = ConvertPcm(stereo, {44100, 1});
  // Mono is the mean of both channels: 100 and 300 give 200.
  EXPECT_EQ(mono.samples, (std::vector<std::int16_t>{200, -200, 50, 0}));
  const PcmBuffer doubled = ConvertPcm(PcmBuffer{{11025, 1}, {0, 100, 200}}, {22050, 2});
  // Three frames become six at twice the rate. New frames lie halfway between their neighbours, as
  // 50 between 0 and 100; the last has no successor and repeats 200. Each value then goes to both
  // channels.
  EXPECT_EQ(doubled.samples, (std::vector<std::int16_t>{0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 200, 200}));
  EXPECT_EQ(ConvertPcm(PcmBuffer{{44100, 2}, Ramp(44100, 2)}, {22050, 1}).frames(), 22050);
}

}  // namespace
}  // namespace fh::media
