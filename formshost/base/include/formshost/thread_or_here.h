// Work handed to a thread of its own where one can be had: when the system
// gives none, the work runs on the calling thread before this returns, and
// the thread returned is empty (not joinable).
#pragma once

#include <system_error>
#include <thread>

namespace fh {

template <typename Work>
std::thread ThreadOrHere(Work work) {
  try {
    return std::thread(work);
  } catch (const std::system_error&) {
    work();
    return {};
  }
}

}  // namespace fh
