/*
 * Records PCM sound from an exchangeable input into one growing buffer, which can also be loaded
 * from and saved to a wave file. The recorder hands the input a callback that appends samples, and
 * its owner has to keep calling poll so that the input gets a chance to deliver. The silent input
 * needs no device: it turns elapsed clock time into zero samples.
 */
#include "formshost/media_engine/recorder.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace fh::media {
namespace {

class SilentInput : public AudioInput {
 public:
  explicit SilentInput(MediaClock& clock) : clock_(clock) {}

  bool start(const PcmFormat& format, Deliver deliver) override {
    format_ = format;
    deliver_ = std::move(deliver);
    started_ = clock_.nowMs();
    delivered_frames_ = 0;
    running_ = true;
    return true;
  }

  void poll() override {
    if (!running_) return;
    // Counted from the start, not from the last poll, so rounding does not add up: at 22050 Hz, 50
    // ms owe 1102 frames and 100 ms owe 2205, which makes the second delivery 1103.
    const std::int64_t due = (clock_.nowMs() - started_) * format_.sample_rate / 1000;
    if (due <= delivered_frames_) return;
    const std::vector<std::int16_t> zeros(static_cast<std::size_t>((due - delivered_frames_) * format_.channels), 0);
    delivered_frames_ = due;
    deliver_(zeros.data(), zeros.size());
  }

  void stop() override {
    // Delivers the time since the last poll; once running_ is false, poll would return without
    // doing so.
    poll();
    running_ = false;
  }

 private:
  MediaClock& clock_;
  PcmFormat format_;
  Deliver deliver_;
  std::int64_t started_ = 0;
  std::int64_t delivered_frames_ = 0;
  bool running_ = false;
};

}  // namespace

std::unique_ptr<AudioInput> MakeSilentInput(MediaClock& clock) { return std::make_unique<SilentInput>(clock); }

std::unique_ptr<AudioInput> MakeDefaultAudioInput() {
  const char* env = std::getenv(kAudioInputVariable);
  if (env != nullptr && std::strcmp(env, "silent") == 0) return MakeSilentInput();
  return MakeQtAudioInput();
}

WaveRecorder::WaveRecorder(std::unique_ptr<AudioInput> input, PcmFormat format)
    : input_(std::move(input)), format_(format) {
  sound_.format = format_;
}

// The input's callback writes to sound_ through this, so recording ends before the members go.
WaveRecorder::~WaveRecorder() { stop(); }

bool WaveRecorder::load(const std::filesystem::path& file) {
  stop();
  std::optional<PcmBuffer> sound = ReadWaveFile(file);
  // A failed read leaves an empty sound in the recorder's own format, not the former one.
  sound_ = sound ? std::move(*sound) : PcmBuffer{format_, {}};
  return sound.has_value();
}

bool WaveRecorder::record() {
  if (recording_) return true;
  if (input_ == nullptr) return false;
  // What was loaded in another format joins the new recording in its format.
  if (sound_.format != format_) sound_ = ConvertPcm(sound_, format_);
  // Samples go behind what sound_ already holds, so recording again continues the sound until
  // clear or load replaces it.
  recording_ = input_->start(format_, [this](const std::int16_t* samples, std::size_t count) {
    sound_.samples.insert(sound_.samples.end(), samples, samples + count);
  });
  return recording_;
}

void WaveRecorder::poll() {
  if (recording_) input_->poll();
}

void WaveRecorder::stop() {
  if (!recording_) return;
  input_->stop();
  recording_ = false;
}

void WaveRecorder::clear() {
  stop();
  sound_ = PcmBuffer{format_, {}};
}

bool WaveRecorder::save(const std::filesystem::path& file) const { return WriteWaveFile(file, sound_); }

}  // namespace fh::media
