// The application directory: Fenko.ini, TALO.DAT and attachments live here.
#pragma once

#include <filesystem>
#include <string_view>

namespace fh {

// $FENKO_HOME when set and not empty, else $XDG_DATA_HOME/fenko, else
// ~/.local/share/fenko; created (with its parents) when missing.
std::filesystem::path ApplicationDirectory();

// A picture shipped with the program: the "pictures" folder beside the
// running program (the current folder when that cannot be told).
std::filesystem::path ShippedPicturePath(std::string_view name);

}  // namespace fh
