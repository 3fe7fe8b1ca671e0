// The screen capture on a real X server: the test starts Xvfb, shows a window
// of known pixels under the main window and captures it through the capture
// command, with the Qt front end and the full-screen capture window. CTest
// runs it at the scale factors 1, 1.25 and 1.5 (QT_SCALE_FACTOR); the scaled
// runs move the real pointer with the XTEST extension, so positions take the
// whole way from the X server through Qt's scaling to the capture.
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "capture_command.h"
#include "capture_host.h"
#include "formshost/capture_window.h"
#include "formshost/control_host_qt/capture_windows.h"
#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"
#include "formshost/forms_qt/test_driver.h"
#include "test_support/wait.h"
#include "test_support/xvfb.h"

namespace notebook {
namespace {

// The red value sits in the lowest byte and the blue one in the highest.
constexpr fh::Color kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// Left half red, right half blue, at (40, 30), 60 × 20 pixels.
struct KnownForm : fh::Form {
  // Positions are in twips, 15 to the pixel. Blue shows only in the right half, because Left
  // covers the first 30 pixels.
  KnownForm() : fh::Form("Known") {
    setBorderStyle(0);
    move(40 * 15, 30 * 15, 60 * 15, 20 * 15);
    setBackColor(kBlue);
    Left.setBorderStyle(0);
    Left.setBackColor(kRed);
    Left.move(0, 0, 30 * 15, 20 * 15);
  }
  fh::PictureBox Left{this, "Left"};
};

// The main window, borderless and green, over the known windows.
struct Main : CaptureMain {
  Main() {
    setBorderStyle(0);
    setBackColor(kGreen);
  }
};

// The colour the X server shows at (x, y), as 0x00BBGGRR.
fh::Color ScreenPixel(int x, int y) {
  const QRgb rgb = QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
  return static_cast<fh::Color>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

bool WaitUntil(const std::function<bool()>& done) {
  return fh::testing::WaitUntil(done, [] { fh::DoEvents(); });
}

// Runs the events of `ms` milliseconds: the X server's own drawing of a window
// just exposed comes after what the program can see of it.
void Settle(int ms) {
  for (int i = 0; i < ms / 10; ++i) {
    fh::DoEvents();
    usleep(10000);
  }
}

TEST(CaptureX11, CapturesTheWindowUnderTheHiddenMainWindow) {
  fh::ResetHost();
  fh::forms_qt::OffscreenSession session;
  SaveAs dialogs;
  fh::SetDialogProvider(&dialogs);
  fh::control_host_qt::UseCaptureWindows();
  KnownForm known;
  known.show();
  Main main;
  main.show();
  ASSERT_TRUE(WaitUntil([] { return ScreenPixel(130, 70) == kGreen; })) << "the main window is on the screen";

  StickyNotes notes;
  AreaCapture capture;
  StartScreenCapture(main, notes, capture);
  ASSERT_NE(fh::OpenedCaptureWindow(), HWND(0));
  EXPECT_FALSE(main.visible());
  const HWND window = fh::OpenedCaptureWindow();
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(95, 45));
  for (int x = 90; x > 40; x -= 10) SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(x, 33));
  SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(45, 35));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELONG(45, 35));
  ASSERT_TRUE(WaitUntil([&] { return main.visible(); }));

  const fh::Picture& picture = Sticky(1).Picture1.picture();
  ASSERT_EQ(picture.width(), 50);
  ASSERT_EQ(picture.height(), 10);
  for (int y : {0, 9}) {
    for (int x : {0, 24}) EXPECT_EQ(picture.pixel(x, y), static_cast<std::int32_t>(kRed)) << x << "," << y;
    for (int x : {25, 49}) EXPECT_EQ(picture.pixel(x, y), static_cast<std::int32_t>(kBlue)) << x << "," << y;
  }
  EXPECT_EQ(Sticky(1).caption(), "Cap-1");
  fh::SetDialogProvider(nullptr);
  fh::SetCaptureWindowMaker({});
  fh::SetDisplayGrabber(nullptr);
}

