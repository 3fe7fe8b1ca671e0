// The tab control library, where the build put it for the programs.
#pragma once

#include <filesystem>

#include "formshost/ctlhost_host.h"
#include "formshost/program_files.h"

namespace fh::control_host_qt::testing {

// A fresh host with the library loaded: its one control class, or nullptr when
// the library was not built.
inline const MODEL* FreshHostWithPelix() {
  const auto lib = fh::PrivateLibraryDirectory() / "libpelix.so";
  if (!std::filesystem::exists(lib)) return nullptr;
  fh::ResetHost();
  return fh::FirstModel(fh::LoadControlLibrary(lib.string()));
}

}  // namespace fh::control_host_qt::testing
