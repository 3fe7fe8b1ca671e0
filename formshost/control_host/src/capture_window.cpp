#include "formshost/capture_window.h"

#include <utility>

#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"

namespace fh {

namespace {

CaptureWindowMaker& Maker() {
  static CaptureWindowMaker maker;
  return maker;
}

HWND OpenHeadless() {
  if (!displayPicture()) DeleteDC(CreateDC("DISPLAY", nullptr, nullptr, nullptr));
  const auto picture = displayPicture();
  if (!picture || picture->pixelWidth() < 1 || picture->pixelHeight() < 1) return 0;
  return createTopWindow(picture->pixelWidth(), picture->pixelHeight(), 0, 0);
}

void CloseHeadless(HWND hwnd) {
  if (isWindow(hwnd)) {
    if (GetCapture() == hwnd) ReleaseCapture();
    destroyWindow(hwnd);
  }
}

HWND& Opened() {
  static HWND opened = 0;
  return opened;
}

}  // namespace

HWND openCaptureWindow() { return Opened() = Maker().open ? Maker().open() : OpenHeadless(); }

HWND openedCaptureWindow() { return isWindow(Opened()) ? Opened() : 0; }

void closeCaptureWindow(HWND hwnd) {
  if (hwnd == Opened()) Opened() = 0;
  if (Maker().close) {
    Maker().close(hwnd);
  } else {
    CloseHeadless(hwnd);
  }
  setDisplayPicture(nullptr);
}

void setCaptureWindowMaker(CaptureWindowMaker maker) { Maker() = std::move(maker); }

}  // namespace fh
