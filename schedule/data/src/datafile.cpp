#include "schedule/datafile.h"

#include <algorithm>
#include <optional>

#include "content.h"
#include "cp932_search.h"
#include "formshost/codepage.h"
#include "formshost/dosname.h"
#include "formshost/textfile.h"
#include "schedule/datetoken.h"

namespace schedule {

fs::path DataFilePath(const fs::path& app_dir) { return fh::ResolveDosName(app_dir, "TALO.DAT"); }
fs::path TempFilePath(const fs::path& data_file) { return fh::ResolveDosName(data_file.parent_path(), "Talo.$$$"); }
fs::path ArchiveFilePath(const fs::path& data_file) { return fh::ResolveDosName(data_file.parent_path(), "Talo.DON"); }

void EnsureDataFile(const fs::path& data_file) { fh::EnsureFileExists(data_file); }

Conversion ConvertToUtf8(const fs::path& data_file) {
  fh::FileLock lock(data_file);
  std::string converted(fh::kUtf8Bom);
  {
    const detail::Content content(data_file);
    if (content.encoding() == fh::Encoding::kUtf8) return Conversion::kAlreadyUtf8;
    fh::CheckWritable(data_file);
    // Line ends are ASCII and decode as themselves. U+FFFD is what a byte that
    // starts no CP932 character decodes as (CP932 has no such character).
    const std::string text = fh::Decode(content.bytes(), fh::Encoding::kCp932);
    if (text.find("\uFFFD") != std::string::npos) return Conversion::kUnreadableBytes;
    converted += text;
  }
  fh::ReplaceFile(data_file, converted, &lock, TempFilePath(data_file));
  return Conversion::kConverted;
}

void AppendEntry(const fs::path& data_file, std::string_view date_field, std::string_view text,
                 std::string_view notes) {
  std::string line(date_field);
  line += ' ';
  line += text;
  if (!notes.empty()) line += " ▼";
  const fh::Encoding encoding = fh::EncodingOfFile(data_file);
  std::string bytes = fh::EncodeText(line, encoding) + "\r\n";
  if (!notes.empty()) bytes += fh::EncodeText(notes, encoding) + "\r\n";
  detail::AppendLines(data_file, bytes);
}

AppendedEntry AppendNotebookEntry(const fs::path& data_file, std::string_view result, std::string_view title,
                                  std::string_view page_text) {
  const std::string_view rest_of_title = detail::Utf8AfterFirst(title);
  const std::string_view time = detail::Utf8Prefix(result, 14).substr(detail::Utf8Prefix(result, 9).size());
  std::string line;
  if (time == "00:00") {
    line = std::string(detail::Utf8Prefix(result, 9));
  } else {
    line = std::string(result) + " ";
  }
  line += rest_of_title;
  line += " ▼";
  const fh::Encoding encoding = fh::EncodingOfFile(data_file);
  const std::string bytes = fh::EncodeText(line, encoding) + "\r\n" + fh::EncodeText(page_text, encoding) + "\r\n";
  fh::FileLock lock(data_file);
  {
    const detail::Content content(data_file);
    const std::string_view held = content.bytes();
    if (fh::WithoutMark(held).starts_with(bytes) || held.find("\n" + bytes) != std::string_view::npos) return {};
  }
  AppendedEntry entry{0, detail::LineEndNeeded(data_file) + bytes};
  entry.offset = fh::AppendToFile(data_file, entry.bytes, &lock);
  return entry;
}

void TakeBackEntry(const fs::path& data_file, const AppendedEntry& entry) {
  if (entry.bytes.empty()) return;
  fh::FileLock lock(data_file);
  const std::uint64_t end = entry.offset + entry.bytes.size();
  std::optional<std::string> rest;  // none: the entry ends the file
  {
    const detail::Content content(data_file);
    const std::string_view held = content.bytes();
    // Only the bytes appended, where they were put: an edit that moved them since
    // leaves the file alone.
    if (held.size() < end || held.substr(entry.offset, entry.bytes.size()) != entry.bytes) return;
    // TALO appended after it: those lines stay.
    if (held.size() > end) rest = std::string(held.substr(0, entry.offset)) + std::string(held.substr(end));
  }
  if (rest) {
    fh::ReplaceFile(data_file, *rest, &lock, TempFilePath(data_file));
  } else {
    fh::TruncateFile(lock.target(), entry.offset);
  }
}

SearchResult SearchShown(const fs::path& data_file, std::string_view needle, std::size_t shown) {
  SearchResult found;
  // No line holds a line break, though the raw bytes would match one across lines.
  if (needle.empty() || needle.find_first_of("\r\n") != std::string_view::npos) return found;
  const detail::Content content(data_file);
  const fh::Encoding encoding = content.encoding();
  const std::optional<std::string> word = fh::TryEncode(needle, encoding);
  // A word with a character CP932 writes in two ways (the NEC and IBM rows of
  // the same symbol) is looked for in every decoded line; any other word is
  // found in the raw bytes, and only the lines shown are decoded.
  if (!word || (encoding == fh::Encoding::kCp932 && detail::HasTwoCp932Forms(*word))) {
    detail::EachLine(content.lines(), [&](std::string_view line) {
      std::string text = fh::Decode(line, encoding);
      if (text.find(needle) == std::string::npos) return;
      if (found.count++ < shown) found.lines.push_back(std::move(text));
    });
    return found;
  }
  // Each piece counts its lines and keeps the first `shown` of them; the
  // first `shown` of all are decoded, in file order.
  struct PieceFound {
    std::vector<std::string_view> lines;
    std::size_t count = 0;
  };
  const std::vector<std::string_view> pieces = detail::PiecesToRead(content.lines());
  std::vector<PieceFound> in_piece(pieces.size());
  detail::ReadPieces(pieces.size(), [&](std::size_t i) {
    PieceFound& f = in_piece[i];
    detail::EachLineHolding(pieces[i], *word, encoding, [&](std::string_view line) {
      if (f.count++ < shown) f.lines.push_back(line);
    });
  });
  for (const PieceFound& f : in_piece) {
    for (std::string_view line : f.lines) {
      if (found.lines.size() == shown) break;
      found.lines.push_back(fh::Decode(line, encoding));
    }
    found.count += f.count;
  }
  return found;
}

std::vector<std::string> Search(const fs::path& data_file, std::string_view needle) {
  return SearchShown(data_file, needle, SIZE_MAX).lines;
}

std::string SearchText(const std::vector<std::string>& lines, std::size_t shown) {
  const std::size_t n = std::min(shown, lines.size());
  return SearchText(
      SearchResult{std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n)), lines.size()});
}

