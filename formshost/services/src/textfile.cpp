/*
 * Reads, appends to, renames and locks text files whose lines end in CR LF or LF. Content comes in
 * through a read-only map or plain reads, and ForEachLine cuts it into views that last no longer
 * than those bytes. FileLock, an flock on a file beside the target, keeps appends and rewrites
 * apart: AppendToFile takes it itself unless the caller passes the lock it holds. The lock
 * resolves links first, so a link and its target share one lock.
 */
#include "formshost/textfile.h"

#include "formshost/encoding.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "file_primitives.h"
#include "formshost/codepage.h"
#include "formshost/runtime_error.h"

namespace fh {
namespace {

using detail::Fd;
using detail::OpenRegularOrThrow;
using detail::SyncOrThrow;
using detail::WriteAll;

// ASCII letters are raised to capitals so that data.txt and DATA.TXT share the lock
// .DATA.TXT.lock. The lock sits on a file of its own because a rewrite renames a new file over the
// target, and a lock on the old one would then guard nothing.
fs::path LockPathOf(const fs::path& target) {
  std::string name = target.filename().string();
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return target.parent_path() / ("." + name + ".lock");
}

}  // namespace

void ThrowNotRegularFile(const fs::path& file) {
  throw RuntimeError(kErrPathFileAccess, "「" + file.filename().string() + "」は通常のファイルではありません。");
}

// Follows the last part of the path one link at a time and stops at the first name that is no
// link, even a missing one, so a dangling link gives the place where its file would be created.
fs::path ResolveLinks(const fs::path& file) {
  fs::path p = file;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p;
    // Joined, not normalised: the system resolves any ".." after a linked folder right.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;  // a loop of links: opening it fails with ELOOP
}

void CheckWritable(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return;  // a missing file is created
  if (::access(file.c_str(), W_OK) != 0) ThrowFileError(errno, file);
  // access() lets root write to a file of mode 0444; the mode bits refuse it for root as well.
  if ((st.st_mode & 0222) == 0) throw RuntimeError(kErrPermissionDenied);
}

std::string Line::text() const { return FromCp932(raw); }

MappedFile::MappedFile(const fs::path& file, Pages pages) {
  Fd fd(OpenRegularOrThrow(file, O_RDONLY));
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) ThrowFileError(errno, file);
  size_ = static_cast<std::size_t>(st.st_size);
  if (size_ == 0) return;
  void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | (pages == Pages::kAtMap ? MAP_POPULATE : 0), fd.fd, 0);
  if (p == MAP_FAILED) ThrowFileError(errno, file);
  ::madvise(p, size_, MADV_SEQUENTIAL);
  data_ = static_cast<const char*>(p);
  mapped_ = true;
}

MappedFile::~MappedFile() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
}

// Gives the last line even without a newline, and no extra empty line after a final one. One CR
// before LF is dropped, others stay: "a\r\n\nb\r" gives a, an empty line, and b with its CR.
// Neither byte can be the second of a CP932 pair, so a byte search serves.
void ForEachLine(std::string_view content, const std::function<void(std::string_view)>& each) {
  const char* p = content.data();
  const char* const end = p + content.size();
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = nl ? nl : end;
    const char* line_end = (nl && stop > p && stop[-1] == '\r') ? stop - 1 : stop;
    each(std::string_view(p, static_cast<std::size_t>(line_end - p)));
    p = nl ? nl + 1 : end;
  }
}

// The views point into `content`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  ForEachLine(content, [&](std::string_view l) { lines.push_back(l); });
  return lines;
}

std::string ReadFileBytes(const fs::path& file) {
  // One copy out of the page cache: a map would add its page tables and its
  // unmapping to the same copy (and most files read whole are small).
  Fd fd(OpenRegularOrThrow(file, O_RDONLY));
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) ThrowFileError(errno, file);
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd.fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(errno, file);
    if (n == 0) break;  // the file was cut short meanwhile
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

std::vector<Line> ReadLines(const fs::path& file) {
  MappedFile m(file);
  std::vector<Line> lines;
  ForEachLine(m.bytes(), [&](std::string_view l) { lines.push_back(Line{std::string(l)}); });
  return lines;
}

std::vector<std::string> ReadTextLines(const fs::path& file) {
  MappedFile m(file);
  std::vector<std::string> lines;
  ForEachLine(m.bytes(), [&](std::string_view l) { lines.push_back(FromCp932(l)); });
  return lines;
}

