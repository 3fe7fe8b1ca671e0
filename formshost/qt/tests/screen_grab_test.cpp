// The display DC on a real X server: the test starts Xvfb, shows a window of
// known pixels and captures it through CreateDC("DISPLAY") and BitBlt.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "formshost/ctlhost_host.h"
#include "formshost/qt/display_window.h"
#include "formshost/qt/raster_dc.h"

extern char** environ;

namespace {

// Left half red, right half blue.
class KnownWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(0, 0, width() / 2, height(), QColor(255, 0, 0));
    p.fillRect(width() / 2, 0, width() - width() / 2, height(), QColor(0, 0, 255));
  }
};

void waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

TEST(ScreenGrab, CapturesAWindowOfKnownPixels) {
  fh::resetHost();
  KnownWindow window;
  window.setWindowFlags(Qt::FramelessWindowHint);
  window.setGeometry(40, 30, 60, 20);
  window.show();
  waitFor([&] { return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed(); }, 3000);
  QThread::msleep(100);
  QApplication::processEvents();

  fh::qt::useScreenGrab();
  const HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, 0);
  EXPECT_EQ(GetDeviceCaps(display, HORZRES), 320);
  EXPECT_EQ(GetDeviceCaps(display, VERTRES), 240);
  EXPECT_EQ(GetPixel(display, 45, 35), 0x000000FFu);  // red
  EXPECT_EQ(GetPixel(display, 95, 45), 0x00FF0000u);  // blue

  // The capture window shows the frozen picture; the band drawn on it is erased before the copy.
  fh::qt::DisplayWindow shield;
  EXPECT_EQ(shield.size(), QSize(320, 240));
  SetROP2(display, R2_NOT);
  SelectObject(display, GetStockObject(NULL_BRUSH));
  Rectangle(display, 40, 30, 100, 50);
  Rectangle(display, 40, 30, 100, 50);
  const HDC mem = CreateCompatibleDC(display);
  const HBITMAP picture = CreateCompatibleBitmap(display, 60, 20);
  const HGDIOBJ first = SelectObject(mem, picture);
  ASSERT_EQ(BitBlt(mem, 0, 0, 60, 20, display, 40, 30, SRCCOPY), 1);
  for (int x : {0, 29, 30, 59})
    for (int y : {0, 19}) EXPECT_EQ(GetPixel(mem, x, y), x < 30 ? 0x000000FFu : 0x00FF0000u) << x << "," << y;
  SelectObject(mem, first);
  DeleteDC(mem);
  DeleteObject(picture);
  DeleteDC(display);
  fh::setDisplayGrabber(nullptr);
  fh::resetHost();
}

}  // namespace

// Starts Xvfb on a free display with a 320 x 240 screen, runs the tests on
// it with the xcb platform, and stops it.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  int number = 90 + static_cast<int>(getpid() % 200);
  std::string socket;
  for (;; ++number) {
    socket = "/tmp/.X11-unix/X" + std::to_string(number);
    struct stat st {};
    if (stat(socket.c_str(), &st) != 0 && stat(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), &st) != 0) break;
  }
  const std::string display = ":" + std::to_string(number);
  const char* args[] = {"Xvfb", display.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp", nullptr};
  pid_t server = 0;
  if (posix_spawnp(&server, "Xvfb", nullptr, nullptr, const_cast<char**>(args), environ) != 0) {
    std::fprintf(stderr, "Xvfb could not be started\n");
    return 1;
  }
  struct stat st {};
  for (int i = 0; i < 200 && stat(socket.c_str(), &st) != 0; ++i) usleep(25000);
  setenv("DISPLAY", display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  int rc = 1;
  {
    QApplication app(argc, argv);
    rc = RUN_ALL_TESTS();
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  return rc;
}
