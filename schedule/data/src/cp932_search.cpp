/*
 * Tells whether a word's CP932 characters have a second encoding, and whether a byte hit falls on
 * a character's first byte.
 */
#include "cp932_search.h"

namespace schedule::detail {

bool HasTwoCp932Forms(std::string_view cp932) {
  // Row 2 symbols that NEC row 13 repeats: ∪ ∩ ¬ ∠ ⊥ ≡ ≒ √ ∵ ∫.
  constexpr std::string_view kRow2Twins = "\xBE\xBF\xCA\xDA\xDB\xDF\xE0\xE3\xE6\xE7";
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    const auto lead = static_cast<unsigned char>(cp932[i]);
    if (!IsCp932Lead(lead)) continue;
    if (lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA) return true;
    if (lead == 0x81 && i + 1 < cp932.size() && kRow2Twins.find(cp932[i + 1]) != std::string_view::npos) return true;
    ++i;
  }
  return false;
}

bool AtCharacterStart(std::string_view line, std::size_t offset) {
  // The walk starts at the line start because a trail byte can look like a character of its own:
  // with 0x83 0x5C, offset 1 makes i jump from 0 to 2, so the result is false.
  std::size_t i = 0;
  while (i < offset) i += IsCp932Lead(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
  return i == offset;
}

}  // namespace schedule::detail