std::string JoinCrLf(const std::vector<Line>& lines) {
  std::size_t n = 0;
  for (const auto& l : lines) n += l.raw.size() + 2;
  std::string out;
  out.reserve(n);
  for (const auto& l : lines) {
    out += l.raw;
    out += "\r\n";
  }
  return out;
}

std::string EncodeText(std::string_view utf8) { return EncodeText(utf8, Encoding::kCp932); }

// CR, LF and CR LF each become one CR LF: "a\rb\n\r\nc" gets one after a and two after b. Nothing
// is added at the end of the text.
std::string EncodeText(std::string_view utf8, Encoding encoding) {
  std::string crlf;
  crlf.reserve(utf8.size() + 16);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\r') {
      crlf += "\r\n";
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      crlf += "\r\n";
    } else {
      crlf += c;
    }
  }
  return Encode(crlf, encoding);
}

bool FileExists(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void DeleteFile(const fs::path& file) {
  if (::unlink(file.c_str()) != 0) ThrowFileError(errno, file);
}

void RenameFile(const fs::path& from, const fs::path& to) {
  if (!FileExists(from)) ThrowFileError(ENOENT, from);
  // renameat2 with RENAME_NOREPLACE is not on every file system; link + unlink
  // refuses an existing target just as well.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) throw RuntimeError(kErrFileExists);
    if (errno != EPERM && errno != EXDEV && errno != ENOTSUP) ThrowFileError(errno, to);
    if (FileExists(to)) throw RuntimeError(kErrFileExists);
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowFileError(errno, to);
    return;
  }
  ::unlink(from.c_str());
  detail::SyncFolder(to);
}

void CopyFile(const fs::path& from, const fs::path& to) {
  MappedFile m(from);
  // Copying a file onto itself works: ReplaceFile fills a new file and renames it into place while
  // the map still shows the old one.
  ReplaceFile(to, m.bytes());
}

void EnsureFileExists(const fs::path& file) {
  const fs::path real = ResolveLinks(file);
  struct stat st {};
  if (::stat(real.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) ThrowNotRegularFile(file);
    return;
  }
  if (errno != ENOENT) ThrowFileError(errno, real);
  const int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0)
    ::close(fd);
  else if (errno != EEXIST)
    ThrowFileError(errno, real);
}

FileLock::FileLock(const fs::path& target) : target_(ResolveLinks(target)) {
  const fs::path lock = LockPathOf(target_);
  fd_ = OpenRegularOrThrow(lock, O_RDWR | O_CREAT | O_NOFOLLOW);
  // The lock belongs to this open descriptor, not to the process: a second FileLock on the same
  // target would wait even in the same thread, so a caller that holds one must pass it on.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // Closed by hand, as the destructor does not run when the constructor throws; errno is saved
    // since close may change it.
    const int err = errno;
    ::close(fd_);
    ThrowFileError(err, lock);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::uint64_t AppendToFile(const fs::path& file, std::string_view bytes, const FileLock* held, Links links) {
  const fs::path real = links == Links::kFollow ? ResolveLinks(file) : file;
  detail::CheckHeld(held, ResolveLinks(file));
  std::optional<FileLock> own;
  if (!held) own.emplace(real);
  FaultPoint("append.open");
  Fd fd(OpenRegularOrThrow(real, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW));
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) ThrowFileError(errno, real);
  if ((st.st_mode & 0222) == 0) throw RuntimeError(kErrPermissionDenied);
  // Read under the lock, this is where the new bytes start: if 50 bytes are added to 100 and the
  // disk is full after 30, the catch below cuts the file back to 100.
  const auto old_size = static_cast<std::uint64_t>(st.st_size);
  try {
    FaultPoint("append.write");
    WriteAll(fd.fd, bytes, real);
    FaultPoint("append.fsync");
    SyncOrThrow(fd.fd, real);
  } catch (...) {
    // Undo the part that fitted: no half line stays behind.
    if (::ftruncate(fd.fd, static_cast<off_t>(old_size)) == 0) ::fsync(fd.fd);
    throw;
  }
  return old_size;
}

// Takes no lock of its own. A size beyond the present end makes the file longer, filled with zero
// bytes.
void TruncateFile(const fs::path& file, std::uint64_t size) {
  Fd fd(OpenRegularOrThrow(file, O_WRONLY | O_NOFOLLOW));
  if (::ftruncate(fd.fd, static_cast<off_t>(size)) != 0) ThrowFileError(errno, file);
  SyncOrThrow(fd.fd, file);
}

}  // namespace fh
