// The window a screen capture draws its rubber band on: a host top window at
// the screen's origin over the frozen display picture (fh::displayPicture),
// which receives the mouse in screen pixels (WM_LBUTTONDOWN, WM_MOUSEMOVE,
// WM_LBUTTONUP, WM_RBUTTONDOWN) and Esc (WM_KEYDOWN, VK_ESCAPE) through its
// message handler (fh::setMessageHandler); SetCapture on it takes the mouse.
// Headless runs get a window of the picture's size without a screen; the Qt
// binding shows it full screen (fh::control_host_qt::useCaptureWindows).
#pragma once

#include <functional>

#include "formshost/ctlhost.h"

namespace fh {

// Freezes the screen when no display picture is held, then opens the window;
// 0 when there is no picture of the screen.
HWND OpenCaptureWindow();
// Closes it and lets the frozen picture go, so the next capture sees the
// screen as it is then.
void CloseCaptureWindow(HWND hwnd);
// The capture window open now, 0 when none (scripted runs drive it).
HWND OpenedCaptureWindow();

// How the front end makes and closes the window (empty members: the headless way).
struct CaptureWindowMaker {
  std::function<HWND()> open;
  std::function<void(HWND)> close;
};
void SetCaptureWindowMaker(CaptureWindowMaker maker);

}  // namespace fh
