// The screen capture on Wayland (run in a headless compositor of its own, see
// add_wayland_test): the picture of the screen comes from the desktop portal,
// here a portal of our own answering as a desktop scaled to 150 % does, with
// 1.5 device pixels for each of the screen's logical ones. The mouse goes
// through Qt's window system input in logical window positions, as a
// compositor gives them; the saved picture must be exactly the device pixels
// dragged over, out to the screen's lower right corner.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <string>

#include "capture_command.h"
#include "capture_host.h"
#include "formshost/capture_window.h"
#include "formshost/control_host_qt/capture_windows.h"
#include "formshost/control_host_qt/display_window.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"
#include "formshost/forms_qt/test_driver.h"

extern char** environ;

namespace notebook {
namespace {

namespace fs = std::filesystem;

// The colour the fake portal gives the device pixel (x, y).
std::int32_t PortalPixel(int x, int y) { return (x * 60 % 256) | (y * 80 % 256) << 8 | 200 << 16; }

bool PortalOnBus() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.portal.Desktop");
}

class CaptureWayland : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("fenko-capture-wayland-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(screen, QSize(1024, 768)) << "the compositor's screen";
    std::string log = (folder_ / "portal.log").string(), size = "1536x1152";
    char* args[] = {const_cast<char*>(FAKE_PORTAL), const_cast<char*>("answers"), log.data(), size.data(), nullptr};
    ASSERT_EQ(posix_spawn(&portal_, FAKE_PORTAL, nullptr, nullptr, args, environ), 0);
    ASSERT_TRUE(WaitFor(PortalOnBus));
  }
  void TearDown() override {
    if (portal_ > 0) {
      kill(portal_, SIGTERM);
      waitpid(portal_, nullptr, 0);
    }
    fs::remove_all(folder_);
  }
  fs::path folder_;
  pid_t portal_ = 0;
};

TEST_F(CaptureWayland, AtOneAndAHalfTheSavedPictureIsExactlyTheDevicePixelsDraggedOver) {
  fh::ResetHost();
  fh::forms_qt::OffscreenSession session;
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  SaveAs dialogs;
  dialogs.file = (folder_ / "CAP.BMP").string();
  fh::SetDialogProvider(&dialogs);
  fh::control_host_qt::UseCaptureWindows();
  CaptureMain main;
  main.show();
  ASSERT_TRUE(fh::forms_qt::WaitUntilDrawn(main));

  StickyNotes notes;
  AreaCapture capture;
  StartScreenCapture(main, notes, capture);
  ASSERT_NE(fh::OpenedCaptureWindow(), HWND(0));
  fh::control_host_qt::DisplayWindow* shield = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<fh::control_host_qt::DisplayWindow*>(w)) shield = d;
    return shield && shield->windowHandle() && shield->windowHandle()->isExposed();
  }));
  EXPECT_EQ(fh::DisplayPicture()->pixelWidth(), 1536);
  // From near the lower right corner up to the left, in logical pixels that
  // are whole device pixels: (1533, 1149) to (150, 90).
  QWindow* window = shield->windowHandle();
  const QPoint from(1022, 766), to(100, 60);
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  ASSERT_TRUE(WaitFor([&] { return capture.stage() == AreaCapture::Stage::kDragging; }));
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(window, from + (to - from) * step / 4);
  AnswerNextMessageBox(fh::vbNo);
  QTest::mouseRelease(window, Qt::LeftButton, {}, to);
  ASSERT_TRUE(WaitFor([&] { return capture.stage() == AreaCapture::Stage::kIdle && main.visible(); }));

  const fh::Picture saved = fh::LoadPicture(dialogs.file);
  ASSERT_EQ(saved.width(), 1533 - 150);
  ASSERT_EQ(saved.height(), 1149 - 90);
  int wrong = 0;
  for (int y = 0; y < saved.height(); ++y)
    for (int x = 0; x < saved.width(); ++x) wrong += saved.pixel(x, y) != PortalPixel(150 + x, 90 + y);
  EXPECT_EQ(wrong, 0);
  fh::SetDialogProvider(nullptr);
  fh::SetCaptureWindowMaker({});
  fh::SetDisplayGrabber(nullptr);
}

}  // namespace
}  // namespace notebook

// One application for the run, on the compositor's display.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
