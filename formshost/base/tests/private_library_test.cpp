#include <gtest/gtest.h>

#include <string>

#include "formshost/program_files.h"

namespace {

// The base library itself sits in the private folder: one entry it has, one it
// has not, and a library that is not there.
TEST(PrivateLibraryTest, GivesTheEntryOrSaysWhyNot) {
  std::string problem;
  EXPECT_NE(fh::PrivateLibraryEntry("libformshost_base.so", "_ZN2fh23PrivateLibraryDirectoryB5cxx11Ev", problem),
            nullptr);
  EXPECT_EQ(problem, "");

  EXPECT_EQ(fh::PrivateLibraryEntry("libformshost_base.so", "NoSuchEntry", problem), nullptr);
  EXPECT_NE(problem.find("NoSuchEntry"), std::string::npos) << problem;

  problem.clear();
  EXPECT_EQ(fh::PrivateLibraryEntry("libfenko_not_installed.so", "Entry", problem), nullptr);
  EXPECT_NE(problem.find((fh::PrivateLibraryDirectory() / "libfenko_not_installed.so").string()), std::string::npos)
      << problem;
}

}  // namespace
