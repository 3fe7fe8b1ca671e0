// UTF-8 (in memory) <-> CP932 (on disk) conversion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fh {

// A character can be stored when reading its CP932 bytes gives it back. Those that
// would read back as another character or vanish are refused like any other: ¥ and
// ‾ (their one CP932 form is the byte of "\" and "~"), the tag characters
// U+E0000..E007F. Seven look-alikes are stored as the CP932 character they have
// always become, and read back as it: 〜 as ～, − as －, ‖ as ∥, — as ―, ¢ as ￠,
// £ as ￡, ¬ as ￢.
//
// CP932 bytes of a UTF-8 text; std::nullopt when a character cannot be stored
// (or the UTF-8 is malformed).
std::optional<std::string> TryToCp932(std::string_view utf8);

// CP932 bytes of a UTF-8 text; throws UnstorableTextError naming the first bad character.
std::string ToCp932(std::string_view utf8);

// UTF-8 text of CP932 bytes. Lenient: every byte that does not start a valid
// CP932 character becomes U+FFFD, so any bytes (junk, NUL) decode for display.
std::string FromCp932(std::string_view cp932);
// Makes FromCp932's table now (it is made from iconv at the first non-ASCII
// text, which takes a few milliseconds): programs call it on a thread of their
// own as they start, so that the first text they show does not wait for it.
void PrepareCp932Decoding();

// Whether every character of a UTF-8 text can be stored in CP932.
bool IsCp932Storable(std::string_view utf8);

// The first character (UTF-8) that CP932 cannot store, or "" when all can.
std::string FirstUnstorableCharacter(std::string_view utf8);

// Length in CP932 bytes of a UTF-8 text (unstorable characters count 1 byte each,
// as they would if replaced by "?").
std::size_t Cp932Length(std::string_view utf8);

}  // namespace fh
