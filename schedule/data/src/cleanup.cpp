#include "content.h"
#include "formshost/textfile.h"
#include "schedule/datafile.h"
#include "schedule/datetoken.h"

namespace schedule {

int CleanUp(const fs::path& data_file, fh::Date today) {
  const fh::Date limit = fh::AddDays(today, -30);
  const int pivot = fh::Year(today);
  fh::FileLock lock(data_file);
  const detail::Content content(data_file);  // refuses a folder or a FIFO
  fh::CheckWritable(data_file);              // before the archive gets a line
  int count = 0;
  bool removing = false;
  std::string keep(fh::MarkOf(content.encoding())), archive;  // the mark stays first
  detail::EachLine(content.lines(), [&](std::string_view line) {
    auto to = [&](std::string& out) {
      out += line;
      out += "\r\n";
    };
    const std::size_t space = line.find(' ');
    const std::size_t slash = line.find('/');
    if (space == 8 && slash == 2) {
      // A full "YY/MM/DD" entry; one whose date cannot be read is treated as a
      // line of no date below rather than ending the clean-up.
      if (const auto date = fh::TryParseDate(line.substr(0, 8), pivot)) {
        if (*date < limit) {
          to(archive);
          ++count;
          removing = true;
        } else {
          to(keep);
          removing = false;
        }
        return;
      }
    }
    if (removing) {
      // A line dated in any form is an entry of its own ("05 家賃" after a removed
      // entry is a monthly entry, not its notes), and so is anything the date
      // conversion reads as a date or time.
      const std::string_view token = line.substr(0, space);
      if (space != std::string_view::npos && space < 9 && (IsDateOrTime(token, pivot) || IsEntryToken(token))) {
        to(keep);
        removing = false;
      } else {
        to(archive);  // a notes line of the removed entry
      }
    } else if (!line.empty()) {
      to(keep);
    }
  });
  // The archive first: a crash between the two steps leaves lines in both files,
  // never in neither. It is opened for appending even when nothing is removed, so
  // every clean-up leaves a "Talo.DON" beside TALO.DAT; a link planted under its
  // name is refused. A failed append is undone by the append itself; a failed
  // rewrite takes the archived lines back out of the archive.
  const fs::path archive_file = ArchiveFilePath(data_file);
  if (!archive.empty()) archive.insert(0, detail::LineEndNeeded(archive_file));
  const std::uint64_t archive_size = fh::AppendToFile(archive_file, archive, nullptr, fh::Links::kRefuse);
  if (fh::FileExists(data_file)) {
    try {
      fh::ReplaceFile(data_file, keep, &lock, TempFilePath(data_file));
    } catch (...) {
      fh::TruncateFile(archive_file, archive_size);
      throw;
    }
  }
  return count;
}

}  // namespace schedule
