// What tells one state of a file from another: its inode, size and times of
// change. A file replaced by rename gets a new inode; one appended to or
// written in place, a new size or change time.
#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace fh {

struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long ctime_ns = 0;
  long long mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of `file` now (a link's target); one that does not exist when it is missing.
inline FileStamp StampOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return {true,
          st.st_dev,
          st.st_ino,
          st.st_size,
          st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec,
          st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace fh
