// Tests on a real X server: an Xvfb of the test's own on a display it chose.
#pragma once

#include <functional>

namespace fh::testing {

// Initialises GoogleTest, starts Xvfb with a 320 x 240 screen on a free
// display, points DISPLAY and Qt's platform at it, returns what `run` returns
// (by default every test) and stops the server. 1 when Xvfb cannot start.
int RunTestsOnXvfb(int argc, char** argv, const std::function<int()>& run = {});

}  // namespace fh::testing
