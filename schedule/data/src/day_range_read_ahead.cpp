/*
 * Runs ReadDayRange on a thread of its own and hands over the result through a future. Start notes
 * the request and the file's stamp before the thread begins, and take compares both again after
 * the read has ended, so a change of the file during the read discards the days.
 */
#include "schedule/day_range_read_ahead.h"

#include <system_error>

namespace schedule {

DayRangeReadAhead::~DayRangeReadAhead() {
  if (days_.valid()) days_.wait();
}

DayRangeReadAhead DayRangeReadAhead::Start(const std::filesystem::path& data_file, fh::Date first, int count) {
  DayRangeReadAhead ahead;
  ahead.file_ = data_file;
  ahead.first_ = first;
  ahead.count_ = count;
  ahead.before_ = fh::StampOf(data_file);
  try {
    ahead.days_ = std::async(std::launch::async, [data_file, first, count]() -> std::optional<DayEntries> {
      try {
        return ReadDayRange(data_file, first, count);
      } catch (...) {
        return std::nullopt;  // the window's own read reports it
      }
    });
  } catch (const std::system_error&) {
    return {};
  }
  return ahead;
}

std::optional<DayEntries> DayRangeReadAhead::take(const std::filesystem::path& data_file, fh::Date first, int count) {
  if (!days_.valid()) return std::nullopt;
  // get() waits for the read and empties the future, so even a mismatch uses up the result.
  std::optional<DayEntries> days = days_.get();
  if (data_file != file_ || first != first_ || count != count_ || before_ != fh::StampOf(data_file))
    return std::nullopt;
  return days;
}

}  // namespace schedule
