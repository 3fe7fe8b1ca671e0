// The run-time error a call raises, for tests that expect one.
#pragma once

#include <functional>

#include "formshost/runtime_error.h"

namespace fh::testing {

// The number of the run-time error `f` raises, 0 when it raises none.
inline int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

}  // namespace fh::testing
