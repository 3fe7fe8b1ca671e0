// The two encodings of the shared text files: CP932 (every file as it has always
// been) and UTF-8, chosen per file by a UTF-8 byte-order mark at its start. Text in
// memory is UTF-8 either way; these functions are the file boundary for both.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fh {

enum class Encoding { kCp932, kUtf8 };

// The byte-order mark that makes a file UTF-8. It is kept at the start of the
// file by every rewrite and is no part of the file's first line.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The encoding of a file whose content begins with `bytes` (three are enough).
inline Encoding DetectEncoding(std::string_view bytes) {
  return bytes.starts_with(kUtf8Bom) ? Encoding::kUtf8 : Encoding::kCp932;
}
// The encoding of a file (CP932 for a missing or unreadable one).
Encoding EncodingOfFile(const std::filesystem::path& file);
// The bytes a file of `encoding` begins with before its first line.
inline std::string_view MarkOf(Encoding encoding) { return encoding == Encoding::kUtf8 ? kUtf8Bom : ""; }
// The content after the byte-order mark (all of it for a CP932 file).
inline std::string_view WithoutMark(std::string_view bytes) {
  return bytes.starts_with(kUtf8Bom) ? bytes.substr(kUtf8Bom.size()) : bytes;
}

// Stored bytes of a UTF-8 text; std::nullopt when a character cannot be stored.
// UTF-8 stores every well-formed text; CP932 as TryToCp932.
std::optional<std::string> TryEncode(std::string_view utf8, Encoding encoding);
// The same; throws UnstorableTextError naming the first bad character.
std::string Encode(std::string_view utf8, Encoding encoding);
// UTF-8 text of stored bytes. Lenient for both: a byte that starts no valid
// character shows as U+FFFD (the file's bytes stay as they are).
std::string Decode(std::string_view bytes, Encoding encoding);
bool IsStorable(std::string_view utf8, Encoding encoding);
// The first character that `encoding` cannot store, or "" when all can.
std::string FirstUnstorableCharacter(std::string_view utf8, Encoding encoding);
// Length in stored bytes (for CP932 as Cp932Length).
std::size_t EncodedLength(std::string_view utf8, Encoding encoding);

// Whether `bytes` is well-formed UTF-8 (no overlong form, surrogate or stray byte).
bool IsValidUtf8(std::string_view bytes);

// Bytes of the stored character at `i` of `bytes` (1 for a stray byte).
std::size_t StoredCharLength(std::string_view bytes, std::size_t i, Encoding encoding);
// Position of the single-byte character `c` at or after the character that starts
// at `from`, never inside a multibyte character; npos if none.
std::size_t FindStoredChar(std::string_view bytes, std::size_t from, char c, Encoding encoding);
// Whether `offset` of `line` is the first byte of a stored character.
bool AtStoredCharStart(std::string_view line, std::size_t offset, Encoding encoding);

}  // namespace fh
