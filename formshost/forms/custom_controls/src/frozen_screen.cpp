/*
 * Shows a still picture of the screen in a capture window, reports the user's mouse and Escape key
 * to callbacks, and copies a rectangle out of the picture. open creates the window, routes its
 * messages through Tell and captures the mouse; close undoes this and may be called from within a
 * callback. Between the two, invertFrame and copy each work on a display DC of their own, made for
 * the one call. Corners are in screen pixels throughout, as the callbacks deliver them.
 */
#include "formshost/forms/frozen_screen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "formshost/capture_window.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"
#include "formshost/pictures/pixels.h"
#include "formshost/runtime_error.h"

namespace fh {

namespace {

// The mouse position of a message, in the window's client pixels (signed).
POINT PointOf(LPARAM lp) { return POINT{static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp))}; }

ScreenPoint OnScreen(HWND window, LPARAM lp) {
  POINT at = PointOf(lp);
  ::ClientToScreen(window, &at);
  return ScreenPoint{at.x, at.y};
}

// A DC on the frozen picture, deleted when it goes.
class DisplayDc {
 public:
  // CreateDC may fail and leave a null handle, so users of get() test it before drawing.
  DisplayDc() : dc_(CreateDC("DISPLAY", nullptr, nullptr, nullptr)) {}
  ~DisplayDc() {
    if (dc_) DeleteDC(dc_);
  }
  DisplayDc(const DisplayDc&) = delete;
  DisplayDc& operator=(const DisplayDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Callbacks left empty are skipped. The right button and Escape both mean cancel.
void Tell(const FrozenScreen::Input& input, HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (input.press) input.press(OnScreen(window, lp));
      break;
    case WM_MOUSEMOVE:
      if (input.move) input.move(OnScreen(window, lp));
      break;
    case WM_LBUTTONUP:
      if (input.release) input.release(OnScreen(window, lp));
      break;
    case WM_RBUTTONDOWN:
      if (input.cancel) input.cancel();
      break;
    case WM_KEYDOWN:
      if (wp == VK_ESCAPE && input.cancel) input.cancel();
      break;
    default:
      break;
  }
}

}  // namespace

FrozenScreen::~FrozenScreen() {
  if (isOpen()) close();
}

bool FrozenScreen::open(Input input) {
  // A screen still open is closed first, so one object never holds two windows.
  close();
  const HWND window = OpenCaptureWindow();
  if (!window) return false;
  window_ = window;
  // The window answers every message itself, as nothing else draws on it.
  SetMessageHandler(window, [input = std::move(input)](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    Tell(input, hwnd, msg, wp, lp);
    return 0;
  });
  // With the mouse captured, moves and the release still arrive when the pointer leaves the
  // window.
  SetCapture(window);
  return true;
}

void FrozenScreen::close() {
  // The handle is cleared before anything else, so a close called again during this one finds
  // nothing to do.
  const HWND window = std::exchange(window_, 0);
  if (!window) return;
  if (IsWindow(window)) {
    // The handler may be the one running now: the host called a copy of it.
    SetMessageHandler(window, nullptr);
    // The capture is released only while this window holds it; another window may have taken it
    // since.
    if (GetCapture() == window) ReleaseCapture();
  }
  CloseCaptureWindow(window);
}

bool FrozenScreen::isOpen() const { return IsWindow(window_); }

// Inverts the pixels under the frame, so a second call with the same corners takes it off again.
// LineTo leaves out its end point, so each corner of a proper rectangle is inverted once, by the
// line that starts there.
bool FrozenScreen::invertFrame(ScreenPoint a, ScreenPoint b) const {
  const DisplayDc display;
  const HDC dc = display.get();
  if (!dc) return false;
  SetROP2(dc, R2_NOT);
  MoveTo(dc, a.x, a.y);
  LineTo(dc, b.x, a.y);
  LineTo(dc, b.x, b.y);
  LineTo(dc, a.x, b.y);
  LineTo(dc, a.x, a.y);
  return true;
}

// The corners may come in any order, and the right and bottom edges are left out: (40,30) and
// (10,5) give 30 by 25 pixels from (10,5). A frame still drawn by invertFrame would be copied too,
// so take it off first.
std::optional<Picture> FrozenScreen::copy(ScreenPoint a, ScreenPoint b) const {
  const int width = std::abs(b.x - a.x), height = std::abs(b.y - a.y);
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  if (width <= 0 || height <= 0) return std::nullopt;
  const DisplayDc display;
  if (!display.get()) return std::nullopt;
  const HDC memory = CreateCompatibleDC(display.get());
  const HBITMAP bitmap = CreateCompatibleBitmap(display.get(), width, height);
  std::optional<Picture> picture;
  if (memory && bitmap) {
    const HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, display.get(), left, top, SRCCOPY);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BitmapSurface(bitmap)->readPixels(0, 0, width, height, pixels.data());
    try {
      picture = PictureFromPixels(width, height, pixels);
    } catch (const RuntimeError&) {
      // Larger than a picture may be: nothing is copied.
    }
    // A bitmap must be out of the DC before it is deleted, so the earlier one is selected back
    // first.
    SelectObject(memory, before);
  }
  if (memory) DeleteDC(memory);
  if (bitmap) DeleteObject(bitmap);
  return picture;
}

std::string FrozenScreen::failure() { return DisplayFailure(); }

}  // namespace fh
