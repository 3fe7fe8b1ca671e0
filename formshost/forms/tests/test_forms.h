// Test helpers: a headless front end writing into a string for each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "formshost/forms.h"
#include "formshost/forms/headless.h"

namespace fh::testing {

// The number of the run-time error `f` raises, 0 for none.
inline int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrontEnd(&fe);
    App.setTitle("Demo");
  }
  void TearDown() override {
    fe.setQuiet(true);
    End();
    SetFrontEnd(nullptr);
  }
  std::ostringstream out;
  HeadlessFrontEnd fe{out};
};

}  // namespace fh::testing
