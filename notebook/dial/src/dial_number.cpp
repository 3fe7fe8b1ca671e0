/*
 * Turns free text into what a modem is sent. One path searches memo text for a phone number byte
 * by byte, by a telephone mark first and by separators otherwise; the other decodes UTF-8 and
 * keeps the characters a dial string may hold, narrowing full-width forms to ASCII. The search may
 * come back empty. The command builder does no filtering, so text has to pass the filter before it
 * is joined with the prefix.
 */
#include "notebook/dial_number.h"

#include <array>
#include <utility>

namespace notebook {

namespace {

constexpr std::string_view kTelMark = "℡";
constexpr std::string_view kIdeographicSpace = "　";
constexpr std::size_t kMaxMarkedDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '-' || c == '(' || c == ')'; }

// A separator at `at` followed by four digits and then neither a digit nor "-".
bool IsCandidate(std::string_view t, std::size_t at) {
  if (t.size() - at < 5) return false;  // the separator and four characters
  for (std::size_t i = 1; i <= 4; ++i) {
    if (!IsDigit(t[at + i])) return false;
  }
  // The end of the text does as well as a non-digit here. "06-1234-5678" is turned down at its
  // first hyphen, because another one follows the four digits, and matches at the second.
  const std::size_t after = at + 5;
  return after >= t.size() || (!IsDigit(t[after]) && t[after] != '-');
}

// Full-width forms (U+FF01..U+FF5E) of the dial characters, as ASCII.
char NarrowDialChar(char32_t c) {
  if (c >= U'０' && c <= U'９') return static_cast<char>('0' + (c - U'０'));
  switch (c) {
    case U'＊':
      return '*';
    case U'＃':
      return '#';
    case U'＋':
      return '+';
    case U'，':
      return ',';
    case U'－':
      return '-';
    case U'（':
      return '(';
    case U'）':
      return ')';
    case U'Ｗ':
    case U'ｗ':
      return 'W';
    case U'Ｐ':
    case U'ｐ':
      return 'P';
    case U'　':
      return ' ';
    default:
      return 0;
  }
}

// Decodes one UTF-8 character at `i`; malformed bytes count as one character 0xFFFD.
std::pair<char32_t, std::size_t> Decode(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  if (lead < 0x80) return {lead, 1};
  const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // A length of 1 skips just the bad byte, so decoding picks up again at the next one and a
  // character cut off by the end is not read past it.
  if (n == 0 || i + n > s.size()) return {0xFFFD, 1};
  char32_t c = lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  return {c, n};
}

}  // namespace

std::string FindPhoneNumber(std::string_view t) {
  if (const std::size_t mark = t.find(kTelMark); mark != std::string_view::npos) {
    std::size_t i = mark + kTelMark.size();
    if (i < t.size() && t[i] == ' ') {
      ++i;
    } else if (t.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
      i += kIdeographicSpace.size();
    }
    std::string number;
    while (i < t.size() && number.size() < kMaxMarkedDigits && IsNumberChar(t[i])) number += t[i++];
    return number;
  }
  // One hyphen anywhere rules out brackets as separators for the whole text; "(0123)4567" has none
  // and matches at its closing bracket.
  const char separator = t.find('-') != std::string_view::npos ? '-' : ')';
  for (std::size_t at = t.find(separator); at != std::string_view::npos; at = t.find(separator, at + 1)) {
    if (!IsCandidate(t, at)) continue;
    std::size_t start = at;
    while (start > 0 && IsNumberChar(t[start - 1])) --start;
    // For "(03)1234-5678" the separator is at 8 and the walk back reaches 0, so 13 bytes are
    // taken.
    return std::string(t.substr(start, at + 5 - start));
  }
  return {};
}

std::string DialCharacters(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto [c, n] = Decode(text, i);
    i += n;
    char a = 0;
    if (c < 0x80) {
      const char ascii = static_cast<char>(c);
      // The view ends before the literal's terminator, so a NUL in the text is not found and drops
      // out.
      if (IsDigit(ascii) || std::string_view("*#+,-() WP").find(ascii) != std::string_view::npos) a = ascii;
      if (ascii == 'w' || ascii == 'p') a = static_cast<char>(ascii - 'a' + 'A');
    } else {
      a = NarrowDialChar(c);
    }
    if (a != 0) out += a;
  }
  return out;
}

std::string SelectionToDial(std::string_view selection) {
  std::string out;
  for (const char c : DialCharacters(selection)) {
    if (c != ' ') out += c;
  }
  return out;
}

std::string DialCommand(std::string_view prefix, std::string_view number) {
  return std::string(prefix) + std::string(number) + "\r\n";
}

}  // namespace notebook
