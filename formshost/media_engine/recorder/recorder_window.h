// The sound recorder's window: record, stop, play and save one wave file.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>

#include "formshost/media_engine/recorder.h"

namespace fh::media {

class RecorderWindow : public QWidget {
 public:
  // Opens `file`: its sound when it is a wave file, else an empty recording.
  RecorderWindow(std::filesystem::path file, std::unique_ptr<WaveRecorder> recorder);

  QPushButton* recordButton() { return &record_; }
  QPushButton* stopButton() { return &stop_; }
  QPushButton* playButton() { return &play_; }
  QPushButton* saveButton() { return &save_; }
  QString lengthText() const { return length_.text(); }
  bool modified() const { return modified_; }
  // What the timer does: collects the input and shows the length.
  void tick();
  // Saves; false (with a message) when the file cannot be written.
  bool save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void record();
  void stop();
  void play();
  void showState();

  std::filesystem::path file_;
  std::unique_ptr<WaveRecorder> recorder_;
  bool modified_ = false;
  QLabel length_;
  QPushButton record_{QStringLiteral("録音")};
  QPushButton stop_{QStringLiteral("停止")};
  QPushButton play_{QStringLiteral("再生")};
  QPushButton save_{QStringLiteral("保存")};
  QTimer timer_;
};

// "mm:ss.t" of a length in milliseconds.
QString LengthText(std::int64_t ms);

}  // namespace fh::media
