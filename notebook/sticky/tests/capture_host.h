// What the capture tests stand in for: the main window as the capture command
// sees it (its boxes and file dialog, no capture program), the save dialog
// answered with a file, a message box answered; and their wait on what shows.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "capture_command.h"
#include "formshost/forms.h"
#include "test_support/wait.h"

namespace notebook {

struct CaptureMain : fh::Form, StickyHost {
  CaptureMain() : fh::Form("Form1") { move(20 * 15, 20 * 15, 320 * 15, 200 * 15); }
  fh::Form& MainWindow() override { return *this; }
  fh::TextBox& MemoText() override { return Text1; }
  fh::TextBox& MemoTitle() override { return Text2; }
  fh::CommonDialog& FileDialog() override { return CMDialog1; }
  std::string CaptureProgram() const override { return ""; }
  std::filesystem::path StartDirectory() const override { return {}; }
  fh::TextBox Text1{this, "Text1"};
  fh::TextBox Text2{this, "Text2"};
  fh::CommonDialog CMDialog1{this, "CMDialog1"};
};

// Answers the save dialog with `file` (none: cancelled).
struct SaveAs : fh::DialogProvider {
  std::string file;
  std::optional<fh::FileDialogAnswer> fileDialog(const fh::FileDialogRequest&) override {
    if (file.empty()) return std::nullopt;
    return fh::FileDialogAnswer{file, 1};
  }
  std::optional<fh::FontDialogAnswer> fontDialog(const fh::FontDialogRequest&) override { return std::nullopt; }
  std::optional<fh::Color> colorDialog(fh::Color) override { return std::nullopt; }
  std::optional<int> printDialog(const fh::PrintDialogRequest&) override { return std::nullopt; }
};

// Runs the events until `done` holds; false when it never does.
inline bool WaitFor(const std::function<bool()>& done) {
  return fh::testing::WaitUntil(done, [] { QApplication::processEvents(QEventLoop::AllEvents, 20); });
}

// Answers the message box shown next with the button of `result`.
inline void AnswerNextMessageBox(int result) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, result] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    if (auto* button = box->findChild<QPushButton*>(QString("MessageBoxButton%1").arg(result))) {
      poll->deleteLater();
      button->click();
    }
  });
  poll->start(20);
}

}  // namespace notebook
