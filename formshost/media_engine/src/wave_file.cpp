/*
 * Reads wave files into 16-bit PCM and writes PCM back as 16-bit wave files, both through
 * libsndfile. Decoding finds the file, walks its RIFF chunks to see that the sound data is all
 * there, and only then lets the library at it. Encoding has the library write into memory through
 * a set of callbacks, and the finished bytes go to ReplaceFile in one call.
 */
#include "formshost/media_engine/wave_file.h"

#include "backend_parts.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "formshost/dosname.h"
#include "formshost/textfile.h"

namespace fh::media {
namespace {

std::uint32_t Le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  // The top byte is widened before its shift, since 0x80 or more moved up by 24 would not fit a
  // signed int. The bytes 24 08 00 00 give 0x0824, which is 2084.
  return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}

// The RIFF structure up to the data chunk: a file cut off inside its sound is
// refused here (the decoder would quietly play the rest).
WaveError CheckRiff(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return WaveError::kMissing;
  in.seekg(0, std::ios::end);
  const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  char header[12];
  if (!in.read(header, 12) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
    return WaveError::kNotWave;
  }
  std::uint64_t offset = 12;
  while (offset + 8 <= size) {
    char chunk[8];
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(chunk, 8)) break;
    const std::uint64_t length = Le32(chunk + 4);
    if (std::memcmp(chunk, "data", 4) == 0)
      return offset + 8 + length <= size ? WaveError::kNone : WaveError::kTruncated;
    // An odd chunk is followed by a pad byte that its length leaves out: 5 bytes at offset 12 put
    // the next header at 12 + 8 + 5 + 1 = 26. The sum is 64 bits wide, so a length near 4 GB
    // cannot wrap it.
    offset += 8 + length + (length & 1);
  }
  // Chunks that run out before any data chunk count as truncated too.
  return WaveError::kTruncated;
}

// libsndfile writing into memory, so the file itself is replaced in one step.
struct MemoryFile {
  std::string bytes;
  sf_count_t position = 0;
};

sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->position : MemLength(user);
  // A target before the start is held at 0; one past the end is kept, and MemWrite then fills the
  // gap with zeros.
  m->position = std::max<sf_count_t>(0, base + offset);
  return m->position;
}
sf_count_t MemRead(void* out, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  // Near the end fewer bytes come back than asked for: of 10 bytes, a read of 4 at position 8
  // gives 2.
  const sf_count_t n = std::clamp<sf_count_t>(MemLength(user) - m->position, 0, count);
  std::memcpy(out, m->bytes.data() + m->position, static_cast<std::size_t>(n));
  m->position += n;
  return n;
}
sf_count_t MemWrite(const void* in, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  const auto end = static_cast<std::size_t>(m->position + count);
  // Grows but never shrinks, so the library can go back and rewrite the header without cutting off
  // the samples behind it.
  if (m->bytes.size() < end) m->bytes.resize(end);
  std::memcpy(m->bytes.data() + m->position, in, static_cast<std::size_t>(count));
  m->position += count;
  return count;
}
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

}  // namespace

std::optional<PcmBuffer> DecodeWaveFile(const std::filesystem::path& name, WaveError* error) {
  WaveError ignored;
  // Lets every step below set a result whether or not the caller wants one.
  WaveError& result = error != nullptr ? *error : ignored;
  std::error_code ec;
  const std::filesystem::path file =
      std::filesystem::exists(name, ec) ? name : ResolveDosName(std::filesystem::current_path(ec), name.string());
  if (!std::filesystem::is_regular_file(file, ec)) {
    result = WaveError::kMissing;
    return std::nullopt;
  }
  result = CheckRiff(file);
  if (result != WaveError::kNone) return std::nullopt;
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  const int type = info.format & SF_FORMAT_TYPEMASK;
  if (sf == nullptr || (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX) || info.channels < 1 || info.samplerate < 1 ||
      info.frames < 0) {
    if (sf != nullptr) sf_close(sf);
    result = WaveError::kUndecodable;
    return std::nullopt;
  }
  PcmBuffer sound;
  sound.format = PcmFormat{info.samplerate, info.channels};
  sound.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  // Counts frames, not single samples, and converts other sample widths to 16 bits. One second of
  // stereo at 44100 Hz is 44100 frames in 88200 samples.
  const sf_count_t read = sf_readf_short(sf, sound.samples.data(), info.frames);
  sf_close(sf);
  if (read != info.frames) {
    result = WaveError::kTruncated;
    return std::nullopt;
  }
  result = WaveError::kNone;
  return sound;
}

bool EncodeWaveFile(const std::filesystem::path& file, const PcmBuffer& sound) {
  if (sound.format.channels < 1 || sound.format.sample_rate < 1) return false;
  MemoryFile memory;
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  info.samplerate = sound.format.sample_rate;
  info.channels = sound.format.channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (sf == nullptr) return false;
  const bool written = sf_writef_short(sf, sound.samples.data(), sound.frames()) == sound.frames();
  // The library may still bring the header's lengths up to date while closing, so memory.bytes is
  // complete only after this.
  sf_close(sf);
  if (!written) return false;
  try {
    ReplaceFile(file, memory.bytes);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace fh::media
