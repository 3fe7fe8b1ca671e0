// Any bytes as CP932 and as UTF-8: decoding never fails and gives UTF-8 that
// stores back to the same text; a text is stored whole or refused, never changed
// except for the look-alikes, and the length of a text agrees with its bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formshost/codepage.h"
#include "formshost/runtime_error.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // As CP932 bytes read from a file.
  const std::string text = fh::FromCp932(bytes);
  if (const auto stored = fh::TryToCp932(text)) {
    if (fh::FromCp932(*stored) != text) Fail("decoded text stores back to itself");
  } else if (text.find("\uFFFD") == std::string::npos) {
    Fail("decoded text without U+FFFD is storable");
  }

  // As UTF-8 typed by a user.
  const auto stored = fh::TryToCp932(bytes);
  if (stored.has_value() != fh::IsCp932Storable(bytes)) Fail("TryToCp932 and IsCp932Storable agree");
  if (stored.has_value() != fh::FirstUnstorableCharacter(bytes).empty()) Fail("no first bad character iff storable");
  if (stored) {
    if (fh::Cp932Length(bytes) != stored->size()) Fail("Cp932Length is the stored length");
    const std::string back = fh::FromCp932(*stored);
    if (fh::TryToCp932(back) != stored) Fail("what is read back stores to the same bytes");
    if (back.size() == bytes.size() && back != bytes && back.find("\uFF5E") == std::string::npos &&
        back.find("\uFF0D") == std::string::npos && back.find("\u2225") == std::string::npos &&
        back.find("\u2015") == std::string::npos && back.find("\uFFE0") == std::string::npos &&
        back.find("\uFFE1") == std::string::npos && back.find("\uFFE2") == std::string::npos)
      Fail("only look-alikes change");
  } else {
    try {
      fh::ToCp932(bytes);
      Fail("ToCp932 refuses what TryToCp932 refuses");
    } catch (const fh::UnstorableTextError& e) {
      if (e.character.empty()) Fail("the refusal names a character");
    }
  }
  return 0;
}
