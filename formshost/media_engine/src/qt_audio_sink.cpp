// The desktop's sound output through Qt Multimedia, fed in push mode: what the
// writer hands over is queued and pushed into the device as it takes it.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include "backend_parts.h"
#include "formshost/media_engine/audio_sink.h"
#include "qt_audio.h"

namespace fh::media {
namespace {

constexpr int kPushPeriodMs = 20;

// Sound waits in pending_ until the device has room. write() pushes at once and the timer pushes
// the remainder, which needs a running Qt event loop.
class QtAudioSink : public AudioSink {
 public:
  QtAudioSink() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { push(); });
  }
  ~QtAudioSink() override { close(); }

  bool start(const PcmFormat& format) override {
    // Starting again in the same format keeps the running output and its queue, so sound goes on
    // without a break.
    if (sink_ != nullptr && format == format_ && out_ != nullptr) return true;
    close();
    format_ = format;
    sink_ = OpenQtOutput(format);
    if (sink_ == nullptr) return false;
    out_ = sink_->start();
    if (out_ == nullptr) {
      close();
      return false;
    }
    timer_.start(kPushPeriodMs);
    return true;
  }

  void write(const std::uint8_t* data, std::size_t size) override {
    // Without a started output the data is dropped, not queued.
    if (out_ == nullptr) return;
    pending_.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    push();
  }

  // Closes the device as well, because sound it has already accepted is no longer in pending_.
  // start() must be called again before the next write(), as CdDevice does in startPlayAt().
  void discard() override {
    pending_.clear();
    close();
  }

  // How far ahead of the playing position CdDevice feeds this sink; it has to outlast the gaps
  // between its updates.
  int leadMs() const override { return 400; }

 private:
  void push() {
    if (out_ == nullptr || sink_ == nullptr) return;
    while (!pending_.isEmpty()) {
      const qsizetype room = sink_->bytesFree();
      if (room <= 0) break;
      const qint64 n = out_->write(pending_.constData(), std::min(room, pending_.size()));
      if (n <= 0) break;
      // The device may take less than offered, so just the accepted bytes go; the rest keeps its
      // order for the next push.
      pending_.remove(0, n);
    }
  }

  void close() {
    timer_.stop();
    if (sink_ != nullptr) sink_->stop();
    sink_.reset();
    // The device from start() belongs to sink_, so the pointer must not outlive it; null also
    // makes write() and push() do nothing.
    out_ = nullptr;
  }

  PcmFormat format_;
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* out_ = nullptr;
  QByteArray pending_;
  QTimer timer_;
};

}  // namespace

std::unique_ptr<QAudioSink> OpenQtOutput(const PcmFormat& format) {
  if (QCoreApplication::instance() == nullptr) return nullptr;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return nullptr;
  QAudioFormat qformat;
  qformat.setSampleRate(format.sample_rate);
  qformat.setChannelCount(format.channels);
  qformat.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(qformat)) return nullptr;
  // Handed over unstarted; the caller owns it and calls start().
  return std::make_unique<QAudioSink>(device, qformat);
}

std::unique_ptr<AudioSink> OpenQtAudioSink() { return std::make_unique<QtAudioSink>(); }

}  // namespace fh::media
