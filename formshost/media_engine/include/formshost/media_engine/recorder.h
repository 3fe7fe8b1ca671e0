// Recording sound into a wave file: a recorder that keeps what an input
// delivers and saves it as a valid 16-bit PCM wave file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "formshost/media_engine/media_clock.h"
#include "formshost/media_engine/wave_file.h"

namespace fh::media {

// The format of new recordings: 22.05 kHz, 16 bits, mono (speech).
inline constexpr PcmFormat kRecordingFormat{22050, 1};

// A source of 16-bit PCM.
class AudioInput {
 public:
  using Deliver = std::function<void(const std::int16_t* samples, std::size_t count)>;
  virtual ~AudioInput() = default;
  // False when there is no input.
  virtual bool start(const PcmFormat& format, Deliver deliver) = 0;
  // Hands over what has come in so far (inputs also deliver on their own).
  virtual void poll() {}
  virtual void stop() = 0;
};

// Silence at the pace of the clock (tests, and machines without an input:
// FENKO_AUDIO_INPUT=silent).
std::unique_ptr<AudioInput> MakeSilentInput(MediaClock& clock = ApplicationMediaClock());
// The desktop's default input through Qt Multimedia.
std::unique_ptr<AudioInput> MakeQtAudioInput();
inline constexpr const char* kAudioInputVariable = "FENKO_AUDIO_INPUT";
// Silent when $FENKO_AUDIO_INPUT is "silent", else Qt's default input.
std::unique_ptr<AudioInput> MakeDefaultAudioInput();

class WaveRecorder {
 public:
  explicit WaveRecorder(std::unique_ptr<AudioInput> input = MakeDefaultAudioInput(),
                        PcmFormat format = kRecordingFormat);
  ~WaveRecorder();

  // Takes the sound of a wave file (such as the template copy a new sound memo
  // starts from); recording goes on after it. False when it is unreadable (the
  // recording is then empty).
  bool load(const std::filesystem::path& file);
  // Starts adding what the input delivers; false when there is no input.
  bool record();
  void stop();
  bool isRecording() const { return recording_; }
  void clear();
  // Collects what the input has delivered (call while recording, e.g. from a timer).
  void poll();

  const PcmBuffer& sound() const { return sound_; }
  std::int64_t lengthMs() const { return sound_.lengthMs(); }
  // Writes the recording as a wave file (atomically); false when it cannot.
  bool save(const std::filesystem::path& file) const;

 private:
  std::unique_ptr<AudioInput> input_;
  PcmFormat format_;
  PcmBuffer sound_;
  bool recording_ = false;
};

}  // namespace fh::media
