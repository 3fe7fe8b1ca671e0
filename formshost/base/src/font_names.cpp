/*
 * Turns a stored font name into the family to draw with: an exact, case-sensitive table lookup
 * first, then the caller's check of the name itself, then the fallback.
 */
#include "formshost/font_names.h"

#include <array>
#include <utility>

namespace fh {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kFamilies{{
    {"ＭＳ 明朝", "IPAMincho"},
    {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"MS PMincho", "IPAPMincho"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"System", "IPAGothic"},
    {"MS Sans Serif", "IPAGothic"},
    {"", "IPAGothic"},
}};

}  // namespace

std::string_view MappedFontFamily(std::string_view name) {
  for (const auto& [old, family] : kFamilies)
    if (name == old) return family;
  return {};
}

std::string DisplayFontFamily(std::string_view name, const std::function<bool(const std::string&)>& installed) {
  // A mapped family is returned without asking `installed`; the empty name is in the table, so it
  // ends here too.
  if (std::string_view mapped = MappedFontFamily(name); !mapped.empty()) return std::string(mapped);
  std::string own(name);
  // An empty `installed` function counts as "not installed".
  return installed && installed(own) ? own : std::string(kFallbackFontFamily);
}

}  // namespace fh
