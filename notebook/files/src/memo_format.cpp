/*
 * Splits a notebook's raw bytes into a preamble and memos, and takes header lines apart into title
 * and stamp. ScanNotebook finds the headers by IsHeaderLine and records byte offsets; HeaderLine
 * and TextLines turn such a span back into lines. The views they return point into the caller's
 * bytes, which must outlive them. Nothing is decoded here, so searches in stored lines take the
 * encoding.
 */
#include "notebook/memo_format.h"

#include <cstring>

#include "formshost/datetime.h"
#include "formshost/format.h"

namespace notebook {

bool IsHeaderLine(std::string_view line, fh::Encoding enc) {
  if (line.empty() || line[0] != '[') return false;
  // "/" and ":" are below 0x40 and never the second byte of a character.
  if (line.find('/') == std::string_view::npos || line.find(':') == std::string_view::npos) return false;
  // "]" can be the second byte of a CP932 character, so a plain find could stop inside one. A "]"
  // without a space after it does not settle the matter; the loop tries the next.
  const std::size_t close = fh::FindStoredChar(line, 1, ']', enc);
  for (std::size_t i = close; i != std::string_view::npos && i + 1 < line.size();
       i = fh::FindStoredChar(line, i + 1, ']', enc))
    if (line[i + 1] == ' ') return true;
  return false;
}

std::string_view HeaderTitle(std::string_view header, fh::Encoding enc) {
  if (header.empty()) return {};
  const std::size_t close = fh::FindStoredChar(header, 1, ']', enc);
  // The title starts at 1, so its length is close - 1: in "[Shop] 24/05/01 09:30" close is 5 and
  // the title has 4 bytes. Without a "]" the rest of the line is the title.
  return header.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
}

std::string_view HeaderStamp(std::string_view header, fh::Encoding enc) {
  const std::size_t close = header.empty() ? std::string_view::npos : fh::FindStoredChar(header, 1, ']', enc);
  if (close == std::string_view::npos || close + 1 >= header.size()) return {};
  // Skips one whole character after the "]", normally the space.
  const std::size_t after = close + 1 + fh::StoredCharLength(header, close + 1, enc);
  return after >= header.size() ? std::string_view() : header.substr(after);
}

Layout ScanNotebook(std::string_view bytes, std::size_t max_memos) {
  Layout layout;
  // Holds until a header is found: a notebook without one is all preamble.
  layout.preamble_end = bytes.size();
  const fh::Encoding enc = fh::DetectEncoding(bytes);
  const char* const base = bytes.data();
  // Past the mark, as otherwise a header on the first line would not begin with "[".
  const char* p = base + fh::MarkOf(enc).size();
  const char* const end = base + bytes.size();
  bool found_any = false;
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* next = nl ? nl + 1 : end;
    if (*p == '[') {
      const char* line_end = nl ? (nl > p && nl[-1] == '\r' ? nl - 1 : nl) : end;
      if (IsHeaderLine(std::string_view(p, static_cast<std::size_t>(line_end - p)), enc)) {
        const auto at = static_cast<std::size_t>(p - base);
        if (!found_any) {
          layout.preamble_end = at;
          found_any = true;
        } else {
          // A memo runs up to the next header; the last keeps the end of the bytes. If "[A]
          // 24/05/01 09:30" and "hi", both with CR LF, precede a second header, the first span is
          // begin 0, text 20, end 24.
          layout.memos.back().end = at;
          // Tested only after the end is set, so the last memo wanted has its true end too.
          if (layout.memos.size() == max_memos) return layout;
        }
        layout.memos.push_back(MemoSpan{at, static_cast<std::size_t>(next - base), bytes.size()});
      }
    }
    p = next;
  }
  return layout;
}

namespace {
// A CR belongs to the line end only before an LF, as the line files read it.
std::string_view WithoutLineEnd(std::string_view s) {
  if (s.empty() || s.back() != '\n') return s;
  s.remove_suffix(1);
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return s;
}
}  // namespace

std::string_view HeaderLine(std::string_view bytes, const MemoSpan& m) {
  return WithoutLineEnd(bytes.substr(m.begin, m.text - m.begin));
}

// Blank lines come out as empty views, but a final line end adds no further line: "a", a blank
// line and "b" give three entries with or without a line end after "b".
std::vector<std::string_view> TextLines(std::string_view bytes, const MemoSpan& m) {
  std::vector<std::string_view> lines;
  std::string_view text = bytes.substr(m.text, m.end - m.text);
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::size_t n = nl == std::string_view::npos ? text.size() : nl + 1;
    lines.push_back(WithoutLineEnd(text.substr(0, n)));
    text.remove_prefix(n);
  }
  return lines;
}

MemoKind KindOfTitle(std::string_view t) {
  if (t.starts_with(kSoundMark)) return MemoKind::kSound;
  if (t.starts_with(kAnythingMark)) return MemoKind::kAnything;
  if (t.starts_with(kHyperMark)) return MemoKind::kHyper;
  if (t.starts_with(kDrawingMark)) return MemoKind::kDrawing;
  if (t.starts_with(kScheduleMark)) return MemoKind::kSchedule;
  return MemoKind::kText;
}

std::string FormatStamp(int year, int month, int day, int hour, int minute) {
  char buf[32];
  // The double remainder keeps the year within 00 to 99 even when negative: 2005 gives "05", -1
  // gives "99".
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d", ((year % 100) + 100) % 100, month, day, hour, minute);
  return buf;
}

std::string StampNow() { return fh::Format(fh::Clock::now(), "yy/mm/dd hh:nn"); }

std::string TitleFromText(std::string_view text) {
  std::string_view first = text.substr(0, text.find_first_of("\r\n"));
  while (!first.empty() && first.front() == ' ') first.remove_prefix(1);
  while (!first.empty() && first.back() == ' ') first.remove_suffix(1);
  return std::string(first);
}

// "01/03:45" passes; "24/05/01 09:30" does not, as its sixth character is "/".
bool IsCdTrackStamp(std::string_view s) {
  // Characters, not bytes: a stamp could hold multibyte text.
  std::size_t i = 0;
  char third = 0, sixth = 0;
  for (int n = 1; i < s.size() && n <= 6; ++n) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (n == 3 && len == 1) third = s[i];
    if (n == 6 && len == 1) sixth = s[i];
    i += len;
  }
  return third == '/' && sixth == ':';
}

}  // namespace notebook
