/*
 * Gives the operations on the data file their common ground: its mapped bytes, a cut of them into
 * pieces that threads read side by side, and the appending of whole lines. A caller passes the
 * number of pieces from PiecesToRead to ReadPieces and merges its results by index, which restores
 * file order. The pieces are views into the mapping, so the Content must outlive them.
 */
#include "content.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <thread>

#include "formshost/thread_or_here.h"

namespace schedule::detail {

Content::Content(const std::filesystem::path& file) {
  // A missing file (or a link to none) has no lines; a folder or a FIFO under the
  // name is refused by the map rather than read as empty.
  std::error_code ec;
  // Pages come in as read: large files are read in pieces on several threads.
  if (std::filesystem::exists(file, ec)) map_ = std::make_unique<fh::MappedFile>(file, fh::MappedFile::Pages::kAsRead);
}

// std::hash promises equal values only within one run of the program, so compare the result in
// memory and never store it.
std::uint64_t Hash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

namespace {

constexpr std::size_t kPieceBytes = std::size_t{4} << 20;
constexpr std::size_t kMostThreads = 8;

}  // namespace

std::vector<std::string_view> PiecesToRead(std::string_view bytes) {
  // The division rounds down: 11 MB gives 2 pieces if the machine has two threads, and less than 8
  // MB gives 1. hardware_concurrency() may return 0, hence the 1U.
  const std::size_t n = std::clamp<std::size_t>(
      std::min<std::size_t>(bytes.size() / kPieceBytes, std::max(1U, std::thread::hardware_concurrency())), 1,
      kMostThreads);
  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  for (std::size_t i = 1; i < n && begin < bytes.size(); ++i) {
    // Starting no earlier than `begin` matters when a long line has already run past this cut
    // point.
    const std::size_t nl = bytes.find('\n', std::max(begin, bytes.size() / n * i));
    if (nl == std::string_view::npos) break;
    pieces.push_back(bytes.substr(begin, nl + 1 - begin));
    begin = nl + 1;
  }
  // The last piece is empty when a cut fell on the final line end, so there is at least one piece
  // even for no bytes.
  pieces.push_back(bytes.substr(begin));
  return pieces;
}

void ReadPieces(std::size_t pieces, const std::function<void(std::size_t)>& read) {
  // One slot per piece lets the threads record failures without a lock; an exception leaving a
  // std::thread would terminate the program.
  std::vector<std::exception_ptr> failed(pieces);
  const auto guarded = [&](std::size_t i) {
    try {
      read(i);
    } catch (...) {
      failed[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < pieces; ++i) threads.push_back(fh::ThreadOrHere([&guarded, i] { guarded(i); }));
  if (pieces > 0) guarded(0);
  // Joined before any rethrow, because the threads still use `guarded` and `failed` in this frame.
  for (std::thread& t : threads)
    if (t.joinable()) t.join();
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
}

namespace {
std::size_t CharLength(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }
}  // namespace

std::string_view Utf8Prefix(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i += CharLength(static_cast<unsigned char>(s[i]));
  return s.substr(0, std::min(i, s.size()));
}

std::string_view Utf8AfterFirst(std::string_view s) {
  return s.empty() ? s : s.substr(std::min(s.size(), CharLength(static_cast<unsigned char>(s[0]))));
}

std::string LineEndNeeded(const std::filesystem::path& file) {
  if (!fh::FileExists(file)) return {};
  // O_NONBLOCK keeps the open from waiting for a writer on a FIFO.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  char last = '\n';
  const off_t size = ::lseek(fd, 0, SEEK_END);
  bool needed = size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
  // The byte-order mark alone is no line: the first line follows it directly.
  char head[3];
  if (needed && size == 3 && ::pread(fd, head, 3, 0) == 3 && std::string_view(head, 3) == fh::kUtf8Bom) needed = false;
  ::close(fd);
  return needed ? "\r\n" : "";
}

void AppendLines(const std::filesystem::path& data_file, std::string_view bytes) {
  fh::FileLock lock(data_file);
  std::string out = LineEndNeeded(data_file);
  out += bytes;
  fh::AppendToFile(data_file, out, &lock);
}

}  // namespace schedule::detail
