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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/encoding.h"

namespace fh {

namespace fs = std::filesystem;

// One line of a text file: the raw CP932 bytes without the line end.
struct Line {
  std::string raw;
  std::string text() const;  // decoded UTF-8 (lenient, see FromCp932)
};

// The whole content of a file, read through a read-only memory map (or empty).
// Throws RuntimeError 53/76 when the file is missing.
class MappedFile {
 public:
  // How the pages come in: all as the file is mapped (best for one reader
  // going through the whole file), or each as it is first read (best for
  // threads reading pieces of a large file at once: bringing in the whole file
  // at the map holds the process's memory map, which the other threads need).
  enum class Pages { kAtMap, kAsRead };
  explicit MappedFile(const fs::path& file, Pages pages = Pages::kAtMap);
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
// The same in a file of `encoding`.
std::string EncodeText(std::string_view utf8, Encoding encoding);

bool FileExists(const fs::path& file);                      // a regular file (or link to one) exists
void DeleteFile(const fs::path& file);                      // throws 53 when missing
void RenameFile(const fs::path& from, const fs::path& to);  // throws 58 when `to` exists
void CopyFile(const fs::path& from, const fs::path& to);    // overwrites `to`, atomically
// Creates an empty file when none exists; never truncates and never opens an existing
// file for writing (a read-only file stays readable).
void EnsureFileExists(const fs::path& file);

// Shared files are plain files. Something else under their name (a folder, a FIFO, a
// device, a link where no link is followed) is refused with RuntimeError 75 and the
// text "「NAME」は通常のファイルではありません。" before it is opened, so nothing
// blocks or is reported as done.
[[noreturn]] void ThrowNotRegularFile(const fs::path& file);

// The file a path names once its symbolic links are followed (the path itself when
// it is no link). Rewrites, appends and locks act on this file, so a TALO.DAT linked
// into another folder stays a link and its target gets the new content.
fs::path ResolveLinks(const fs::path& file);

// Throws RuntimeError 70 when an existing `file` cannot be written (its mode
// allows no writing, even for the superuser), so that a rewrite by rename does not
// replace a read-only file.
void CheckWritable(const fs::path& file);

// Exclusive advisory lock (flock) on a lock file beside the file `target` names
// (its links followed): folder + "." + upper-case file name + ".lock". The lock
// file stays; it is never the data itself, so replacing the target by rename keeps
// the lock valid. It is opened without following a link. Blocks until held. Every
// process that rewrites or appends a shared file takes this lock.
class FileLock {
 public:
  explicit FileLock(const fs::path& target);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  const fs::path& target() const { return target_; }  // links followed

 private:
  fs::path target_;
  int fd_ = -1;
};

// Whether an append follows a symbolic link at the file's name (a shared file the
// user may link elsewhere) or refuses it (a side file such as an archive, which a
// planted link must not redirect).
enum class Links { kFollow, kRefuse };

// Appends raw bytes to `file` (created when missing) and flushes them to disk;
// returns the file's size before. An append that fails (a full disk) is undone:
// the file is cut back to its old size, so no partial line stays. Takes the
// FileLock of `file` unless the caller passes the lock it already holds.
std::uint64_t AppendToFile(const fs::path& file, std::string_view bytes, const FileLock* held = nullptr,
                           Links links = Links::kFollow);
// Cuts `file` back to `size` bytes (undoes an append whose companion step failed).
void TruncateFile(const fs::path& file, std::uint64_t size);

// Atomic replace: writes `content` in full to a new temporary file beside the file
// `target` names (links followed), fsyncs it, renames it over that file and fsyncs
// the folder. A crash at any moment leaves either the old or the new file whole;
// any other failure removes the temporary file and leaves the old file as it was.
// The temporary file is created exclusively (never through a planted link) under a
// fresh name: `temp`'s file name (default: the target's name + ".$$$") + "." + six
// random characters. It gets the mode, owner and group of the file it replaces
// (owner and group where permitted). A read-only target is refused (CheckWritable).
// Takes the FileLock of `target` unless the caller passes the lock it already holds.
void ReplaceFile(const fs::path& target, std::string_view content, const FileLock* held = nullptr,
                 const fs::path& temp = {});

// Removes temporary files that rewrites of `target` left behind when their process
// died (`temp` as for ReplaceFile; the bare name too). Takes the FileLock of
// `target` unless held, so no rewrite in progress loses its file.
void RemoveLeftoverTemporaries(const fs::path& target, const fs::path& temp = {}, const FileLock* held = nullptr);

// Fault injection for tests. The file code calls FaultPoint(step) before each step
// of a rewrite or append ("replace.open", "replace.write", "replace.fsync",
// "replace.rename", "replace.dirsync", "append.write", ...). A test installs a hook
// that throws or calls _exit at the Nth point; an empty hook (the default) does nothing.
using FaultHook = std::function<void(std::string_view step)>;
void SetFaultHook(FaultHook hook);
void FaultPoint(std::string_view step);

// A full disk for tests: after `bytes` more bytes written by the file code, every
// write fails as on a full disk (ENOSPC, RuntimeError 61); the bytes that fitted
// are on disk. std::nullopt (the default) removes the limit.
void SetWriteLimit(std::optional<std::uint64_t> bytes);

}  // namespace fh
