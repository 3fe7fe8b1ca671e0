// Waiting in tests for what a test can see (a socket, a tick, a pixel), never
// for a fixed time a loaded machine may need more of.
#pragma once

#include <chrono>
#include <functional>

namespace fh::testing {

// Long enough for any machine; a wait that holds ends at once.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

// Checks `done` until it holds, running `between` (the events to process, or
// nothing) and resting briefly between checks. False when `limit` passed first.
bool WaitUntil(const std::function<bool()>& done, const std::function<void()>& between = {},
               std::chrono::milliseconds limit = kPatience);

}  // namespace fh::testing
