// Sounds through Qt Multimedia: the whole decoded sound in a buffer that the
// output pulls from, so nothing has to feed it while it plays.
#include "formshost/media_engine/sound.h"

#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "qt_audio.h"

namespace fh::media {
namespace {

SoundHook sound_hook;
std::optional<int> device_count_override;

class SoundOutput : public QObject {
 public:
  explicit SoundOutput(QObject* parent) : QObject(parent) {}
  ~SoundOutput() override { stop(); }

  bool play(const PcmBuffer& sound) {
    stop();
    PcmBuffer pcm = sound;
    sink_ = OpenQtOutput(pcm.format);
    if (sink_ == nullptr) {  // a device that takes only its own format
      pcm = ConvertPcm(sound, kCdAudioFormat);
      sink_ = OpenQtOutput(pcm.format);
    }
    if (sink_ == nullptr) return false;
    buffer_.setData(reinterpret_cast<const char*>(pcm.bytes()), static_cast<qsizetype>(pcm.byteSize()));
    buffer_.open(QIODevice::ReadOnly);
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      if (state == QAudio::IdleState && sink_ != nullptr) sink_->stop();
    });
    sink_->start(&buffer_);
    return sink_->error() == QAudio::NoError;
  }

  void stop() {
    if (sink_ != nullptr) {
      sink_->disconnect(this);
      sink_->stop();
      sink_.reset();
    }
    buffer_.close();
  }

  bool playing() const { return sink_ != nullptr && sink_->state() == QAudio::ActiveState; }

 private:
  std::unique_ptr<QAudioSink> sink_;
  QBuffer buffer_;
};

// Lives as a child of the application, so it goes before Qt Multimedia does.
QPointer<SoundOutput> sound_output;

bool Output(const PcmBuffer& sound) {
  if (SilentOutput()) return true;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  if (sound_output == nullptr) sound_output = new SoundOutput(app);
  return sound_output->play(sound);
}

}  // namespace

bool PlaySound(const std::filesystem::path& file) {
  StopSound();
  const std::optional<PcmBuffer> sound = ReadWaveFile(file);
  if (sound_hook) {
    PlayedSound played{file, sound.has_value(), sound ? sound->format : PcmFormat{}, sound ? sound->lengthMs() : 0};
    sound_hook(played);
    return played.playable;
  }
  return sound && Output(*sound);
}

bool PlaySound(const PcmBuffer& sound) {
  StopSound();
  if (sound_hook) {
    sound_hook(PlayedSound{{}, true, sound.format, sound.lengthMs()});
    return true;
  }
  return Output(sound);
}

void StopSound() {
  if (sound_output != nullptr) sound_output->stop();
}

bool SoundPlaying() { return sound_output != nullptr && sound_output->playing(); }

void SetSoundHook(SoundHook hook) { sound_hook = std::move(hook); }

int WaveOutputDeviceCount() {
  if (const char* env = std::getenv(kWaveOutputsVariable)) {
    int count = 0;
    const char* end = env + std::strlen(env);
    const auto [rest, ec] = std::from_chars(env, end, count);
    if (ec == std::errc() && rest == end && count >= 0) return count;
  }
  if (device_count_override) return *device_count_override;
  return static_cast<int>(QMediaDevices::audioOutputs().size());
}

void OverrideWaveOutputDeviceCount(std::optional<int> count) { device_count_override = count; }

}  // namespace fh::media
