// UTF-8 helpers: text positions of the controls count characters.
#pragma once

#include <string>
#include <string_view>

namespace fh::utf8 {

// Number of characters (code points) in `s`.
int Length(std::string_view s);
// Byte offset of character `index` (clamped to the end).
std::size_t Offset(std::string_view s, int index);
// Decodes the character at byte `pos`, advancing it; U+FFFD for a bad sequence.
char32_t Next(std::string_view s, std::size_t& pos);
std::string Encode(char32_t c);

}  // namespace fh::utf8
