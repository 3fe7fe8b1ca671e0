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

  QPushButton* record_button() { return &record_; }
  QPushButton* stop_button() { return &stop_; }
  QPushButton* play_button() { return &play_; }
  QPushButton* save_button() { return &save_; }
  QString LengthText() const { return length_.text(); }
  bool Modified() const { return modified_; }
  // What the timer does: collects the input and shows the length.
  void Tick();
  // Saves; false (with a message) when the file cannot be written.
  bool Save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Record();
  void Stop();
  void Play();
  void ShowState();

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
