// The tab control library, where it was built beside the tests.
#pragma once

#include <filesystem>

#include "formshost/ctlhost_host.h"

namespace fh::qt::testing {

// A fresh host with the library loaded: its one control class, or nullptr when
// the library was not built beside the tests.
inline const MODEL* FreshHostWithPelix() {
  const auto lib = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libpelix.so";
  if (!std::filesystem::exists(lib)) return nullptr;
  fh::resetHost();
  return fh::firstModel(fh::loadControlLibrary(lib.string()));
}

}  // namespace fh::qt::testing
