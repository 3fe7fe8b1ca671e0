// TALO.DAT as a list of entries for the exchange (not part of the public interface).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formshost/datetime.h"
#include "formshost/textfile.h"

namespace schedule::ics {

// What a date token names: one day, a month and day of every year, or a day
// of every month.
struct EntryDate {
  enum Form { kOneDay, kYearly, kMonthly } form = kOneDay;
  int year = 0;        // kOneDay only (full year)
  unsigned month = 0;  // kOneDay and kYearly
  unsigned day = 0;
  bool operator==(const EntryDate&) const = default;
};

// The date a token names (unpadded and hyphenated tokens too); nothing for a
// token that is no date of the three forms.
std::optional<EntryDate> ReadEntryDate(std::string_view token, int pivotYear);
// The token in its zero-padded form ("YY/MM/DD", "MM/DD", "DD").
std::string EntryToken(const EntryDate& date);

// An entry of TALO.DAT (UTF-8): its token as written, text and notes lines.
struct Entry {
  std::string token;
  EntryDate date;
  std::string text;
  std::vector<std::string> notes;
  std::string raw;                   // the entry's lines as in the file, for a stable identity
  std::size_t first = 0, count = 0;  // its lines among the file's lines
};

// The entries of the file in file order; lines before the first entry belong
// to none and are left out.
std::vector<Entry> ReadEntries(const std::filesystem::path& dataFile, int pivotYear);
// Of raw lines stored in `encoding`.
std::vector<Entry> ReadEntries(const std::vector<fh::Line>& lines, int pivotYear,
                               fh::Encoding encoding = fh::Encoding::kCp932);

// The raw lines of TALO.DAT (none when it is missing) and its encoding: UTF-8
// when it begins with the byte-order mark, which is then no part of the first line.
struct DataLines {
  fh::Encoding encoding = fh::Encoding::kCp932;
  std::vector<fh::Line> lines;
};
DataLines ReadDataLines(const std::filesystem::path& dataFile);

// The UID the export gives an entry: from its lines, and `nth` counts the
// earlier entries with the same lines.
std::string EntryUid(const Entry& e, int nth);
// A calendar holding the one event of an entry.
std::string EntryCalendar(const Entry& e, const std::string& uid);

// A time "HH:MM " at the start of an entry text: hours and minutes, and the rest.
struct LeadingTime {
  int hour = 0, minute = 0;
  std::string rest;
};
std::optional<LeadingTime> ReadLeadingTime(std::string_view text);

// The mark the entry form adds to an entry with notes.
inline constexpr std::string_view kNotesMark = " ▼";

}  // namespace schedule::ics
