#include "schedule/day_range_read_ahead.h"

#include <system_error>

namespace schedule {

namespace {

std::optional<struct stat> StatOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return st;
}

bool SameFile(const std::optional<struct stat>& a, const std::optional<struct stat>& b) {
  if (!a || !b) return !a && !b;
  return a->st_dev == b->st_dev && a->st_ino == b->st_ino && a->st_size == b->st_size &&
         a->st_mtim.tv_sec == b->st_mtim.tv_sec && a->st_mtim.tv_nsec == b->st_mtim.tv_nsec &&
         a->st_ctim.tv_sec == b->st_ctim.tv_sec && a->st_ctim.tv_nsec == b->st_ctim.tv_nsec;
}

}  // namespace

DayRangeReadAhead::~DayRangeReadAhead() {
  if (days_.valid()) days_.wait();
}

DayRangeReadAhead DayRangeReadAhead::Start(const std::filesystem::path& data_file, fh::Date first, int count) {
  DayRangeReadAhead ahead;
  ahead.file_ = data_file;
  ahead.first_ = first;
  ahead.count_ = count;
  ahead.before_ = StatOf(data_file);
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
  std::optional<DayEntries> days = days_.get();
  if (data_file != file_ || first != first_ || count != count_ || !SameFile(before_, StatOf(data_file)))
    return std::nullopt;
  return days;
}

}  // namespace schedule
