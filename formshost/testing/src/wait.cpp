/*
 * Polls a condition against a steady-clock deadline, testing it before the clock so that one
 * already true succeeds even with a zero limit.
 */
#include "test_support/wait.h"

#include <thread>

namespace fh::testing {

bool WaitUntil(const std::function<bool()>& done, const std::function<void()>& between,
               std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    if (between) between();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace fh::testing
