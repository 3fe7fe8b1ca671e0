// The main window in real Wayland windows (run in a headless compositor of
// its own, see add_wayland_test): it shows and ends keeping Fenko.ini's
// stored position, a memo row dragged onto another tab is copied there, and
// a screen capture without a desktop portal says so and leaves the window
// usable. The mouse goes through Qt's window system input, in window
// positions as a compositor gives them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formshost/codepage.h"
#include "formshost/control_host_qt/capture_windows.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/forms_qt/test_driver.h"
#include "main_window.h"

namespace {

namespace fs = std::filesystem;
namespace qf = fh::forms_qt;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Answers the next message box with the button of `result` (fh::vbNo, ...)
// and keeps what it said.
class NextBox {
 public:
  explicit NextBox(int result) {
    QObject::connect(&timer_, &QTimer::timeout, [this, result] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !text_.empty()) return;
      auto* button = box->findChild<QAbstractButton*>(QString("MessageBoxButton%1").arg(result));
      if (!button) return;
      text_ = box->text().toStdString();
      button->click();
    });
    timer_.start(50);
  }
  const std::string& text() const { return text_; }

 private:
  QTimer timer_;
  std::string text_;
};

class WaylandWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::current_path(fs::temp_directory_path());  // the program makes its folder current
    home_ = fs::temp_directory_path() / ("fenko-wayland-" + std::to_string(::getpid()));
    fs::create_directories(home_);
    ::setenv("FENKO_HOME", home_.c_str(), 1);
    Write("FENKO.FKN", "[一] 96/04/01 09:00\r\nいち\r\n");
    Write("SHOP.FKN", "[牛乳] 96/04/02 10:00\r\n二本\r\n");
    Write("Fenko.ini", "[Fenko]\r\nLeft= 1500\r\nTop= 1200\r\nWidth= 9450\r\nHeight= 5790\r\nSchedule = No\r\n");
    fh::App.setCommand("");
    session_ = std::make_unique<qf::OffscreenSession>();
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    fh::Dispatch([] { fh::TheForm<notebook::fenko::Form1>().show(); });
    w_ = &fh::TheForm<notebook::fenko::Form1>();
    window_ = session_->frontEnd().window(*w_);
    ASSERT_TRUE(qf::WaitUntilDrawn(*w_));
  }
  void TearDown() override {
    session_.reset();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(home_);
  }
  void Write(const std::string& name, const std::string& utf8) {
    std::ofstream(home_ / name, std::ios::binary) << fh::ToCp932(utf8);
  }
  // A point of the object's widget in its window.
  QPoint InWindow(const fh::Object& o, QPoint at) const {
    QWidget* w = session_->frontEnd().widget(o);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
    return w->mapTo(window_, at);
  }
  QPoint TabInWindow(int tab) const {
    int x = 0, y = 0;
    EXPECT_TRUE(w_->Pelix1.tabPoint(tab, x, y));
    return InWindow(w_->Pelix1, QPoint(x, y));
  }

  fs::path home_;
  std::unique_ptr<qf::OffscreenSession> session_;
  notebook::fenko::Form1* w_ = nullptr;
  QWidget* window_ = nullptr;
};

TEST_F(WaylandWindowTest, ClosingKeepsTheStoredPositionAndSavesTheSize) {
  EXPECT_TRUE(qf::IsShown(*w_));
  window_->resize(700, 420);  // as the compositor resizes it
  qf::ProcessEvents();
  window_->close();
  qf::ProcessEvents();
  EXPECT_TRUE(fh::Forms().empty()) << "the program ended";
  const std::string ini = Read(home_ / "Fenko.ini");
  EXPECT_NE(ini.find("Left= 1500\r\nTop= 1200\r\nWidth= 10500\r\nHeight= 6300\r\n"), std::string::npos) << ini;
}

TEST_F(WaylandWindowTest, AMemoRowDraggedOntoAnotherTabIsCopiedThere) {
  QWindow* shown = window_->windowHandle();
  const int row = w_->Grid1.rowHeightTwips() / 15;
  const QPoint first = InWindow(w_->Grid1, QPoint(20, row / 2));
  NextBox answer(fh::vbNo);  // copy, keep the memo here
  QTest::mousePress(shown, Qt::LeftButton, {}, first);
  QTest::mouseMove(shown, first + QPoint(2, 2));
  QTest::mouseMove(shown, first + QPoint(20, 20));  // more than 141 twips: the drag starts
  ASSERT_NE(fh::DragSource(), nullptr);
  const QPoint tab = TabInWindow(3);  // FENKO | FENKOHLP | SHOP
  QTest::mouseMove(shown, tab);
  QTest::mouseRelease(shown, Qt::LeftButton, {}, tab);
  qf::ProcessEvents();
  EXPECT_EQ(answer.text(), "メモを「SHOP」にコピーします。\n\n元のデータを削除しますか？");
  EXPECT_EQ(fh::DragSource(), nullptr);
  EXPECT_EQ(w_->CurrentFile(), "SHOP.FKN");
  EXPECT_NE(Read(home_ / "SHOP.FKN").find(fh::ToCp932("[一]")), std::string::npos);
  EXPECT_NE(Read(home_ / "FENKO.FKN").find(fh::ToCp932("[一]")), std::string::npos);
}

TEST_F(WaylandWindowTest, ACaptureWithoutAPortalSaysSoAndTheWindowStaysUsable) {
  fh::control_host_qt::UseCaptureWindows();
  NextBox answer(fh::vbOK);
  fh::Dispatch([&] { fh::input::MenuChoose(w_->mnCapt); });
  qf::ProcessEvents();
  EXPECT_NE(answer.text().find("スクリーンキャプチャを利用できません。"), std::string::npos) << answer.text();
  EXPECT_NE(answer.text().find("(Screenshot) がありません"), std::string::npos) << answer.text();
  EXPECT_TRUE(qf::IsShown(*w_));
  const QPoint tab = TabInWindow(3);
  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, tab);
  qf::ProcessEvents();
  EXPECT_EQ(w_->CurrentFile(), "SHOP.FKN");
}

}  // namespace
