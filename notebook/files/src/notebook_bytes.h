// Helpers shared by the readers and the rewrites (not part of the interface).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/memo_format.h"
#include "notebook/memo_list.h"

namespace notebook::detail {

// A notebook read through its descriptor in blocks, from the start: nothing is
// mapped, and only the bytes a caller asks for are read. Missing: no bytes.
class NotebookFile {
 public:
  explicit NotebookFile(const std::filesystem::path& file);
  ~NotebookFile();
  NotebookFile(const NotebookFile&) = delete;
  NotebookFile& operator=(const NotebookFile&) = delete;
  bool exists() const { return fd_ >= 0; }
  std::uint64_t size() const { return size_; }
  // The bytes of the byte-order mark a UTF-8 notebook begins with (0 for CP932).
  std::uint64_t mark_size() const { return mark_size_; }
  // The bytes of [begin, end) (cut at the end of the file).
  std::string Read(std::uint64_t begin, std::uint64_t end) const;
  // Reads up to `n` bytes at `at` into `to`; returns how many (fewer only at the end).
  std::size_t ReadInto(std::uint64_t at, char* to, std::size_t n) const;
  int fd() const { return fd_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t mark_size_ = 0;
};

// The memos of a notebook file as far as a reader needs them: the first
// `max_memos` (all by default), found by reading from the start and stopping at
// the header that follows the last one; the rest of the file is not read.
// `headers` holds the raw header line of each memo found.
struct FileLayout {
  fh::Encoding encoding = fh::Encoding::kCp932;  // told by the file's first bytes
  Layout layout;
  std::vector<std::string> headers;
  bool complete = false;  // every memo of the file is in `layout`
  // Where the bytes that the layout does not describe begin (the end of its last
  // memo, or of the preamble when it has none).
  std::uint64_t rest() const { return layout.memos.empty() ? layout.preamble_end : layout.memos.back().end; }
};
FileLayout ScanFile(const NotebookFile& file, std::size_t max_memos = SIZE_MAX);

// The memo of `row` in `layout`: at its position when the header there is the
// row's, else the memo with that header nearest to the position; nothing when no
// memo has it.
std::optional<std::size_t> Locate(const FileLayout& layout, const MemoRow& row);
// The same over a layout read only as far as the row: a row whose memo is not at
// its place (another window rewrote the file) is looked for in the whole file,
// which `layout` then describes.
std::optional<std::size_t> LocateReading(const NotebookFile& file, FileLayout& layout, const MemoRow& row);

// A memo's text lines decoded and joined by CR LF.
std::string JoinedText(std::string_view bytes, const MemoSpan& m, fh::Encoding encoding);
// A memo's stored bytes, its last line end left out (the last memo of a file may
// have none, and gets one when another memo is written after it).
std::string StoredBytes(std::string_view bytes, const MemoSpan& m);
// The bytes of a memo (header and text), read from the file.
std::string MemoBytes(const NotebookFile& file, const MemoSpan& m);

// Which file a window wrote last: the size and a hash of the identity of the
// notebook file (device, inode, change and modification times). Every rewrite
// puts a new file in the notebook's place, and a change in place moves its
// times, so a window that finds another fingerprint refuses to write its older
// copy over another's rewrite.
struct Fingerprint {
  std::uint64_t size = 0, hash = 0;
  bool operator==(const Fingerprint&) const = default;
};
Fingerprint FingerprintOfFile(const std::filesystem::path& file);  // {0, 0} when missing

}  // namespace notebook::detail
