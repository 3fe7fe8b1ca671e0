// The screen capture on a real X server: the test starts Xvfb, shows a window
// of known pixels under the main window and captures it through the capture
// command, with the Qt front end and the full-screen capture window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <functional>
#include <string>

#include "capture_command.h"
#include "formshost/capture_window.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"
#include "formshost/qt/capture_windows.h"
#include "formshost/qtforms/test_driver.h"
#include "test_support/wait.h"
#include "test_support/xvfb.h"

namespace fenko {
namespace {

constexpr fh::Color kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// Left half red, right half blue, at (40, 30), 60 × 20 pixels.
struct KnownForm : fh::Form {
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

struct Main : fh::Form, StickyHost {
  Main() : fh::Form("Form1") {
    setBorderStyle(0);
    move(20 * 15, 20 * 15, 120 * 15, 60 * 15);  // covers the known window
    setBackColor(kGreen);
  }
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

struct CancelSave : fh::DialogProvider {
  std::optional<fh::FileDialogAnswer> fileDialog(const fh::FileDialogRequest&) override { return std::nullopt; }
  std::optional<fh::FontDialogAnswer> fontDialog(const fh::FontDialogRequest&) override { return std::nullopt; }
  std::optional<fh::Color> colorDialog(fh::Color) override { return std::nullopt; }
  std::optional<int> printDialog(const fh::PrintDialogRequest&) override { return std::nullopt; }
};

// The colour the X server shows at (x, y), as 0x00BBGGRR.
fh::Color ScreenPixel(int x, int y) {
  const QRgb rgb = QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
  return static_cast<fh::Color>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

bool WaitUntil(const std::function<bool()>& done) {
  return fh::testing::WaitUntil(done, [] { fh::DoEvents(); });
}

TEST(CaptureX11, CapturesTheWindowUnderTheHiddenMainWindow) {
  fh::resetHost();
  fh::qtforms::OffscreenSession session;
  CancelSave dialogs;
  fh::SetDialogProvider(&dialogs);
  fh::qt::useCaptureWindows();
  KnownForm known;
  known.show();
  Main main;
  main.show();
  ASSERT_TRUE(WaitUntil([] { return ScreenPixel(130, 70) == kGreen; })) << "the main window is on the screen";

  StickyNotes notes;
  AreaCapture capture;
  StartScreenCapture(main, notes, capture);
  ASSERT_NE(capture.window(), HWND(0));
  EXPECT_FALSE(main.visible());
  const HWND window = capture.window();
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
  fh::setCaptureWindowMaker({});
  fh::setDisplayGrabber(nullptr);
}

}  // namespace
}  // namespace fenko

// The tests run on an X server of their own, with the xcb platform.
int main(int argc, char** argv) { return fh::testing::RunTestsOnXvfb(argc, argv); }
