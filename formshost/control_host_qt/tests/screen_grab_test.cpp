// The display DC on a real X server: the test starts Xvfb, shows a window of
// known pixels and captures it through CreateDC("DISPLAY") and BitBlt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "formshost/control_host_qt/display_window.h"
#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/ctlhost_host.h"
#include "test_support/wait.h"
#include "test_support/xvfb.h"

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

// The colour the X server shows at (x, y), as 0xRRGGBB.
QRgb ScreenPixel(int x, int y) {
  return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0) & 0xFFFFFF;
}

TEST(ScreenGrab, CapturesAWindowOfKnownPixels) {
  fh::ResetHost();
  KnownWindow window;
  window.setWindowFlags(Qt::FramelessWindowHint);
  window.setGeometry(40, 30, 60, 20);
  window.show();
  // Until the server shows the window as painted.
  ASSERT_TRUE(fh::testing::WaitUntil([] { return ScreenPixel(45, 35) == 0xFF0000 && ScreenPixel(95, 45) == 0x0000FF; },
                                     [] { QApplication::processEvents(); }));

  fh::control_host_qt::UseScreenGrab();
  const HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, 0);
  EXPECT_EQ(GetDeviceCaps(display, HORZRES), 320);
  EXPECT_EQ(GetDeviceCaps(display, VERTRES), 240);
  EXPECT_EQ(GetPixel(display, 45, 35), 0x000000FFu);  // red
  EXPECT_EQ(GetPixel(display, 95, 45), 0x00FF0000u);  // blue

  // The capture window shows the frozen picture; the band drawn on it is erased before the copy.
  fh::control_host_qt::DisplayWindow shield;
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
  fh::SetDisplayGrabber(nullptr);
  fh::ResetHost();
}

}  // namespace

// The tests run on an X server of their own, with the xcb platform.
int main(int argc, char** argv) {
  return fh::testing::RunTestsOnXvfb(argc, argv, [&] {
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
  });
}
