// Where a program finds what ships with it. The build tree has the layout of
// an installed tree: programs in bin/, our shared libraries in a private folder
// of lib/ (lib/x86_64-linux-gnu/fenko/ on this machine), data (help notebook, recording template, help file, pictures)
// in share/fenko/.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fh {

// The folder of the running program (the current folder when that cannot be told).
std::filesystem::path ProgramDirectory();
std::filesystem::path ShippedDataDirectory();     // <program folder>/../share/fenko
std::filesystem::path PrivateLibraryDirectory();  // <program folder>/../lib/<architecture>/fenko
// A picture shipped with the programs, in the data's "pictures" folder.
std::filesystem::path ShippedPicturePath(std::string_view name);
// The entry point `entry` of our shared library `library`, loaded from the
// private folder on the first call (parts the programs need only sometimes);
// null with `problem` set (the loader's reason, which names the file) when it
// cannot be loaded.
void* PrivateLibraryEntry(const char* library, const char* entry, std::string& problem);

}  // namespace fh
