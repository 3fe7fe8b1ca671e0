// DOS file names on a case-sensitive file system.
#pragma once

#include <filesystem>
#include <string_view>

namespace fh {

// Resolves a DOS name ("Talo.$$$", "SUB\\FILE.TXT", "sub/file.txt") relative to
// `folder`: "\\" separates folders like "/", and each part is matched without regard
// to ASCII case against the entries of its folder (an exact match wins). Parts that
// do not exist are kept as written, so the result can name a file to create.
// An absolute name ("/..." ) is resolved from the root.
std::filesystem::path ResolveDosName(const std::filesystem::path& folder, std::string_view name);

// ASCII case-insensitive equality of two names.
bool SameDosName(std::string_view a, std::string_view b);

}  // namespace fh
