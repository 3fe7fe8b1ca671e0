/*
 * Converts text between UTF-8 in memory and the bytes of a stored file, which are CP932 or UTF-8,
 * and steps through stored bytes a character at a time. Conversion to and from CP932 is passed on
 * to the code page functions, while the UTF-8 side rests on ValidUtf8Length, whose 0 for a
 * malformed character drives checking, decoding and stepping alike. No state is kept between
 * calls.
 */
#include "formshost/encoding.h"

#include <fcntl.h>
#include <unistd.h>

#include "formshost/codepage.h"
#include "formshost/runtime_error.h"
#include "formshost/utf8.h"

namespace fh {
namespace {

bool IsCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Length of the well-formed UTF-8 character at `i`, or 0 for a malformed one.
std::size_t ValidUtf8Length(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) lo = 0xA0;  // no overlong form
    if (lead == 0xED) hi = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // The length is tested first, so a character cut off by the end of the text is malformed and
  // nothing past the end is read: E3 81 as the last two bytes gives 0.
  if (i + n > s.size() || b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

// The text up to its first malformed byte, and that byte.
std::string FirstMalformed(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = ValidUtf8Length(s, i);
    // The result for malformed text is one byte long, so an empty one means that the whole text is
    // well-formed; IsValidUtf8 and Encode rely on that.
    if (n == 0) return std::string(s.substr(i, 1));
    i += n;
  }
  return {};
}

}  // namespace

Encoding EncodingOfFile(const std::filesystem::path& file) {
  // Opened without blocking: a FIFO under the file's name must not hang.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Encoding::kCp932;
  char head[3];
  const ssize_t n = ::pread(fd, head, sizeof head, 0);
  ::close(fd);
  // A file of fewer than three bytes, or one that cannot be read at an offset, such as a FIFO,
  // counts as CP932.
  return n == 3 ? DetectEncoding(std::string_view(head, 3)) : Encoding::kCp932;
}

bool IsValidUtf8(std::string_view s) { return FirstMalformed(s).empty(); }

std::optional<std::string> TryEncode(std::string_view utf8, Encoding encoding) {
  if (encoding == Encoding::kCp932) return TryToCp932(utf8);
  if (!IsValidUtf8(utf8)) return std::nullopt;
  return std::string(utf8);
}

std::string Encode(std::string_view utf8, Encoding encoding) {
  if (encoding == Encoding::kCp932) return ToCp932(utf8);
  if (const std::string bad = FirstMalformed(utf8); !bad.empty()) throw UnstorableTextError(bad);
  return std::string(utf8);
}

std::string Decode(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::kCp932) return FromCp932(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0, clean = 0;  // bytes [clean, i) are well-formed and not yet copied
  while (i < bytes.size()) {
    const std::size_t n = ValidUtf8Length(bytes, i);
    if (n > 0) {
      i += n;
      continue;
    }
    // Each malformed byte becomes its own U+FFFD: E3 81 cut off by 41 gives two of them, then A.
    out.append(bytes.substr(clean, i - clean));
    out += "\xEF\xBF\xBD";
    clean = ++i;
  }
  out.append(bytes.substr(clean));
  return out;
}

bool IsStorable(std::string_view utf8, Encoding encoding) {
  return encoding == Encoding::kCp932 ? IsCp932Storable(utf8) : IsValidUtf8(utf8);
}

std::string FirstUnstorableCharacter(std::string_view utf8, Encoding encoding) {
  return encoding == Encoding::kCp932 ? FirstUnstorableCharacter(utf8) : FirstMalformed(utf8);
}

std::size_t EncodedLength(std::string_view utf8, Encoding encoding) {
  return encoding == Encoding::kCp932 ? Cp932Length(utf8) : utf8.size();
}

std::size_t StoredCharLength(std::string_view s, std::size_t i, Encoding encoding) {
  if (encoding == Encoding::kCp932) return IsCp932Lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
  const std::size_t n = ValidUtf8Length(s, i);
  return n == 0 ? 1 : n;
}

std::size_t FindStoredChar(std::string_view s, std::size_t from, char c, Encoding encoding) {
  // In UTF-8 no byte of a multibyte character is below 0x80: a plain search serves.
  if (encoding == Encoding::kUtf8) return s.find(c, from);
  // A CP932 second byte can equal an ASCII character, so the search steps by whole characters from
  // `from`, which must be a character's start. For a backslash in 83 5C 5C it returns 2, not 1.
  for (std::size_t i = from; i < s.size(); i += StoredCharLength(s, i, encoding))
    if (s[i] == c) return i;
  return std::string_view::npos;
}

bool AtStoredCharStart(std::string_view line, std::size_t offset, Encoding encoding) {
  if (encoding == Encoding::kUtf8)
    return offset >= line.size() || (static_cast<unsigned char>(line[offset]) & 0xC0) != 0x80;
  // A second byte can look like a lead byte, so it takes a walk from the line's start: with 82 A0
  // and offset 1, i goes from 0 to 2 and the answer is false.
  std::size_t i = 0;
  while (i < offset) i += StoredCharLength(line, i, encoding);
  return i == offset;
}

}  // namespace fh
