// The screen capture on a real X server: the test starts Xvfb, shows a window
// of known pixels under the main window and captures it through the capture
// command, with the Qt front end and the full-screen capture window.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "capture_command.h"
#include "formshost/capture_window.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"
#include "formshost/qt/capture_windows.h"
#include "formshost/qtforms/test_driver.h"

extern char** environ;

namespace fenko {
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

// Serves as both the window to hide and the host the command asks. It spans x 20 to 140 and y 20
// to 80, so the known window lies wholly beneath it, and its green would turn up in the picture if
// it were still showing.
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
  // With no program named, the command uses the area capture.
  std::string CaptureProgram() const override { return ""; }
  std::filesystem::path StartDirectory() const override { return {}; }
  fh::TextBox Text1{this, "Text1"};
  fh::TextBox Text2{this, "Text2"};
  fh::CommonDialog CMDialog1{this, "CMDialog1"};
};

// Cancels each dialog at once, so the capture can finish with nobody at the screen.
struct CancelSave : fh::DialogProvider {
  std::optional<fh::FileDialogAnswer> fileDialog(const fh::FileDialogRequest&) override { return std::nullopt; }
  std::optional<fh::FontDialogAnswer> fontDialog(const fh::FontDialogRequest&) override { return std::nullopt; }
  std::optional<fh::Color> colorDialog(fh::Color) override { return std::nullopt; }
  std::optional<int> printDialog(const fh::PrintDialogRequest&) override { return std::nullopt; }
};

// Alternates event handling with 10 ms sleeps, which gives the X server time to act between
// rounds.
void Settle(int ms) {
  for (int i = 0; i < ms / 10; ++i) {
    fh::DoEvents();
    usleep(10000);
  }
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
  // Both windows have to be drawn before the screen is captured.
  Settle(300);

  StickyNotes notes;
  AreaCapture capture;
  StartScreenCapture(main, notes, capture);
  ASSERT_NE(capture.window(), HWND(0));
  EXPECT_FALSE(main.visible());
  const HWND window = capture.window();
  // The drag runs from the lower right to the upper left: x from 95 to 45 gives 50 columns, y from
  // 45 to 35 gives 10 rows.
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(95, 45));
  for (int x = 90; x > 40; x -= 10) SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(x, 33));
  SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(45, 35));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELONG(45, 35));
  Settle(100);

  EXPECT_TRUE(main.visible());
  const fh::Picture& picture = Sticky(1).Picture1.picture();
  ASSERT_EQ(picture.width(), 50);
  ASSERT_EQ(picture.height(), 10);
  // Column 0 is screen x 45. The colours meet at screen x 70, so red ends at column 24 and blue
  // begins at 25.
  for (int y : {0, 9}) {
    for (int x : {0, 24}) EXPECT_EQ(picture.pixel(x, y), static_cast<std::int32_t>(kRed)) << x << "," << y;
    for (int x : {25, 49}) EXPECT_EQ(picture.pixel(x, y), static_cast<std::int32_t>(kBlue)) << x << "," << y;
  }
  EXPECT_EQ(Sticky(1).caption(), "Cap-1");
  // The provider is a local object, so it is withdrawn before it goes out of scope.
  fh::SetDialogProvider(nullptr);
  fh::setCaptureWindowMaker({});
  fh::setDisplayGrabber(nullptr);
}

}  // namespace
}  // namespace fenko

// Starts Xvfb on a free display with a 320 × 240 screen, runs the tests on it
// with the xcb platform, and stops it.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Starting at a number from 300 to 499 taken from the process id keeps parallel runs mostly
  // apart.
  int number = 300 + static_cast<int>(getpid() % 200);
  std::string socket;
  for (;; ++number) {
    socket = "/tmp/.X11-unix/X" + std::to_string(number);
    struct stat st {};
    // A display counts as free only when it has neither a socket nor a lock file.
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
  // Waits up to 200 × 25 ms, five seconds, for the server's socket to appear.
  for (int i = 0; i < 200 && stat(socket.c_str(), &st) != 0; ++i) usleep(25000);
  // Qt reads these when its application object is made, so they are set before the tests run.
  setenv("DISPLAY", display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const int rc = RUN_ALL_TESTS();
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  return rc;
}
