// The one map from the font names programs store to the families shown here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fh {

// The family installed here for an old font name: "ＭＳ 明朝" → IPAMincho,
// "ＭＳ Ｐ明朝" → IPAPMincho, "ＭＳ ゴシック", "System", "MS Sans Serif" and
// the empty name → IPAGothic, "ＭＳ Ｐゴシック" → IPAPGothic (and the
// romanised spellings alike); "" for a name without mapping.
std::string_view MappedFontFamily(std::string_view name);

// The family that shows for a stored name: the mapped family, else the name
// itself when `installed` has it, else IPAGothic. Names stay stored as written.
std::string DisplayFontFamily(std::string_view name, const std::function<bool(const std::string&)>& installed);

inline constexpr std::string_view kFallbackFontFamily = "IPAGothic";

}  // namespace fh
