/*
 * Opens and closes a top window the size of the frozen display picture, or leaves both steps to an
 * installed maker. The handle last opened is kept in a static, which closing that window clears.
 * Closing also drops the picture, so the next display DC has to grab a new one.
 */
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
  // Making a display DC is what takes the picture. The DC itself is not needed, and the picture
  // stays held after it is deleted.
  if (!DisplayPicture()) DeleteDC(CreateDC("DISPLAY", nullptr, nullptr, nullptr));
  const auto picture = DisplayPicture();
  if (!picture || picture->pixelWidth() < 1 || picture->pixelHeight() < 1) return 0;
  return CreateTopWindow(picture->pixelWidth(), picture->pixelHeight(), 0, 0);
}

void CloseHeadless(HWND hwnd) {
  if (IsWindow(hwnd)) {
    if (GetCapture() == hwnd) ReleaseCapture();
    DestroyWindow(hwnd);
  }
}

HWND& Opened() {
  static HWND opened = 0;
  return opened;
}

}  // namespace

HWND OpenCaptureWindow() { return Opened() = Maker().open ? Maker().open() : OpenHeadless(); }

// A window destroyed by other means leaves its handle behind, hence the check.
HWND OpenedCaptureWindow() { return IsWindow(Opened()) ? Opened() : 0; }

void CloseCaptureWindow(HWND hwnd) {
  if (hwnd == Opened()) Opened() = 0;
  if (Maker().close) {
    Maker().close(hwnd);
  } else {
    CloseHeadless(hwnd);
  }
  SetDisplayPicture(nullptr);
}

void SetCaptureWindowMaker(CaptureWindowMaker maker) { Maker() = std::move(maker); }

}  // namespace fh
