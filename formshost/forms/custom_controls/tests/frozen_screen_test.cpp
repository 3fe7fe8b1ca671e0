// The frozen screen headless: the host's display picture stands for the
// screen, messages sent to the capture window stand for the user.
#include "formshost/forms/frozen_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formshost/capture_window.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"

namespace fh {
namespace {

// Gives each test a freshly reset host and a known 64 by 48 display picture, so no real screen is
// needed.
class FrozenScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    SetDisplayPicture(std::make_shared<PixelBuffer>(64, 48));
  }
  // The picture and the grabber belong to the host, not to the fixture, so they are cleared here
  // or the next test would start with them.
  void TearDown() override {
    SetDisplayPicture(nullptr);
    SetDisplayGrabber(nullptr);
    ResetHost();
  }
  // Opens the screen with handlers that note what they were told.
  void openNoting() {
    // A failed ASSERT leaves openNoting but not the test that called it.
    ASSERT_TRUE(screen.open({
        .press = [this](ScreenPoint p) { told.push_back("press " + text(p)); },
        .move = [this](ScreenPoint p) { told.push_back("move " + text(p)); },
        .release = [this](ScreenPoint p) { told.push_back("release " + text(p)); },
        .cancel = [this] { told.push_back("cancel"); },
    }));
  }
  static std::string text(ScreenPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

  FrozenScreen screen;
  std::vector<std::string> told;
};

// Sends raw messages and compares what the callbacks noted. The capture window starts at the
// screen's origin, so client and screen pixels agree, and the words 0xFFFF and 0xFFFE must arrive
// as -1 and -2, not as 65535 and 65534.
TEST_F(FrozenScreenTest, TheWindowsMessagesArriveAsInputInScreenPixels) {
  openNoting();
  const HWND window = OpenedCaptureWindow();
  ASSERT_NE(window, HWND(0));
  EXPECT_EQ(GetCapture(), window) << "the screen takes the mouse";
  struct Case {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    const char* told;  // "" for nothing
  } cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(12, 7), "press 12,7"},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(0xFFFF, 0xFFFE), "move -1,-2"},  // dragged past the left and top
      {WM_LBUTTONUP, 0, MAKELONG(63, 47), "release 63,47"},
      {WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(5, 5), "cancel"},
      {WM_KEYDOWN, VK_ESCAPE, 0, "cancel"},
      {WM_KEYDOWN, 0x0D, 0, ""},  // Enter
      {WM_RBUTTONUP, 0, MAKELONG(5, 5), ""},
  };
  for (const Case& c : cases) {
    told.clear();
    // The window answers 0 to every message, including those that no callback hears of.
    EXPECT_EQ(SendMessage(window, c.msg, c.wp, c.lp), 0);
    EXPECT_EQ(told, *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{}) << c.told;
  }
}

TEST_F(FrozenScreenTest, ClosingFromInsideAHandlerLetsMouseWindowAndPictureGo) {
  FrozenScreen::Input input;
  // The callback closes the screen while the window's handler is still running, which close must
  // survive. The other callbacks stay empty.
  input.cancel = [this] { screen.close(); };
  ASSERT_TRUE(screen.open(input));
  const HWND window = OpenedCaptureWindow();
  SendMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(screen.isOpen());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(GetCapture(), HWND(0));
  // Closing also drops the display picture that the fixture had set.
  EXPECT_FALSE(DisplayPicture()) << "the next capture sees the screen as it is then";
  screen.close();  // closing again does nothing
}

TEST_F(FrozenScreenTest, AScreenThatCannotBeReadOpensNothingAndSaysWhy) {
  SetDisplayPicture(nullptr);
  // With no picture set, opening turns to the grabber. This one records a reason and returns
  // nothing, so open must fail and failure() must give that reason.
  SetDisplayGrabber([] {
    SetDisplayFailure("画面が届きませんでした。");
    return std::shared_ptr<DcBackend>();
  });
  EXPECT_FALSE(screen.open({}));
  EXPECT_FALSE(screen.isOpen());
  EXPECT_EQ(OpenedCaptureWindow(), HWND(0));
  EXPECT_EQ(FrozenScreen::failure(), "画面が届きませんでした。");
}

TEST_F(FrozenScreenTest, ARectangleWithoutWidthOrHeightCopiesNothing) {
  openNoting();
  // The first pair has no width, the second no height; either is enough for an empty result.
  for (const auto& [a, b] : {std::pair{ScreenPoint{5, 5}, ScreenPoint{5, 30}}, {ScreenPoint{5, 5}, ScreenPoint{40, 5}}})
    EXPECT_FALSE(screen.copy(a, b)) << text(a) << " " << text(b);
  // The corners are given bottom right first: 40 - 10 = 30 wide and 30 - 5 = 25 high.
  const auto part = screen.copy({40, 30}, {10, 5});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width(), 30);
  EXPECT_EQ(part->height(), 25);
}

}  // namespace
}  // namespace fh
