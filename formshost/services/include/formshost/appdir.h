// The application directory: Fenko.ini, TALO.DAT and attachments live here.
#pragma once

#include <filesystem>

namespace fh {

// $FENKO_HOME when set and not empty, else $XDG_DATA_HOME/fenko, else
// ~/.local/share/fenko; created (with its parents) when missing.
std::filesystem::path ApplicationDirectory();

}  // namespace fh