// The colour of the screen's device pixel (x, y) under the pattern window:
// no two pixels near each other alike.
COLORREF PatternAt(int x, int y) {
  return static_cast<COLORREF>(((x * 7) & 0xFF) | (((y * 5) & 0xFF) << 8) | (((x + 3 * y) & 0xFF) << 16));
}

// Paints PatternAt in device pixels, one to one, wherever it is on the screen.
class PatternWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    const qreal ratio = devicePixelRatioF();
    const QPoint origin = mapToGlobal(QPoint(0, 0)) * ratio;
    QImage image(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const COLORREF c = PatternAt(origin.x() + x, origin.y() + y);
        image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      }
    image.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(0, 0, image);
  }
};

// The real pointer of the X server, moved and pressed through XTEST in the
// screen's device pixels.
class Pointer {
 public:
  Pointer() : connection_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  ~Pointer() { xcb_disconnect(connection_); }
  void moveTo(int x, int y) { fake(XCB_MOTION_NOTIFY, 0, x, y); }
  void press() { fake(XCB_BUTTON_PRESS, 1, 0, 0); }
  void release() { fake(XCB_BUTTON_RELEASE, 1, 0, 0); }

 private:
  void fake(uint8_t type, uint8_t detail, int x, int y) {
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE,
                        static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
    xcb_flush(connection_);
  }
  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
};

COLORREF DisplayPixel(int x, int y) {
  COLORREF c = 0;
  fh::DisplayPicture()->readPixels(x, y, 1, 1, &c);
  return c;
}

