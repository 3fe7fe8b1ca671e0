// The notebook file format: memos of a header line and text lines, in CP932, or
// in UTF-8 when the file begins with the UTF-8 byte-order mark (which then
// belongs to the text before the first header).
//
// A header line begins with "[" and contains "/", "] " and ":" anywhere; every
// other line is a text line. Lines keep their raw bytes: the format is read over
// the bytes of the file, so lines an operation does not change are written back
// exactly. Text before the first header (a preamble) belongs to no memo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/encoding.h"

namespace notebook {

// Whether a raw line (without its line end) is a header line. A "]" or "[" that
// is the second byte of a double-byte character does not count.
bool IsHeaderLine(std::string_view line, fh::Encoding encoding = fh::Encoding::kCp932);

// The raw title of a header line: the bytes between the leading "[" and the first "]".
std::string_view HeaderTitle(std::string_view header, fh::Encoding encoding = fh::Encoding::kCp932);
// The raw stamp: everything after the first "]" and one more character.
std::string_view HeaderStamp(std::string_view header, fh::Encoding encoding = fh::Encoding::kCp932);

// A memo in the bytes of a notebook: [begin, text) is the header line with its
// line end, [text, end) the text lines with their line ends (the last memo of a
// file may end without one).
struct MemoSpan {
  std::size_t begin = 0, text = 0, end = 0;
};

// Where the memos of a notebook lie in its bytes.
struct Layout {
  std::size_t preamble_end = 0;  // bytes before the first header
  std::vector<MemoSpan> memos;   // in file order
};

// Finds the memos of `bytes` (a whole file, its encoding told by its start), at
// most `max_memos` (the last one found then ends at the next header, or at the
// end of the bytes).
Layout ScanNotebook(std::string_view bytes, std::size_t max_memos = SIZE_MAX);

// The raw header line of a memo, without its line end.
std::string_view HeaderLine(std::string_view bytes, const MemoSpan& m);
// The raw text lines of a memo, without their line ends.
std::vector<std::string_view> TextLines(std::string_view bytes, const MemoSpan& m);

// Kinds of memo, by the first character of the title.
enum class MemoKind { kText, kSound, kAnything, kHyper, kDrawing, kSchedule };
inline constexpr std::string_view kSoundMark = "♪";
inline constexpr std::string_view kAnythingMark = "☆";
inline constexpr std::string_view kHyperMark = "★";
inline constexpr std::string_view kDrawingMark = "≡";
inline constexpr std::string_view kScheduleMark = "〆";
MemoKind KindOfTitle(std::string_view utf8_title);

// A stamp of an ordinary memo for the given time: "yy/mm/dd hh:nn".
std::string FormatStamp(int year, int month, int day, int hour, int minute);
// The stamp of now (the forms host's clock).
std::string StampNow();

// The title a memo gets when only its text was typed: the first line (up to the
// first line break) without surrounding spaces.
std::string TitleFromText(std::string_view utf8_text);

// Whether a stamp is a CD track stamp: "/" its third and ":" its sixth
// character ("01/03:45"; an ordinary stamp has "/" in both places).
bool IsCdTrackStamp(std::string_view utf8_stamp);

}  // namespace notebook
