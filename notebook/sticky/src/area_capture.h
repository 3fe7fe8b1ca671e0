// Choosing a rectangle of the screen with a rubber band and copying it. The
// screen is frozen once when the capture starts and shown in a full-screen
// window of our own (fh::openCaptureWindow); the band is drawn in inversion
// over that picture through a display DC and erased before the copy, so it is
// never part of the picture. Esc or the right button cancels at any point.
#pragma once

#include <functional>
#include <optional>

#include "formshost/ctlhost.h"
#include "formshost/pictures/picture.h"

namespace notebook {

class AreaCapture {
 public:
  // The captured picture; nothing when cancelled or when the rectangle has no area.
  using Finished = std::function<void(const std::optional<fh::Picture>&)>;

  AreaCapture() = default;
  ~AreaCapture();
  AreaCapture(const AreaCapture&) = delete;
  AreaCapture& operator=(const AreaCapture&) = delete;

  // Opens the capture window, takes the mouse and arms the capture. False
  // (and `finished` is not called) when the screen cannot be read, after a
  // message saying why.
  bool Start(Finished finished);
  // Ends a capture in progress as Esc does.
  void Cancel();

  // 0 armed (waiting for the press), -1 dragging the band, -2 idle.
  int state() const { return state_; }
  HWND window() const { return window_; }

 private:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  void Press(POINT at);
  void Drag(POINT at);
  void Release(POINT at);
  void Band(HDC dc, POINT corner) const;
  std::optional<fh::Picture> Copy(HDC display, int left, int top, int width, int height) const;
  void End(const std::optional<fh::Picture>& picture);

  HWND window_ = 0;
  int state_ = -2;
  POINT start_{}, previous_{}, current_{};
  Finished finished_;
};

}  // namespace notebook
