// Tests on a real X server: an Xvfb of the test's own on a display it chose.
#pragma once

#include <functional>

namespace fh::testing {

// Initialises GoogleTest, starts Xvfb with a screen of `screen` (W x H x
// depth) on a free display, points DISPLAY and Qt's platform at it (an X
// session of its own, also inside a Wayland desktop), returns what `run`
// returns (by default every test) and stops the server. 1 when Xvfb cannot start.
int RunTestsOnXvfb(int argc, char** argv, const std::function<int()>& run = {}, const char* screen = "320x240x24");

}  // namespace fh::testing
