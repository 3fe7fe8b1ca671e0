// The schedule file TALO.DAT, shared by the calendar (TALO) and the notebook (FENKO).
//
// Every operation takes the path of TALO.DAT; its temporary file "Talo.$$$" and
// its archive "Talo.DON" live beside it. Every rewrite is an atomic replace, and
// every rewrite and append holds the advisory lock of TALO.DAT (fh::FileLock), so
// the two programs may run at once without losing a line. Lines an operation does
// not change are written back byte for byte; only the empty lines the rewrite
// drops are dropped. The file is CP932, or UTF-8 when it begins with the UTF-8
// byte-order mark, which every rewrite keeps first. Texts in and out are UTF-8; a
// text that the file's encoding cannot store is refused with
// fh::UnstorableTextError before anything is written. Failing file
// steps raise fh::RuntimeError. A TALO.DAT that is a link is written in the link's
// target; a read-only one is read, and writing it raises error 70; one that is no
// plain file (a folder, a FIFO) is refused with error 75 by every operation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/datetime.h"
#include "formshost/encoding.h"
#include "formshost/runtime_error.h"

namespace schedule {

namespace fs = std::filesystem;

// "TALO.DAT" in the application directory (matched without regard to case).
fs::path DataFilePath(const fs::path& app_dir);
// "Talo.$$$" beside it: the name the temporary files of a rewrite start with
// ("Talo.$$$.XXXXXX", each created exclusively under a fresh name).
fs::path TempFilePath(const fs::path& data_file);
fs::path ArchiveFilePath(const fs::path& data_file);  // "Talo.DON" beside it

// Creates an empty TALO.DAT when none exists (before each redraw of the calendar).
void EnsureDataFile(const fs::path& data_file);

// The outcome of converting TALO.DAT to UTF-8.
enum class Conversion { kConverted, kAlreadyUtf8, kUnreadableBytes };
// Rewrites a CP932 TALO.DAT as UTF-8 under its lock, in one atomic replace: the
// byte-order mark, then every line with its line end kept. A file with bytes
// that are no CP932 is left as it is (kUnreadableBytes): converting would lose
// them. A missing file becomes an empty UTF-8 one.
Conversion ConvertToUtf8(const fs::path& data_file);

// The entry texts of `count` consecutive days from `first` (the calendar reads 14
// from a Monday), per day in file order. Only lines whose month key is the month of
// the first or of the last day are compared. A missing file gives no entries.
struct DayEntries {
  fh::Date first;
  std::vector<std::vector<std::string>> days;  // days[i]: entries of first + i
  // Whether an entry of day i holds "*" (the calendar draws its weekday label red).
  bool Marked(std::size_t i) const;
};
DayEntries ReadDayRange(const fs::path& data_file, fh::Date first, int count = 14);

// Appends an entry from the calendar's entry form: date field (as typed, so "MM/DD"
// and "DD" make recurring entries) + " " + entry text, with " ▼" added here when
// `notes` is not empty; then the notes as typed (line breaks become CR LF).
void AppendEntry(const fs::path& data_file, std::string_view date_field, std::string_view text, std::string_view notes);

// Appends a schedule memo of the notebook. `result` is the due-date form's result
// "yy/mm/dd hh:nn"; `title` the memo title with its leading "〆"; `page_text` the
// memo text. Writes result + " " + title without its first character + " ▼", or,
// when the result has "00:00" at character 10, only its first 9 characters (the
// date and a space) + title rest + " ▼"; then the page text (its lines become
// continuation lines). An entry whose lines TALO.DAT already holds as they are
// (the same memo registered again) is not appended twice.
struct AppendedEntry {
  std::uint64_t offset = 0;
  std::string bytes;  // empty: nothing was appended
};
AppendedEntry AppendNotebookEntry(const fs::path& data_file, std::string_view result, std::string_view title,
                                  std::string_view page_text);
// Takes back an entry the notebook appended when its memo could not be written,
// under the lock, and only while TALO.DAT still holds those bytes where they were
// put; lines appended after them stay.
void TakeBackEntry(const fs::path& data_file, const AppendedEntry& entry);

// A day taken out of the file for the edit form. `text` (UTF-8, every line ended
// by CR LF) holds the day's entries with their continuation lines in file order.
// The rest of the file is kept in memory; TALO.DAT is not changed until the commit.
struct Extraction {
  fh::Date day;
  std::string text;
  // What the commit needs: the other lines, the raw bytes of the extracted lines,
  // and size and hash of TALO.DAT when it was read (to carry over later appends).
  std::string rest;
  std::vector<std::string> raw_lines;
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  bool ends_with_line_end = true;
  fh::Encoding encoding = fh::Encoding::kCp932;  // TALO.DAT's when it was read
};
Extraction ExtractDay(const fs::path& data_file, fh::Date day);

// Replaces TALO.DAT by the rest of the file, then the edited text (+ CR LF), then
// every line appended to TALO.DAT since the extraction. Lines of the edited text
// left unchanged keep their original bytes. An empty text deletes the day's
// entries. Should TALO.DAT have been rewritten by someone else meanwhile, the day
// is taken out of the current file instead, and the day's lines in it that were
// not in the extraction (written meanwhile) follow the edited text, so no line
// written by another program is lost.
void CommitEdit(const fs::path& data_file, const Extraction& extraction, std::string_view edited_text);

// Leaves TALO.DAT as it is (deletes temporary files a crashed rewrite left behind).
void AbandonEdit(const fs::path& data_file);

// Removes every "YY/MM/DD" entry dated earlier than today − 30 days, with its
// continuation lines, into "Talo.DON" (appended; a link there is refused);
// returns the number of entries removed. Entries exactly 30 days old, "MM/DD",
// "DD", hyphenated and unpadded entries stay, also directly after a removed entry
// (a line dated in any form is never a notes line). Empty lines outside removed
// entries are dropped. When the rewrite fails, the lines go back out of Talo.DON.
int CleanUp(const fs::path& data_file, fh::Date today);

// Every line (entries and notes alike) that contains `needle` (case-sensitive), in
// file order.
std::vector<std::string> Search(const fs::path& data_file, std::string_view needle);
// The lines joined for the message box, each followed by CR LF: the first `shown`
// lines, then, when there are more, "ほか N 行" with the number of the rest (so
// that a search over millions of lines shows a box that can be read).
inline constexpr std::size_t kSearchLinesShown = 1000;
std::string SearchText(const std::vector<std::string>& lines, std::size_t shown = kSearchLinesShown);

// What the search window needs: the first `shown` matching lines (decoded) and
// how many lines match in all; the lines after the first `shown` are only counted.
struct SearchResult {
  std::vector<std::string> lines;
  std::size_t count = 0;
};
SearchResult SearchShown(const fs::path& data_file, std::string_view needle, std::size_t shown = kSearchLinesShown);
// The same text as SearchText of every matching line.
std::string SearchText(const SearchResult& result);

// Today's and tomorrow's entry lines (no month test, no continuation lines); a
// missing file gives none.
struct Reminder {
  std::vector<std::string> today, tomorrow;
  bool empty() const { return today.empty() && tomorrow.empty(); }
  // "スケジュールが登録されています" CR LF today text CR LF tomorrow text, each
  // line of a text preceded by CR LF; "" when there is nothing to remind of.
  std::string Message() const;
};
Reminder ScanReminders(const fs::path& data_file, fh::Date today);

}  // namespace schedule
