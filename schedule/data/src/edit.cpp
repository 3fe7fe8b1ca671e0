#include <deque>
#include <map>

#include "content.h"
#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "schedule/datafile.h"
#include "schedule/datetoken.h"

namespace schedule {
namespace {

// Splits `bytes` into the lines of `day` (each entry with its continuation lines)
// and the rest of the file (CR LF after every line; empty lines outside the
// day's entries are dropped).
void Separate(std::string_view bytes, fh::Date day, std::vector<std::string>& taken, std::string& rest) {
  const DayKeys keys(day);
  // Two-digit years are read around this year, as the date conversion does.
  const int pivot = fh::Year(fh::Clock::today());
  bool collecting = false;
  detail::EachLine(bytes, [&](std::string_view line) {
    const SplitLine s = Split(line);
    auto keep = [&] {
      rest += line;
      rest += "\r\n";
    };
    if (s.space == 0 || s.space > 9) {
      if (collecting)
        taken.emplace_back(line);
      else if (!line.empty())
        keep();
      return;
    }
    if (collecting) {
      const bool time_note = s.token.find(':') != std::string_view::npos && s.token.find('/') == std::string_view::npos;
      if (time_note || !IsDateOrTime(s.token, pivot)) {
        taken.emplace_back(line);
        return;
      }
    }
    // A dated line: hyphens are not converted here, so "YY-MM-DD" entries stay.
    collecting = false;
    const std::string padded = PadToken(s.token, false);
    const auto key = MonthKey(padded, day);
    if (key && *key == keys.month && keys.Matches(padded)) {
      taken.emplace_back(line);
      collecting = true;
    } else {
      keep();
    }
  });
}

// The edited text in `encoding` with CR LF, one CR LF added at its end. Lines
// end at LF (a CR before it belongs to the line end; a lone CR stays in its
// line). Lines equal to an extracted line's text get that line's original bytes
// (when the file is still in the encoding they were read in).
std::string EncodeEdited(std::string_view edited, const Extraction& ex, fh::Encoding encoding) {
  std::map<std::string, std::deque<const std::string*>, std::less<>> originals;
  if (encoding == ex.encoding)
    for (const auto& raw : ex.raw_lines) originals[fh::Decode(raw, encoding)].push_back(&raw);
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = edited.find('\n', start);
    std::string_view line = edited.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto it = originals.find(line);
    if (it != originals.end() && !it->second.empty()) {
      out += *it->second.front();
      it->second.pop_front();
    } else {
      out += fh::Encode(line, encoding);
    }
    out += "\r\n";
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

// The lines of `now` left once each line of `before` is taken out of it once (the
// earliest equal line), in the order of `now`.
std::vector<std::string> LinesNotIn(const std::vector<std::string>& now, const std::vector<std::string>& before) {
  std::map<std::string_view, int> left;
  for (const auto& l : before) ++left[l];
  std::vector<std::string> added;
  for (const auto& l : now) {
    auto it = left.find(l);
    if (it != left.end() && it->second > 0)
      --it->second;
    else if (!l.empty())
      added.push_back(l);
  }
  return added;
}

}  // namespace

Extraction ExtractDay(const fs::path& data_file, fh::Date day) {
  Extraction ex;
  ex.day = day;
  fh::FileLock lock(data_file);  // a consistent snapshot: no append lands half way
  const detail::Content content(data_file);
  ex.encoding = content.encoding();
  const std::string_view bytes = content.lines();
  Separate(bytes, day, ex.raw_lines, ex.rest);
  for (const auto& raw : ex.raw_lines) ex.text += fh::Decode(raw, ex.encoding) + "\r\n";
  ex.size = bytes.size();
  ex.hash = detail::Hash(bytes);
  ex.ends_with_line_end = bytes.empty() || bytes.back() == '\n';
  return ex;
}

void CommitEdit(const fs::path& data_file, const Extraction& ex, std::string_view edited_text) {
  fh::FileLock lock(data_file);
  const detail::Content content(data_file);
  const std::string_view now = content.lines();
  // The file may have been converted since it was read: the text goes in as it is now.
  const fh::Encoding encoding = fh::FileExists(data_file) ? content.encoding() : ex.encoding;
  const std::string edited = EncodeEdited(edited_text, ex, encoding);  // refuses before anything is written
  std::string out(fh::MarkOf(encoding));
  if (!fh::FileExists(data_file)) {
    // Deleted meanwhile: the lines read at the extraction are all there is.
    out += ex.rest + edited;
  } else if (encoding == ex.encoding && now.size() >= ex.size && detail::Hash(now.substr(0, ex.size)) == ex.hash) {
    // Lines appended since the extraction follow the edited day.
    std::string_view added = now.substr(ex.size);
    if (!ex.ends_with_line_end) {
      if (added.rfind("\r\n", 0) == 0)
        added.remove_prefix(2);
      else if (added.rfind("\n", 0) == 0)
        added.remove_prefix(1);
    }
    out.reserve(out.size() + ex.rest.size() + edited.size() + added.size() + 2);
    out.append(ex.rest);
    out += edited;
    out += added;
    if (!added.empty() && added.back() != '\n') out += "\r\n";
  } else {
    // The file was rewritten meanwhile: take the day out of the current file. Its
    // lines that were not in the extraction were written since (an append before
    // the rewrite, another edit) and stay, after the edited text.
    std::vector<std::string> taken;
    Separate(now, ex.day, taken, out);
    out += edited;
    std::vector<std::string> extracted = ex.raw_lines;
    if (encoding != ex.encoding)
      for (std::string& raw : extracted) raw = fh::Encode(fh::Decode(raw, ex.encoding), encoding);
    for (const auto& line : LinesNotIn(taken, extracted)) {
      out += line;
      out += "\r\n";
    }
  }
  fh::ReplaceFile(data_file, out, &lock, TempFilePath(data_file));
}

void AbandonEdit(const fs::path& data_file) {
  fh::FileLock lock(data_file);
  fh::RemoveLeftoverTemporaries(data_file, TempFilePath(data_file), &lock);
}

}  // namespace schedule
