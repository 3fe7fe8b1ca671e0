/*
 * Reads a notebook by file offset, so that a memo can be shown without loading the whole file.
 * NotebookFile holds the descriptor and the size found at opening; ScanFile walks it in blocks and
 * notes the headers with their spans, and Locate and LocateReading match a list row to one of
 * them. The remaining functions take a memo's text or bytes from its span, or fingerprint the
 * file. Spans from ScanFile are file offsets: once a memo has been read into a string, its span
 * must be made relative to that string.
 */
#include "notebook_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "formshost/encoding.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"

namespace notebook::detail {

namespace {
constexpr std::size_t kBlock = 1 << 20;

// Reads up to `n` bytes at `at`; fewer only at the end of the file.
std::size_t ReadAt(int fd, std::uint64_t at, char* to, std::size_t n, const std::filesystem::path& file) {
  std::size_t done = 0;
  while (done < n) {
    // A read may return less than asked, so the loop goes on until `n` bytes or the end. pread
    // leaves the descriptor's position alone, so calls do not depend on their order.
    const ssize_t got = ::pread(fd, to + done, n - done, static_cast<off_t>(at + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fh::ThrowFileError(errno, file);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}
}  // namespace

NotebookFile::NotebookFile(const std::filesystem::path& file) : path_(file) {
  // A missing notebook is no error: without a descriptor the read methods return nothing.
  if (!fh::FileExists(file)) return;
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fh::ThrowFileError(errno, file);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    // close may change errno. It must be called here because the destructor does not run when a
    // constructor throws.
    const int err = errno;
    ::close(fd_);
    fh::ThrowFileError(err, file);
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
  // Must come after size_ is set, as Read cuts its range to it.
  mark_size_ = fh::MarkOf(fh::DetectEncoding(Read(0, fh::kUtf8Bom.size()))).size();
}

NotebookFile::~NotebookFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string NotebookFile::Read(std::uint64_t begin, std::uint64_t end) const {
  end = std::min(end, size_);
  if (fd_ < 0 || begin >= end) return {};
  std::string bytes(static_cast<std::size_t>(end - begin), '\0');
  // The file may have shrunk since it was opened; this drops the unread zero bytes.
  bytes.resize(ReadAt(fd_, begin, bytes.data(), bytes.size(), path_));
  return bytes;
}

std::size_t NotebookFile::ReadInto(std::uint64_t at, char* to, std::size_t n) const {
  return fd_ < 0 ? 0 : ReadAt(fd_, at, to, n, path_);
}

FileLayout ScanFile(const NotebookFile& file, std::size_t max_memos) {
  FileLayout out;
  Layout& l = out.layout;
  l.preamble_end = file.size();
  out.encoding = file.mark_size() > 0 ? fh::Encoding::kUtf8 : fh::Encoding::kCp932;
  if (max_memos == 0) return out;
  const fh::Encoding enc = out.encoding;
  bool found_any = false;
  // One line (without its line end); true once the memos wanted are found.
  auto line = [&](std::uint64_t at, std::string_view content, std::uint64_t next) {
    if (content.empty() || content[0] != '[' || !IsHeaderLine(content, enc)) return false;
    if (!found_any) {
      l.preamble_end = at;
      found_any = true;
    } else {
      l.memos.back().end = at;
      // This header only closes the last memo wanted. Stopping here leaves `complete` unset, which
      // tells LocateReading that more headers may follow.
      if (l.memos.size() == max_memos) return true;
    }
    l.memos.push_back(MemoSpan{at, next, file.size()});
    out.headers.emplace_back(content);
    return false;
  };
  // `buffer` holds a block, after the start of a line that began with "[" in
  // the block before (only such a line can be a header, so only it is kept).
  std::string buffer;
  std::uint64_t base = fh::MarkOf(enc).size();  // the file offset of buffer[0]: the mark is no line
  bool skipping = false;                        // inside a line that cannot be a header, up to its end
  // The first blocks are small, as the first memos are what most readers need.
  std::size_t block = 64 << 10;
  while (true) {
    const std::size_t kept = buffer.size();
    buffer.resize(kept + block);
    const std::uint64_t from = base + kept;
    buffer.resize(kept + (from < file.size() ? file.ReadInto(from, buffer.data() + kept, block) : 0));
    block = std::min(block * 2, kBlock);
    const bool at_end = buffer.size() == kept;
    std::size_t p = 0;
    while (true) {
      const void* found = std::memchr(buffer.data() + p, '\n', buffer.size() - p);
      if (!found) break;
      const auto e = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data());
      if (skipping) {
        skipping = false;
      } else {
        std::string_view content(buffer.data() + p, e - p);
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        if (line(base + p, content, base + e + 1)) return out;
      }
      p = e + 1;
    }
    if (at_end) {
      // A last line without line end.
      if (p < buffer.size() && !skipping) line(base + p, std::string_view(buffer).substr(p), base + buffer.size());
      out.complete = true;
      return out;
    }
    // Keeps an unfinished possible header for the next round. In a CP932 notebook whose first
    // block of 65536 bytes ends in a line begun at 65530, base becomes 65530, 6 bytes stay, and
    // reading goes on at 65536.
    if (p < buffer.size() && !skipping && buffer[p] == '[') {
      buffer.erase(0, p);
      base += p;
    } else {
      // Remembers that the next block starts in mid-line; otherwise a "[" at its start would pass
      // for the start of a line.
      skipping = skipping || p < buffer.size();
      base += buffer.size();
      buffer.clear();
    }
  }
}

// Headers need not be unique, so the row's own position is tried first, then the nearest equal
// header. On a tie the earlier wins: for index 5 with matches at 3 and 7 the result is 3.
std::optional<std::size_t> Locate(const FileLayout& layout, const MemoRow& row) {
  const auto& headers = layout.headers;
  if (row.index < headers.size() && headers[row.index] == row.header) return row.index;
  std::optional<std::size_t> best;
  std::size_t best_distance = SIZE_MAX;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    if (headers[i] != row.header) continue;
    const std::size_t d = i > row.index ? i - row.index : row.index - i;
    if (d < best_distance) best = i, best_distance = d;
  }
  return best;
}

// May replace `layout` by a full scan, so the returned index belongs to the layout as it is after
// the call, and spans must be taken from it then.
std::optional<std::size_t> LocateReading(const NotebookFile& file, FileLayout& layout, const MemoRow& row) {
  if (row.index < layout.headers.size() && layout.headers[row.index] == row.header) return row.index;
  if (!layout.complete) layout = ScanFile(file);
  return Locate(layout, row);
}

std::string JoinedText(std::string_view bytes, const MemoSpan& m, fh::Encoding encoding) {
  std::string text;
  bool first = true;
  for (const auto line : TextLines(bytes, m)) {
    if (!first) text += "\r\n";
    text += fh::Decode(line, encoding);
    first = false;
  }
  return text;
}

// Drops the last line end, so a memo compares equal whether or not its final line had one.
std::string StoredBytes(std::string_view bytes, const MemoSpan& m) {
  std::string_view memo = bytes.substr(m.begin, m.end - m.begin);
  if (memo.ends_with('\n')) memo.remove_suffix(1);
  if (memo.ends_with('\r')) memo.remove_suffix(1);
  return std::string(memo);
}

std::string MemoBytes(const NotebookFile& file, const MemoSpan& m) {
  std::string memo = file.Read(m.begin, m.end);
  // A last memo without a line end would otherwise run into whatever is written after it.
  if (!memo.empty() && memo.back() != '\n') memo += "\r\n";
  return memo;
}

// Uses the file's identity and times, not its content: a file renamed over the notebook gives
// another value even with equal bytes. A file that cannot be examined gives an empty fingerprint.
Fingerprint FingerprintOfFile(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (const auto word :
       {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_mtim.tv_sec), static_cast<std::uint64_t>(st.st_mtim.tv_nsec),
        static_cast<std::uint64_t>(st.st_ctim.tv_sec), static_cast<std::uint64_t>(st.st_ctim.tv_nsec)}) {
    h ^= word;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  return Fingerprint{static_cast<std::uint64_t>(st.st_size), h};
}

}  // namespace notebook::detail
