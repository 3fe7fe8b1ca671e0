#include "content.h"
#include "formshost/textfile.h"
#include "schedule/datafile.h"
#include "schedule/datetoken.h"

namespace schedule {

int CleanUp(const fs::path& data_file, fh::Date today) {
  const fh::Date limit = fh::AddDays(today, -30);
  const int pivot = fh::Year(today);
  fh::FileLock lock(data_file);
  const detail::Content content(data_file);
  std::string keep, archive;
  int count = 0;
  bool removing = false;
  detail::EachLine(content.bytes(), [&](std::string_view line) {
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
      if (space != std::string_view::npos && space < 9 && IsDateOrTime(line.substr(0, space), pivot)) {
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
  // every clean-up leaves a "Talo.DON" beside TALO.DAT.
  fh::AppendToFile(ArchiveFilePath(data_file), archive);
  if (fh::FileExists(data_file)) fh::ReplaceFile(data_file, keep, &lock, TempFilePath(data_file));
  return count;
}

}  // namespace schedule
