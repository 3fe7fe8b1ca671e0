// Test helpers: a headless front end writing into a string for each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "formshost/forms.h"
#include "formshost/forms/headless.h"
#include "test_support/error_of.h"

namespace fh::testing {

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
