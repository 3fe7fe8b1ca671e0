#include "recorder_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include "formshost/media_engine/sound.h"

namespace fh::media {

QString LengthText(std::int64_t ms) {
  const std::int64_t tenths = ms / 100;
  return QString::asprintf("%02lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                           static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
}

RecorderWindow::RecorderWindow(std::filesystem::path file, std::unique_ptr<WaveRecorder> recorder)
    : file_(std::move(file)), recorder_(std::move(recorder)) {
  setWindowTitle(QStringLiteral("サウンド レコーダー - ") + QString::fromStdString(file_.filename().string()));
  recorder_->Load(file_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {&record_, &stop_, &play_, &save_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  length_.setAlignment(Qt::AlignCenter);
  layout->addWidget(&length_);
  layout->addLayout(buttons);
  connect(&record_, &QPushButton::clicked, this, [this] { Record(); });
  connect(&stop_, &QPushButton::clicked, this, [this] { Stop(); });
  connect(&play_, &QPushButton::clicked, this, [this] { Play(); });
  connect(&save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_.start(100);
  ShowState();
}

void RecorderWindow::Tick() {
  recorder_->Poll();
  ShowState();
}

void RecorderWindow::ShowState() {
  length_.setText(fh::media::LengthText(recorder_->LengthMs()));
  record_.setEnabled(!recorder_->IsRecording());
  stop_.setEnabled(recorder_->IsRecording() || SoundPlaying());
  play_.setEnabled(!recorder_->IsRecording() && recorder_->LengthMs() > 0);
}

void RecorderWindow::Record() {
  StopSound();
  if (!recorder_->Record()) {
    QMessageBox::warning(this, windowTitle(), QStringLiteral("録音できるデバイスがありません。"));
    return;
  }
  modified_ = true;
  ShowState();
}

void RecorderWindow::Stop() {
  recorder_->Stop();
  StopSound();
  ShowState();
}

void RecorderWindow::Play() {
  PlaySound(recorder_->Sound());
  ShowState();
}

bool RecorderWindow::Save() {
  recorder_->Stop();
  if (!recorder_->Save(file_)) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("ファイルを保存できません。\n") + QString::fromStdString(file_.string()));
    return false;
  }
  modified_ = false;
  ShowState();
  return true;
}

void RecorderWindow::closeEvent(QCloseEvent* event) {
  recorder_->Stop();
  StopSound();
  if (modified_) {
    const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("録音を保存しますか？"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !Save())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

}  // namespace fh::media
