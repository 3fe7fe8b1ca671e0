// UTF-8 helpers: text in memory is UTF-8, and text positions of the controls
// count characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fh::utf8 {

// Number of characters (code points) in `s`.
int Length(std::string_view s);
// Byte offset of character `index` (clamped to the end).
std::size_t Offset(std::string_view s, int index);
// The bytes of the character at byte `at`: its lead byte and the continuation
// bytes after it (1 for a stray byte).
std::size_t CharLength(std::string_view s, std::size_t at);
// Decodes the character at byte `pos`, advancing it; U+FFFD for a bad sequence.
char32_t Next(std::string_view s, std::size_t& pos);
// Appends the UTF-8 bytes of `c` to `out`.
void Append(char32_t c, std::string& out);
std::string Encode(char32_t c);

}  // namespace fh::utf8
