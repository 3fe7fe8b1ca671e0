// Where sound goes: the desktop's sound output, or a silent sink that records
// what was written (tests and scripted runs).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fh::media {

// Interleaved signed 16-bit little-endian PCM.
struct PcmFormat {
  int sample_rate = 44100;
  int channels = 2;
  int bytesPerFrame() const { return channels * 2; }
  std::int64_t bytesForMs(std::int64_t ms) const { return ms * sample_rate / 1000 * bytesPerFrame(); }
  friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
};

// Red Book audio: 44.1 kHz, 16 bits, stereo.
inline constexpr PcmFormat kCdAudioFormat{44100, 2};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Starts a stream; false when there is no output (writes are then dropped).
  virtual bool start(const PcmFormat& format) = 0;
  virtual void write(const std::uint8_t* data, std::size_t size) = 0;
  // Drops what is queued and not yet heard (stop, pause, seek).
  virtual void discard() = 0;
  // How far ahead of the clock the writer should keep the sink filled.
  virtual int leadMs() const { return 0; }
};

// Records every byte written; `discarded` counts Discard calls.
class NullAudioSink : public AudioSink {
 public:
  bool start(const PcmFormat& format) override;
  void write(const std::uint8_t* data, std::size_t size) override;
  void discard() override { ++discarded; }

  std::vector<std::uint8_t> written;
  std::vector<PcmFormat> starts;
  int discarded = 0;
};

using AudioSinkFactory = std::function<std::unique_ptr<AudioSink>()>;

// The desktop's default sound output through Qt Multimedia (needs a running Qt
// application; without one, or without an output device, it stays silent).
std::unique_ptr<AudioSink> MakeQtAudioSink();

// Silent output everywhere (scripted runs; FENKO_AUDIO=null in the environment
// has the same effect).
void SetSilentOutput(bool silent);
bool SilentOutput();
// The sink the engine uses by default: a NullAudioSink when output is silent, else Qt's.
std::unique_ptr<AudioSink> MakeDefaultAudioSink();

}  // namespace fh::media
