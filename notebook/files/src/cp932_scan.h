// Character-wise scanning of raw CP932 bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace notebook::detail {

// Whether a byte starts a double-byte CP932 character.
inline bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the character at `i` (2 for a lead byte followed by any byte).
inline std::size_t CharLength(std::string_view s, std::size_t i) {
  return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Position of the single-byte character `c` at or after the character that starts
// at `from`, skipping the second bytes of double-byte characters; npos if none.
inline std::size_t FindChar(std::string_view s, std::size_t from, char c) {
  for (std::size_t i = from; i < s.size(); i += CharLength(s, i))
    if (s[i] == c) return i;
  return std::string_view::npos;
}

// Byte-wise comparison of raw CP932 texts (the stored characters' order).
inline int CompareBytes(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace notebook::detail
