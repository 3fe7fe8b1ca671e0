/*
 * Splits UTF-8 text into views of one character each, so that positions count characters instead
 * of bytes.
 */
#include "text_positions.h"

#include <vector>

namespace notebook::fenko {

namespace {

std::size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray or invalid byte counts as one character, which keeps the loop in Characters moving.
  return 1;
}

std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    // A sequence cut off at the end of the text is shortened to the bytes left.
    const std::size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::string CharAt(std::string_view text, int index) {
  const auto chars = Characters(text);
  if (index < 0 || index >= static_cast<int>(chars.size())) return "";
  return std::string(chars[index]);
}

int LeadingIdeographicSpaces(std::string_view text, int end) {
  const auto chars = Characters(text);
  if (end > static_cast<int>(chars.size())) end = static_cast<int>(chars.size());
  int start = end;
  while (start > 0 && chars[start - 1] != "\n") --start;
  int count = 0;
  while (start + count < end && chars[start + count] == "　") ++count;
  return count;
}

}  // namespace notebook::fenko
