// The calendar's first two weeks read from TALO.DAT on a thread of their own
// while the program starts: the window system and the main window take as
// long as the read of a large file, so the first view need not wait for both
// one after the other.
#pragma once

#include <filesystem>
#include <future>
#include <optional>

#include "formshost/datetime.h"
#include "formshost/file_stamp.h"
#include "schedule/datafile.h"

namespace schedule {

class DayRangeReadAhead {
 public:
  DayRangeReadAhead() = default;  // nothing read ahead
  DayRangeReadAhead(DayRangeReadAhead&&) = default;
  DayRangeReadAhead& operator=(DayRangeReadAhead&&) = default;
  ~DayRangeReadAhead();

  // Starts reading ReadDayRange(data_file, first, count). Without a thread to
  // read on, nothing is read ahead.
  static DayRangeReadAhead Start(const std::filesystem::path& data_file, fh::Date first, int count);

  // The days read ahead, when they are those asked for and the file is still
  // the one they were read from (same file, size and change time as before the
  // read began); nothing otherwise, or when the read failed. Gives them once.
  std::optional<DayEntries> take(const std::filesystem::path& data_file, fh::Date first, int count);

 private:
  std::filesystem::path file_;
  fh::Date first_{};
  int count_ = 0;
  fh::FileStamp before_;  // the file as the read began
  std::future<std::optional<DayEntries>> days_;
};

}  // namespace schedule
