/*
 * Creates the folder with mkdtemp, which fills in the X's of the pattern in place.
 */
#include "test_support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fh::testing {

TempFolder::TempFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder: " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // A destructor must not throw, so a failed removal ends in this code.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace fh::testing
