/*
 * Groups the raw lines of the data file into dated entries and writes dates back as tokens.
 * ReadDataLines loads the lines and settles their encoding, then ReadEntries splits each line and
 * lets ReadEntryDate decide whether it opens an entry or continues the one before. Import puts its
 * notes lines through ReadEntryDate too, so changing what counts as a date moves entry boundaries
 * on both sides.
 */
#include "ics_entries.h"

#include <chrono>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "schedule/datetoken.h"

namespace schedule::ics {

namespace {

bool Digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

// Has no check of its own: callers run Digits first and pass two characters, so the result is 0 to
// 99.
unsigned Number(std::string_view s) {
  unsigned v = 0;
  for (char c : s) v = v * 10 + static_cast<unsigned>(c - '0');
  return v;
}

}  // namespace

std::optional<EntryDate> ReadEntryDate(std::string_view token, int pivotYear) {
  const std::string p = PadToken(token, true);
  EntryDate d;
  if (p.size() == 8 && p[2] == '/' && p[5] == '/' && Digits(p.substr(0, 2)) && Digits(p.substr(3, 2)) &&
      Digits(p.substr(6, 2))) {
    d.form = EntryDate::kOneDay;
    d.year = fh::ExpandTwoDigitYear(static_cast<int>(Number(p.substr(0, 2))), pivotYear);
    d.month = Number(p.substr(3, 2));
    d.day = Number(p.substr(6, 2));
    const std::chrono::year_month_day ymd{std::chrono::year{d.year}, std::chrono::month{d.month},
                                          std::chrono::day{d.day}};
    // The digit checks let "25/02/30" through; only the calendar check turns it away.
    if (!ymd.ok()) return std::nullopt;
    return d;
  }
  if (p.size() == 5 && p[2] == '/' && Digits(p.substr(0, 2)) && Digits(p.substr(3, 2))) {
    d.form = EntryDate::kYearly;
    d.month = Number(p.substr(0, 2));
    d.day = Number(p.substr(3, 2));
    // 02/29 is a day of the leap years only.
    if (!std::chrono::year_month_day{std::chrono::year{2000}, std::chrono::month{d.month}, std::chrono::day{d.day}}
             .ok())
      return std::nullopt;
    return d;
  }
  if (p.size() == 2 && Digits(p)) {
    d.form = EntryDate::kMonthly;
    d.day = Number(p);
    if (d.day < 1 || d.day > 31) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

std::string EntryToken(const EntryDate& d) {
  char text[16];
  switch (d.form) {
    case EntryDate::kOneDay:
      // In C++ the remainder of a negative year is negative, so 100 is added before the second %:
      // 2025 gives 25, -5 gives 95.
      std::snprintf(text, sizeof text, "%02d/%02u/%02u", ((d.year % 100) + 100) % 100, d.month, d.day);
      break;
    case EntryDate::kYearly:
      std::snprintf(text, sizeof text, "%02u/%02u", d.month, d.day);
      break;
    case EntryDate::kMonthly:
      std::snprintf(text, sizeof text, "%02u", d.day);
      break;
  }
  return text;
}

std::vector<Entry> ReadEntries(const std::filesystem::path& dataFile, int pivotYear) {
  const DataLines data = ReadDataLines(dataFile);
  return ReadEntries(data.lines, pivotYear, data.encoding);
}

DataLines ReadDataLines(const std::filesystem::path& dataFile) {
  DataLines data;
  if (!fh::FileExists(dataFile)) return data;
  data.lines = fh::ReadLines(dataFile);
  if (!data.lines.empty() && data.lines[0].raw.starts_with(fh::kUtf8Bom)) {
    data.encoding = fh::Encoding::kUtf8;
    // Left in place, the mark would become part of the first line's token.
    data.lines[0].raw.erase(0, fh::kUtf8Bom.size());
  }
  return data;
}

std::vector<Entry> ReadEntries(const std::vector<fh::Line>& lines, int pivotYear, fh::Encoding encoding) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = fh::Decode(lines[i].raw, encoding);
    const SplitLine s = Split(line);
    // A date with no space after it opens no entry, so a bare "12/24" line becomes a notes line.
    const auto date = s.space ? ReadEntryDate(s.token, pivotYear) : std::nullopt;
    if (date) {
      entries.push_back(Entry{std::string(s.token), *date, std::string(s.text), {}, line, i, 1});
    } else if (!entries.empty()) {
      entries.back().notes.push_back(line);
      ++entries.back().count;
      // raw grows from decoded text along with count. With lines "memo", "12/24 a", "b", the entry
      // has first 1, count 2 and raw "12/24 a\nb".
      entries.back().raw += "\n" + line;
    }
  }
  return entries;
}

std::optional<LeadingTime> ReadLeadingTime(std::string_view text) {
  // "09:30 " with nothing after it passes and leaves rest empty; "9:30 x" fails because its third
  // character is not the colon.
  if (text.size() < 6 || text[2] != ':' || text[5] != ' ' || !Digits(text.substr(0, 2)) || !Digits(text.substr(3, 2)))
    return std::nullopt;
  const int h = static_cast<int>(Number(text.substr(0, 2))), m = static_cast<int>(Number(text.substr(3, 2)));
  if (h > 23 || m > 59) return std::nullopt;
  return LeadingTime{h, m, std::string(text.substr(6))};
}

}  // namespace schedule::ics
