/*
 * Turns a DOS-style path, with either slash and any letter case, into a path on a case-sensitive
 * file system. The name is walked part by part, and each part is replaced by the matching entry of
 * the folder reached so far. Parts that match nothing are kept as written, so a file yet to be
 * created can be named.
 */
#include "formshost/dosname.h"

#include <system_error>

namespace fh {

namespace fs = std::filesystem;

// Folds only ASCII letters; other bytes, such as those of UTF-8 characters, must be equal.
bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

namespace {

// The entry of `folder` named `part` without regard to case; `part` itself when
// none (or the exact name) exists.
fs::path FindPart(const fs::path& folder, const std::string& part) {
  std::error_code ec;
  const fs::path exact = folder / part;
  // The link itself is tested, not its target, so a dangling link counts as existing.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (SameDosName(name, part)) return folder / name;
  }
  return exact;
}

}  // namespace

fs::path ResolveDosName(const fs::path& folder, std::string_view name) {
  fs::path current = folder;
  std::size_t start = 0;
  // A leading separator discards `folder` and starts at the root.
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
    current = "/";
    start = 1;
  }
  while (start <= name.size()) {
    std::size_t stop = name.find_first_of("/\\", start);
    if (stop == std::string_view::npos) stop = name.size();
    const std::string part(name.substr(start, stop - start));
    if (part.empty() || part == ".") {
      // empty parts ("a\\\\b", a trailing "\\") and "." change nothing
    } else if (part == "..") {
      current = current.empty() ? fs::path("..") : current / "..";
    } else {
      current = FindPart(current, part);
    }
    start = stop + 1;
  }
  return current;
}

}  // namespace fh
