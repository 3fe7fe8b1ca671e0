// Helpers of the pictures tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support/error_of.h"
#include "test_support/temp_folder.h"

namespace fh::testing {

// A test in a fresh folder of its own, removed afterwards.
class InTempFolder : public ::testing::Test {
 protected:
  TempFolder folder_{"pictures_test"};
  const std::filesystem::path root_ = folder_.path();
};

}  // namespace fh::testing
