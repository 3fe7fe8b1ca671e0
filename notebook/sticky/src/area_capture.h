// Choosing a rectangle of the screen with a rubber band and copying it. The
// screen is frozen once when the capture starts and shown in a full-screen
// window of our own (fh::FrozenScreen); the band is drawn in inversion over
// that picture and erased before the copy, so it is never part of the
// picture. Esc or the right button cancels at any point.
#pragma once

#include <functional>
#include <optional>

#include "formshost/forms/frozen_screen.h"
#include "formshost/pictures/picture.h"

namespace notebook {

class AreaCapture {
 public:
  // The captured picture; nothing when cancelled or when the rectangle has no area.
  using Finished = std::function<void(const std::optional<fh::Picture>&)>;

  enum class Stage {
    kIdle,      // no capture open
    kArmed,     // the capture window is open, waiting for the left button
    kDragging,  // the left button is down and the band follows the mouse
  };

  AreaCapture() = default;
  AreaCapture(const AreaCapture&) = delete;
  AreaCapture& operator=(const AreaCapture&) = delete;

  // Opens the capture window, takes the mouse and arms the capture. False
  // (and `finished` is not called) when the screen cannot be read, after a
  // message saying why.
  bool Start(Finished finished);
  // Ends a capture in progress as Esc does.
  void Cancel();

  Stage stage() const { return stage_; }

 private:
  void Press(fh::ScreenPoint at);
  void Drag(fh::ScreenPoint at);
  void Release(fh::ScreenPoint at);
  void End(const std::optional<fh::Picture>& picture);

  fh::FrozenScreen screen_;
  Stage stage_ = Stage::kIdle;
  fh::ScreenPoint start_;  // where the left button went down
  fh::ScreenPoint band_;   // the band's far corner as drawn last
  Finished finished_;
};

}  // namespace notebook
