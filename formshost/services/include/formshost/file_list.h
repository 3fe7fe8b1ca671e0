// The files of a folder that match a DOS pattern.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

// Whether `name` matches the DOS pattern `pattern` ("*" any run, "?" one
// character), without regard to ASCII case. As on DOS, a pattern ending in
// ".*" also matches names without a dot ("*.*" matches every name).
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// The names (not paths) of the regular files in `folder` matching `pattern`,
// sorted by name without regard to ASCII case (ties in byte order), so the
// order never depends on the file system. `pattern` may carry a folder of its
// own ("SUB\\*.FKN"), resolved as a DOS name inside `folder`. Hidden files
// (starting with ".") are listed only when the pattern starts with ".".
// A folder that does not exist gives an empty list.
std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view pattern);

}  // namespace fh