std::string SearchText(const SearchResult& result) {
  std::string out;
  for (const std::string& line : result.lines) out += line + "\r\n";
  if (result.count > result.lines.size())
    out += "ほか " + std::to_string(result.count - result.lines.size()) + " 行\r\n";
  return out;
}

Reminder ScanReminders(const fs::path& data_file, fh::Date today) {
  Reminder r;
  const detail::Content content(data_file);  // a missing file has no lines
  const DayKeys keys[2] = {DayKeys(today), DayKeys(fh::AddDays(today, 1))};
  const fh::Encoding encoding = content.encoding();
  detail::EachLine(content.lines(), [&](std::string_view line) {
    const SplitLine s = Split(line);
    if (s.space == 0) return;
    const std::string padded = PadToken(s.token, true);
    if (keys[0].Matches(padded)) r.today.push_back(fh::Decode(line, encoding));
    if (keys[1].Matches(padded)) r.tomorrow.push_back(fh::Decode(line, encoding));
  });
  return r;
}

std::string Reminder::Message() const {
  if (empty()) return {};
  std::string today_text, tomorrow_text;
  for (const auto& l : today) today_text += "\r\n" + l;
  for (const auto& l : tomorrow) tomorrow_text += "\r\n" + l;
  // Each listed line brings its own leading CR LF, so the extra one after the heading and the one
  // between the two lists show up as blank lines.
  return "スケジュールが登録されています\r\n" + today_text + "\r\n" + tomorrow_text;
}

}  // namespace schedule
