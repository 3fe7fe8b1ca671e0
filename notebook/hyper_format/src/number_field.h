// Numbers in the fields of a hyper memo, read as the old Val read them: leading
// blanks skipped, the number at the start of the field, the rest ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace notebook {

// Characters of the number at the start of `field` (blanks before it included), 0 when none.
std::size_t NumberLength(std::string_view field);
std::optional<double> NumberField(std::string_view field);
// A twips field kept within [low, kMaxTwips]; `fallback` when it holds no number.
int TwipsField(std::string_view field, int fallback, int low);
// A font size in points within (0, kMaxFontPoints]; none when unreadable or not positive.
std::optional<double> FontSizeField(std::string_view field);
// Hexadecimal digits (the "&H…&" of a colour), low 24 bits; `fallback` when it has none.
std::uint32_t HexField(std::string_view field, std::uint32_t fallback);

}  // namespace notebook