COLORREF ScreenPixel(const QImage& screen, int x, int y) {
  const QRgb c = screen.pixel(x, y);
  return static_cast<COLORREF>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

// The band, the rectangle and the saved picture are what the pointer went
// over, in device pixels, at the scale factor of the run.
TEST(CaptureX11, ScaledCaptureSavesExactlyTheDraggedDevicePixels) {
  fh::ResetHost();
  fh::forms_qt::OffscreenSession session;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fenko-scaled-" + std::to_string(getpid()) + ".bmp");
  SaveAs dialogs;
  dialogs.file = file.string();
  fh::SetDialogProvider(&dialogs);
  fh::control_host_qt::UseCaptureWindows();
  // Logical positions that are whole device pixels at 1, 1.25 and 1.5.
  PatternWindow pattern;
  pattern.setWindowFlags(Qt::FramelessWindowHint);
  pattern.setGeometry(40, 32, 240, 160);
  pattern.show();
  Main main;
  main.show();
  ASSERT_TRUE(WaitFor([&] { return pattern.windowHandle() && pattern.windowHandle()->isExposed(); }));
  Settle(200);

  StickyNotes notes;
  AreaCapture capture;
  StartScreenCapture(main, notes, capture);
  ASSERT_NE(fh::OpenedCaptureWindow(), HWND(0));
  QWidget* shield = QApplication::activeWindow();
  ASSERT_TRUE(WaitFor([&] {
    shield = QApplication::activeWindow();
    return shield && shield->windowHandle() && shield->windowHandle()->isExposed();
  }));

  // Dragged from the lower right to the upper left, in device pixels.
  const int ratio100 = qRound(QGuiApplication::primaryScreen()->devicePixelRatio() * 100);
  const QPoint from(260 * ratio100 / 100 + 3, 150 * ratio100 / 100 + 1), to(71, 61);
  Pointer pointer;
  pointer.moveTo(from.x(), from.y());
  pointer.press();
  ASSERT_TRUE(WaitFor([&] { return capture.stage() == AreaCapture::Stage::kDragging; }));
  for (int step = 1; step <= 4; ++step)
    pointer.moveTo(from.x() + (to.x() - from.x()) * step / 4, from.y() + (to.y() - from.y()) * step / 4);
  // The band's upper and lower sides at its middle, and the pixels beside them.
  const int mid = (from.x() + to.x()) / 2;
  ASSERT_TRUE(WaitFor([&] { return DisplayPixel(mid, to.y()) == (~PatternAt(mid, to.y()) & 0xFFFFFF); }));
  EXPECT_EQ(DisplayPixel(mid, from.y()), ~PatternAt(mid, from.y()) & 0xFFFFFF);
  for (const int y : {to.y() - 1, to.y() + 1, from.y() - 1, from.y() + 1})
    EXPECT_EQ(DisplayPixel(mid, y), PatternAt(mid, y)) << mid << "," << y;
  // The window shows the band on the device pixels it stands for.
  ASSERT_TRUE(WaitFor([&] {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return ScreenPixel(screen, mid, to.y()) == (~PatternAt(mid, to.y()) & 0xFFFFFF) &&
           ScreenPixel(screen, mid, to.y() + 1) == PatternAt(mid, to.y() + 1);
  }));

  AnswerNextMessageBox(fh::vbNo);
  pointer.release();
  ASSERT_TRUE(WaitFor([&] { return capture.stage() == AreaCapture::Stage::kIdle && main.visible(); }));
  const fh::Picture saved = fh::LoadPicture(file);
  std::filesystem::remove(file);
  ASSERT_EQ(saved.width(), from.x() - to.x());
  ASSERT_EQ(saved.height(), from.y() - to.y());
  int wrong = 0;
  for (int y = 0; y < saved.height(); ++y)
    for (int x = 0; x < saved.width(); ++x)
      wrong += saved.pixel(x, y) != static_cast<std::int32_t>(PatternAt(to.x() + x, to.y() + y));
  EXPECT_EQ(wrong, 0);
  fh::SetDialogProvider(nullptr);
  fh::SetCaptureWindowMaker({});
  fh::SetDisplayGrabber(nullptr);
}

// Under XWayland on a desktop scaled to 150 % the desktop's picture has 1.5
// pixels for each of the X screen's: the pointer's X positions are mapped
// onto it, so the saved picture is still what was dragged over.
TEST(CaptureX11, APictureFinerThanTheXScreenTakesThePointerOntoItsPixels) {
  fh::ResetHost();
  fh::forms_qt::OffscreenSession session;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fenko-finer-" + std::to_string(getpid()) + ".bmp");
  SaveAs dialogs;
  dialogs.file = file.string();
  fh::SetDialogProvider(&dialogs);
  fh::control_host_qt::UseCaptureWindows();
  Main main;
  main.show();
  Settle(200);
  auto desktop = std::make_shared<fh::control_host_qt::RasterDc>(QSize(720, 540));
  for (int y = 0; y < 540; ++y)
    for (int x = 0; x < 720; ++x) {
      const COLORREF c = PatternAt(x, y);
      desktop->image().setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  fh::SetDisplayPicture(desktop);

  StickyNotes notes;
  AreaCapture capture;
  StartScreenCapture(main, notes, capture);
  ASSERT_NE(fh::OpenedCaptureWindow(), HWND(0));
  ASSERT_TRUE(WaitFor([&] {
    QWidget* shield = QApplication::activeWindow();
    return shield && shield->windowHandle() && shield->windowHandle()->isExposed();
  }));
  Pointer pointer;
  pointer.moveTo(300, 200);
  pointer.press();
  ASSERT_TRUE(WaitFor([&] { return capture.stage() == AreaCapture::Stage::kDragging; }));
  for (int step = 1; step <= 4; ++step) pointer.moveTo(300 - 50 * step, 200 - 35 * step);
  AnswerNextMessageBox(fh::vbNo);
  pointer.release();
  ASSERT_TRUE(WaitFor([&] { return capture.stage() == AreaCapture::Stage::kIdle && main.visible(); }));
  const fh::Picture saved = fh::LoadPicture(file);
  std::filesystem::remove(file);
  ASSERT_EQ(saved.width(), 300);  // (300 - 100) × 1.5
  ASSERT_EQ(saved.height(), 210);
  int wrong = 0;
  for (int y = 0; y < saved.height(); ++y)
    for (int x = 0; x < saved.width(); ++x)
      wrong += saved.pixel(x, y) != static_cast<std::int32_t>(PatternAt(150 + x, 90 + y));
  EXPECT_EQ(wrong, 0);
  fh::SetDialogProvider(nullptr);
  fh::SetCaptureWindowMaker({});
  fh::SetDisplayGrabber(nullptr);
}

}  // namespace
}  // namespace notebook

// The tests run on an X server of their own (480 × 360), with the xcb platform.
int main(int argc, char** argv) { return fh::testing::RunTestsOnXvfb(argc, argv, {}, "480x360x24"); }
