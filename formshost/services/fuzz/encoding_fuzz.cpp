// Any bytes as a UTF-8 file and as UTF-8 typed by a user: decoding never fails
// and gives well-formed UTF-8, the same bytes when they were well-formed; a text
// is stored whole or refused; the character scans agree with the decoding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formshost/encoding.h"
#include "formshost/runtime_error.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fh::Encoding;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool valid = fh::IsValidUtf8(bytes);

  // As the bytes of a UTF-8 file.
  const std::string text = fh::Decode(bytes, Encoding::kUtf8);
  if (!fh::IsValidUtf8(text)) Fail("decoded text is well-formed");
  if (valid != (text == bytes)) Fail("well-formed bytes decode as themselves, others not");
  if (fh::Encode(text, Encoding::kUtf8) != text) Fail("decoded text stores as itself");

  // As a text to store.
  const auto stored = fh::TryEncode(bytes, Encoding::kUtf8);
  if (stored.has_value() != valid || stored.has_value() != fh::IsStorable(bytes, Encoding::kUtf8))
    Fail("storable iff well-formed");
  if (stored.has_value() != fh::FirstUnstorableCharacter(bytes, Encoding::kUtf8).empty())
    Fail("no first bad character iff storable");
  if (stored && fh::EncodedLength(bytes, Encoding::kUtf8) != stored->size()) Fail("the length is the stored length");
  if (!stored) {
    try {
      fh::Encode(bytes, Encoding::kUtf8);
      Fail("Encode refuses what TryEncode refuses");
    } catch (const fh::UnstorableTextError& e) {
      if (e.character.empty()) Fail("the refusal names a character");
    }
  }

  // The UTF-8 scans step over whole characters, as the decoding does (a stray
  // byte is one), and find a "]" exactly where the decoded text has one.
  const Encoding enc = Encoding::kUtf8;
  std::size_t characters = 0, found = 0, brackets = 0;
  for (std::size_t i = 0; i < bytes.size(); i += fh::StoredCharLength(bytes, i, enc)) ++characters;
  for (std::size_t i = fh::FindStoredChar(bytes, 0, ']', enc); i != std::string::npos;
       i = fh::FindStoredChar(bytes, i + 1, ']', enc))
    ++found;
  for (const char c : text) brackets += c == ']';
  if (found != brackets) Fail("a scan finds every \"]\" the text has");
  std::size_t decoded_characters = 0;
  for (const char c : text) decoded_characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters != decoded_characters) Fail("a step is one decoded character");
  return 0;
}
