// The desktop's default input through Qt Multimedia, read in push mode.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>

#include "formshost/media_engine/recorder.h"

#include "backend_parts.h"

namespace fh::media {
namespace {

// Passes recorded samples on as Qt reports them or when poll() is called. Both run the same code,
// so no sample is delivered twice.
class QtAudioInput : public AudioInput {
 public:
  ~QtAudioInput() override { stop(); }

  bool start(const PcmFormat& format, Deliver deliver) override {
    // Ends an earlier recording while deliver_ is still its receiver, so its last samples go there
    // and not to the new one.
    stop();
    if (QCoreApplication::instance() == nullptr) return false;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return false;
    QAudioFormat qformat;
    qformat.setSampleRate(format.sample_rate);
    qformat.setChannelCount(format.channels);
    qformat.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(qformat)) return false;
    deliver_ = std::move(deliver);
    source_ = std::make_unique<QAudioSource>(device, qformat);
    in_ = source_->start();
    if (in_ == nullptr) {
      source_.reset();
      return false;
    }
    QObject::connect(in_, &QIODevice::readyRead, [this] { poll(); });
    return true;
  }

  void poll() override {
    if (in_ == nullptr) return;
    pending_ += in_->readAll();
    // Of 5 bytes, 4 go out as 2 samples and the odd one waits for the next read. The count is in
    // samples, not frames.
    const qsizetype whole = pending_.size() / 2 * 2;
    if (whole == 0) return;
    // The receiver gets a pointer into pending_, valid just for the length of the call.
    deliver_(reinterpret_cast<const std::int16_t*>(pending_.constData()), static_cast<std::size_t>(whole / 2));
    pending_.remove(0, whole);
  }

  void stop() override {
    if (source_ == nullptr) return;
    // Delivers what the device still holds, so the receiver must be alive even when the destructor
    // stops the input.
    poll();
    source_->stop();
    source_.reset();
    // The device belonged to source_ and is gone with it.
    in_ = nullptr;
    pending_.clear();
  }

 private:
  Deliver deliver_;
  std::unique_ptr<QAudioSource> source_;
  QIODevice* in_ = nullptr;
  QByteArray pending_;
};

}  // namespace

std::unique_ptr<AudioInput> OpenQtAudioInput() { return std::make_unique<QtAudioInput>(); }

}  // namespace fh::media
