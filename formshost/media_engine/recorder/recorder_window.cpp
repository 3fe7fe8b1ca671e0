/*
 * Drives one WaveRecorder from four buttons and a 100 ms timer. Each tick polls the recorder for
 * new sound, and showState then derives the label and button states afresh from the recorder and
 * the sound output. modified_ is set once a recording has started and cleared by a successful
 * save; closeEvent relies on it to decide whether to ask.
 */
#include "recorder_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include "formshost/media_engine/sound.h"

namespace fh::media {

QString LengthText(std::int64_t ms) {
  // Cuts off rather than rounds: 1250 ms gives 12 tenths and reads 00:01.2. Minutes do not wrap at
  // 60, so a full hour reads 60:00.0.
  const std::int64_t tenths = ms / 100;
  return QString::asprintf("%02lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                           static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
}

RecorderWindow::RecorderWindow(std::filesystem::path file, std::unique_ptr<WaveRecorder> recorder)
    : file_(std::move(file)), recorder_(std::move(recorder)) {
  setWindowTitle(QStringLiteral("サウンド レコーダー - ") + QString::fromStdString(file_.filename().string()));
  recorder_->load(file_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {&record_, &stop_, &play_, &save_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  length_.setAlignment(Qt::AlignCenter);
  layout->addWidget(&length_);
  layout->addLayout(buttons);
  connect(&record_, &QPushButton::clicked, this, [this] { record(); });
  connect(&stop_, &QPushButton::clicked, this, [this] { stop(); });
  connect(&play_, &QPushButton::clicked, this, [this] { play(); });
  connect(&save_, &QPushButton::clicked, this, [this] { save(); });
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
  timer_.start(100);
  showState();
}

void RecorderWindow::tick() {
  recorder_->poll();
  showState();
}

void RecorderWindow::showState() {
  length_.setText(fh::media::LengthText(recorder_->lengthMs()));
  record_.setEnabled(!recorder_->isRecording());
  // Stop also ends playback. A sound that finishes by itself calls no handler here, so the next
  // tick is what disables the button.
  stop_.setEnabled(recorder_->isRecording() || SoundPlaying());
  play_.setEnabled(!recorder_->isRecording() && recorder_->lengthMs() > 0);
}

void RecorderWindow::record() {
  StopSound();
  if (!recorder_->record()) {
    QMessageBox::warning(this, windowTitle(), QStringLiteral("録音できるデバイスがありません。"));
    return;
  }
  // Reached only once the input has started, so a failed attempt does not make closing ask about
  // saving.
  modified_ = true;
  showState();
}

void RecorderWindow::stop() {
  recorder_->stop();
  StopSound();
  showState();
}

void RecorderWindow::play() {
  PlaySound(recorder_->sound());
  showState();
}

bool RecorderWindow::save() {
  // Ends recording first, so the sound is complete when written. If writing fails, modified_ keeps
  // its value and closing still asks.
  recorder_->stop();
  if (!recorder_->save(file_)) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("ファイルを保存できません。\n") + QString::fromStdString(file_.string()));
    return false;
  }
  modified_ = false;
  showState();
  return true;
}

void RecorderWindow::closeEvent(QCloseEvent* event) {
  recorder_->stop();
  StopSound();
  if (modified_) {
    const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("録音を保存しますか？"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // save() runs only after Yes; if it fails, the window stays open as for Cancel, and the
    // recording is kept. No falls through and drops it.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

}  // namespace fh::media
