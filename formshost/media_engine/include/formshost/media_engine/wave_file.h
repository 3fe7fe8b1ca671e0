// Wave files: read whatever libsndfile decodes from a RIFF WAVE file (PCM of
// 8 to 32 bits, float, IMA and MS ADPCM, A-law, µ-law) as 16-bit PCM, and
// write 16-bit PCM wave files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "formshost/media_engine/audio_sink.h"

namespace fh::media {

// Interleaved 16-bit samples with their format.
struct PcmBuffer {
  PcmFormat format;
  std::vector<std::int16_t> samples;
  std::int64_t frames() const {
    return format.channels > 0 ? static_cast<std::int64_t>(samples.size()) / format.channels : 0;
  }
  std::int64_t lengthMs() const { return format.sample_rate > 0 ? frames() * 1000 / format.sample_rate : 0; }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(samples.data()); }
  std::size_t byteSize() const { return samples.size() * sizeof(std::int16_t); }
};

enum class WaveError { kNone, kMissing, kNotWave, kTruncated, kUndecodable };

// The whole sound of a wave file; a name that does not exist as written is looked
// up as a DOS name (without regard to case, "\\" as "/"). A file that is missing, no RIFF WAVE file, cut
// off before the end of its data, or that libsndfile cannot decode gives nothing.
std::optional<PcmBuffer> ReadWaveFile(const std::filesystem::path& file, WaveError* error = nullptr);

// Writes `sound` as a 16-bit PCM wave file, replacing `file` atomically (written in
// full beside it, flushed, renamed over it, under the file's advisory lock).
// False when the sound cannot be written (nothing is changed then).
bool WriteWaveFile(const std::filesystem::path& file, const PcmBuffer& sound);

// The same sound in another format (channels mixed or copied, rate by linear
// interpolation).
PcmBuffer ConvertPcm(const PcmBuffer& sound, const PcmFormat& to);

}  // namespace fh::media
