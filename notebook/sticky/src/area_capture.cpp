#include "area_capture.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "formshost/capture_window.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"
#include "formshost/forms/application.h"
#include "formshost/pictures/pixels.h"
#include "formshost/runtime_error.h"

namespace notebook {

namespace {

POINT PointOf(LPARAM lp) { return POINT{static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp))}; }

// The screen could not be read: what happened and, where known, what to do.
void TellUnavailable() {
  std::string text = "スクリーンキャプチャを利用できません。";
  if (!fh::DisplayFailure().empty()) text += "\r\n\r\n" + fh::DisplayFailure();
  fh::MsgBox(text, fh::vbOKOnly + fh::vbExclamation);
}

}  // namespace

AreaCapture::~AreaCapture() {
  if (fh::IsWindow(window_)) {
    fh::SetMessageHandler(window_, nullptr);
    fh::CloseCaptureWindow(window_);
  }
}

bool AreaCapture::Start(Finished finished) {
  if (state_ != -2) Cancel();
  window_ = fh::OpenCaptureWindow();
  if (!window_) {
    TellUnavailable();
    return false;
  }
  finished_ = std::move(finished);
  fh::SetMessageHandler(window_, [this](HWND, UINT msg, WPARAM wp, LPARAM lp) { return OnMessage(msg, wp, lp); });
  SetCapture(window_);
  state_ = 0;
  return true;
}

LRESULT AreaCapture::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      Press(PointOf(lp));
      break;
    case WM_MOUSEMOVE:
      Drag(PointOf(lp));
      break;
    case WM_LBUTTONUP:
      Release(PointOf(lp));
      break;
    case WM_RBUTTONDOWN:
      Cancel();
      break;
    case WM_KEYDOWN:
      if (wp == VK_ESCAPE) Cancel();
      break;
    default:
      break;
  }
  return 0;
}

void AreaCapture::Press(POINT at) {
  if (state_ != 0) return;
  ClientToScreen(window_, &at);
  start_ = previous_ = at;
  state_ = -1;
}

// The band's four sides from the start point to `corner`, in the DC's mix mode.
void AreaCapture::Band(HDC dc, POINT corner) const {
  MoveTo(dc, start_.x, start_.y);
  LineTo(dc, corner.x, start_.y);
  LineTo(dc, corner.x, corner.y);
  LineTo(dc, start_.x, corner.y);
  LineTo(dc, start_.x, start_.y);
}

void AreaCapture::Drag(POINT at) {
  if (state_ != -1) return;
  ClientToScreen(window_, &at);
  current_ = at;
  const HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  if (!dc) return;
  SetROP2(dc, R2_NOT);
  Band(dc, previous_);  // erases the band drawn last
  Band(dc, current_);
  previous_ = current_;
  DeleteDC(dc);
}

void AreaCapture::Release(POINT at) {
  if (state_ != -1) return;
  ReleaseCapture();
  state_ = -2;
  ClientToScreen(window_, &at);
  const POINT end = at;
  std::optional<fh::Picture> picture;
  const HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  if (dc) {
    SetROP2(dc, R2_NOT);
    Band(dc, previous_);
    const int width = std::abs(end.x - start_.x), height = std::abs(end.y - start_.y);
    const int left = std::min(end.x, start_.x), top = std::min(end.y, start_.y);
    if (width > 0 && height > 0) picture = Copy(dc, left, top, width, height);
    DeleteDC(dc);
  }
  End(picture);
}

std::optional<fh::Picture> AreaCapture::Copy(HDC display, int left, int top, int width, int height) const {
  const HDC memory = CreateCompatibleDC(display);
  const HBITMAP bitmap = CreateCompatibleBitmap(display, width, height);
  std::optional<fh::Picture> picture;
  if (memory && bitmap) {
    const HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, display, left, top, SRCCOPY);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    fh::BitmapSurface(bitmap)->readPixels(0, 0, width, height, pixels.data());
    try {
      picture = fh::PictureFromPixels(width, height, pixels);
    } catch (const fh::RuntimeError&) {
      // Larger than a picture may be: nothing is captured.
    }
    SelectObject(memory, before);
  }
  if (memory) DeleteDC(memory);
  if (bitmap) DeleteObject(bitmap);
  return picture;
}

void AreaCapture::Cancel() {
  if (state_ == -2) return;
  if (state_ == -1) {
    const HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (dc) {
      SetROP2(dc, R2_NOT);
      Band(dc, previous_);
      DeleteDC(dc);
    }
  }
  ReleaseCapture();
  state_ = -2;
  End(std::nullopt);
}

void AreaCapture::End(const std::optional<fh::Picture>& picture) {
  const HWND window = std::exchange(window_, 0);
  fh::SetMessageHandler(window, nullptr);
  fh::CloseCaptureWindow(window);
  Finished finished = std::exchange(finished_, nullptr);
  if (finished) finished(picture);
}

}  // namespace notebook
