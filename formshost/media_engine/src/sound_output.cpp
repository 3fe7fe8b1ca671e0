// Sounds through Qt Multimedia: the whole decoded sound in a buffer that the
// output pulls from, so nothing has to feed it while it plays.
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

#include "backend_parts.h"
#include "qt_audio.h"

namespace fh::media {
namespace {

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

}  // namespace

bool PlayOutput(const PcmBuffer& sound) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  if (sound_output == nullptr) sound_output = new SoundOutput(app);
  return sound_output->play(sound);
}

void StopOutput() {
  if (sound_output != nullptr) sound_output->stop();
}

bool OutputPlaying() { return sound_output != nullptr && sound_output->playing(); }

int OutputDeviceCount() { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

}  // namespace fh::media
