// The window a rectangle of the screen is chosen on: a full-screen window of
// our own over a picture of the screen frozen when it opens. It takes the
// mouse and tells its owner of the left button's press, moves and release in
// screen pixels, and of a cancel (the right button or Esc); the owner draws on
// the frozen picture in inversion and copies rectangles of it. The window and
// its messages are the control host's; the Qt binding shows it full screen,
// headless runs and tests give the picture.
//
//   fh::FrozenScreen screen;
//   screen.open({.press = …, .move = …, .release = …, .cancel = …});
//   screen.invertFrame(from, to);  // again to erase
//   std::optional<fh::Picture> part = screen.copy(from, to);
//   screen.close();
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "formshost/pictures/picture.h"

namespace fh {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class FrozenScreen {
 public:
  // What the window tells while it is open. Each may close the screen.
  struct Input {
    std::function<void(ScreenPoint)> press;    // the left button went down
    std::function<void(ScreenPoint)> move;     // the mouse moved
    std::function<void(ScreenPoint)> release;  // the left button came up
    std::function<void()> cancel;              // the right button went down, or Esc
  };

  FrozenScreen() = default;
  ~FrozenScreen();
  FrozenScreen(const FrozenScreen&) = delete;
  FrozenScreen& operator=(const FrozenScreen&) = delete;

  // Freezes the screen, opens the window over it and takes the mouse. False
  // when the screen cannot be read (failure() says why, when known).
  bool open(Input input);
  // Lets the mouse and the frozen picture go and closes the window, so the
  // next open sees the screen as it is then. Nothing when not open.
  void close();
  bool isOpen() const;

  // The outline of the rectangle with corners `a` and `b`, each pixel of it
  // inverted on the frozen picture: the same outline again erases it. False
  // (nothing drawn) when there is no frozen picture to draw on.
  bool invertFrame(ScreenPoint a, ScreenPoint b) const;
  // The frozen picture's pixels in the rectangle from `a` to `b` (either way
  // round, the far sides left out); nothing when it has no width or height or
  // is larger than a picture may be.
  std::optional<Picture> copy(ScreenPoint a, ScreenPoint b) const;

  // Why the last open found no picture of the screen, in words for the user;
  // "" when nobody said.
  static std::string failure();

 private:
  std::uint16_t window_ = 0;  // the control host's window, 0 when closed
};

}  // namespace fh
