/*
 * Lists the regular files of a folder that match a DOS wildcard pattern, sorted without regard to
 * case. A folder part in the pattern is split off and resolved first, then each file name is
 * tested against the rest.
 */
#include "formshost/file_list.h"

#include <algorithm>
#include <system_error>

#include "formshost/dosname.h"

namespace fh {

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Glob match of "*" and "?" by bytes; "?" takes one whole UTF-8 character.
bool Glob(std::string_view p, std::string_view s) {
  std::size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
  auto charLen = [&](std::size_t at) {
    std::size_t n = 1;
    while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
    return n;
  };
  while (si < s.size()) {
    if (pi < p.size() && p[pi] == '*') {
      // Remembers the star and where its match starts, with the star taking nothing at first.
      starP = pi++;
      starS = si;
    } else if (pi < p.size() && p[pi] == '?') {
      ++pi;
      si += charLen(si);
    } else if (pi < p.size() && Lower(p[pi]) == Lower(s[si])) {
      ++pi;
      ++si;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last star takes one more byte and matching resumes after it: "*ab" on
      // "aab" fails at the second "a", then succeeds with the star holding the first.
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// Bytes compared unsigned, so UTF-8 names sort after ASCII ones.
bool ByteLess(char x, char y) { return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y)); }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), ByteLess);
  if (less) return true;
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), ByteLess);
  // Names equal but for case are ordered by their exact bytes, so the result does not depend on
  // the order the folder is read in.
  return !greater && a < b;
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  // "NAME.*" also matches "NAME", as on DOS.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

std::vector<std::string> ListFiles(const fs::path& folder, std::string_view pattern) {
  fs::path dir = folder;
  const std::size_t cut = pattern.find_last_of("/\\");
  if (cut != std::string_view::npos) {
    // The separator is kept in the folder part, so "\*.TXT" resolves "\" to the root and not an
    // empty name to `folder`.
    dir = ResolveDosName(folder, pattern.substr(0, cut + 1));
    pattern.remove_prefix(cut + 1);
  }
  std::vector<std::string> names;
  std::error_code ec;
  // An error ends the loop without a throw: a folder that cannot be opened gives an empty list.
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    std::string name = it->path().filename().string();
    // Names starting with a dot are listed only when the pattern starts with one too.
    if (name.starts_with('.') && !pattern.starts_with('.')) continue;
    if (MatchesDosPattern(pattern, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

}  // namespace fh
