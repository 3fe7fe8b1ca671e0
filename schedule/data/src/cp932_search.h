// Finding a word in the raw bytes of a file, CP932 or UTF-8 (not part of the public interface).
#pragma once

#include <cstring>
#include <string_view>

#include "formshost/encoding.h"

namespace schedule::detail {

// Whether `byte` starts a double-byte CP932 character.
constexpr bool IsCp932Lead(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Whether the CP932 text holds a character that CP932 also writes another way
// (NEC row 13 against its row 2 symbols, NEC-selected IBM against IBM
// extensions), so a byte search could miss the other form.
bool HasTwoCp932Forms(std::string_view cp932);

// Whether `offset` in `line` is the first byte of a character.
bool AtCharacterStart(std::string_view line, std::size_t offset);

// Calls each(line) once for every line of `bytes` (line end removed) that holds
// `word` starting at a character boundary. `word` is whole characters of
// `encoding` without line breaks.
template <typename Each>
void EachLineHolding(std::string_view bytes, std::string_view word, fh::Encoding encoding, Each&& each) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* p = begin;
  while (p < end) {
    const void* hit = ::memmem(p, static_cast<std::size_t>(end - p), word.data(), word.size());
    if (!hit) return;
    const char* at = static_cast<const char*>(hit);
    const char* line_start = at;
    while (line_start > begin && line_start[-1] != '\n') --line_start;
    const char* nl = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    const char* stop = nl ? nl : end;
    const std::string_view line(line_start, static_cast<std::size_t>(stop - line_start));
    // Further hits in the same line when this one starts inside a character.
    bool holds = false;
    for (std::size_t off = static_cast<std::size_t>(at - line_start); off != std::string_view::npos;
         off = line.find(word, off + 1)) {
      if (encoding == fh::Encoding::kUtf8 ? fh::AtStoredCharStart(line, off, encoding) : AtCharacterStart(line, off)) {
        holds = true;
        break;
      }
    }
    if (holds) each(!line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
    p = nl ? nl + 1 : end;
  }
}

}  // namespace schedule::detail
