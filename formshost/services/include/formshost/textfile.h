// Line-oriented text files in CP932 with CR LF line ends, and the safe way to
// rewrite and append shared files.
//
// Reading accepts CR LF and LF-only line ends and a last line without a line end;
// a line keeps its raw bytes (without the line end) so that a line an operation
// does not change is written back byte for byte. NUL bytes and very long lines are
// ordinary bytes. Writing always ends every line with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

namespace fs = std::filesystem;

// One line of a text file: the raw CP932 bytes without the line end.
struct Line {
  std::string raw;
  std::string Text() const;  // decoded UTF-8 (lenient, see FromCp932)
};

// The whole content of a file, read through a read-only memory map (or empty).
// Throws RuntimeError 53/76 when the file is missing.
class MappedFile {
 public:
  explicit MappedFile(const fs::path& file);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::string_view bytes() const { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
};

// Calls `each` with the raw bytes of every line of `content` (line end removed:
// LF, and a CR just before it). A final line without a line end is a line; an
// empty content has no lines.
void ForEachLine(std::string_view content, const std::function<void(std::string_view)>& each);
std::vector<std::string_view> SplitLines(std::string_view content);

// Raw lines of a file. Throws RuntimeError 53/76 when the file is missing.
std::vector<Line> ReadLines(const fs::path& file);
// Decoded UTF-8 lines of a file.
std::vector<std::string> ReadTextLines(const fs::path& file);
// Whole raw content of a file.
std::string ReadFileBytes(const fs::path& file);

// Raw lines joined, each followed by CR LF.
std::string JoinCrLf(const std::vector<Line>& lines);
// A UTF-8 text with "\n", "\r\n" or "\r" line breaks, as CP932 with CR LF line
// breaks (no line end added at the end). Throws UnstorableTextError.
std::string EncodeText(std::string_view utf8);

bool FileExists(const fs::path& file);     // a regular file (or link to one) exists
void DeleteFile(const fs::path& file);     // throws 53 when missing
void RenameFile(const fs::path& from, const fs::path& to);  // throws 58 when `to` exists
void CopyFile(const fs::path& from, const fs::path& to);    // overwrites `to`, atomically
// Creates an empty file when none exists; never truncates.
void EnsureFileExists(const fs::path& file);

// Exclusive advisory lock (flock) on a lock file beside `target`: folder of target +
// "." + upper-case file name + ".lock" (the lock file stays; it is never the data
// itself, so replacing the target by rename keeps the lock valid). Blocks until held.
// Every process that rewrites or appends a shared file takes this lock.
class FileLock {
 public:
  explicit FileLock(const fs::path& target);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  const fs::path& target() const { return target_; }

 private:
  fs::path target_;
  int fd_ = -1;
};

// Appends raw bytes to `file` (created when missing) and flushes them to disk.
// Takes the FileLock of `file` unless the caller passes the lock it already holds.
void AppendToFile(const fs::path& file, std::string_view bytes, const FileLock* held = nullptr);

// Atomic replace: writes `content` in full to `temp` (default: `target` + ".$$$"
// beside it), fsyncs it, renames it over `target` and fsyncs the folder. A crash at
// any moment leaves either the old or the new target whole. Takes the FileLock of
// `target` unless the caller passes the lock it already holds.
void ReplaceFile(const fs::path& target, std::string_view content, const FileLock* held = nullptr,
                 const fs::path& temp = {});

// Fault injection for tests. The file code calls FaultPoint(step) before each step
// of a rewrite or append ("replace.open", "replace.write", "replace.fsync",
// "replace.rename", "replace.dirsync", "append.write", ...). A test installs a hook
// that throws or calls _exit at the Nth point; an empty hook (the default) does nothing.
using FaultHook = std::function<void(std::string_view step)>;
void SetFaultHook(FaultHook hook);
void FaultPoint(std::string_view step);

}  // namespace fh
