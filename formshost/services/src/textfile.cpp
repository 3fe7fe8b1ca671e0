#include "formshost/textfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>

#include "formshost/codepage.h"
#include "formshost/runtime_error.h"

namespace fh {
namespace {

FaultHook& Hook() {
  static FaultHook hook;
  return hook;
}

std::optional<std::uint64_t>& WriteLimit() {
  static std::optional<std::uint64_t> limit;
  return limit;
}

// Closes a descriptor on scope exit.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

int OpenOrThrow(const fs::path& file, int flags, mode_t mode = 0666) {
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC, mode);
  if (fd < 0) {
    // A link where none is followed, a FIFO without reader, a folder.
    if (errno == ELOOP || errno == ENXIO || errno == EISDIR) ThrowNotRegularFile(file);
    ThrowFileError(errno, file);
  }
  return fd;
}

// Opens `file` without blocking on a FIFO or device and refuses anything but a
// regular file.
int OpenRegularOrThrow(const fs::path& file, int flags, mode_t mode = 0666) {
  Fd fd(OpenOrThrow(file, flags | O_NONBLOCK, mode));
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) ThrowFileError(errno, file);
  if (!S_ISREG(st.st_mode)) ThrowNotRegularFile(file);
  const int flags_now = ::fcntl(fd.fd, F_GETFL);
  if (flags_now >= 0) ::fcntl(fd.fd, F_SETFL, flags_now & ~O_NONBLOCK);
  return std::exchange(fd.fd, -1);
}

void WriteAll(int fd, std::string_view bytes, const fs::path& file) {
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size();
    if (auto& limit = WriteLimit()) {
      if (*limit == 0) ThrowFileError(ENOSPC, file);
      chunk = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, *limit));
    }
    const ssize_t n = ::write(fd, bytes.data(), chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, file);
    }
    if (auto& limit = WriteLimit()) *limit -= static_cast<std::uint64_t>(n);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void SyncOrThrow(int fd, const fs::path& file) {
  if (::fsync(fd) != 0) ThrowFileError(errno, file);
}

void SyncFolder(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // nothing more can be done for the folder entry
  ::fsync(fd);
  ::close(fd);
}

fs::path LockPathOf(const fs::path& target) {
  std::string name = target.filename().string();
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return target.parent_path() / ("." + name + ".lock");
}

void CheckHeld(const FileLock* held, const fs::path& resolved) {
  if (held && held->target() != resolved)
    throw std::logic_error("the lock passed is not the lock of " + resolved.string());
}

std::string TempStem(const fs::path& resolved, const fs::path& temp) {
  return temp.empty() ? resolved.filename().string() + ".$$$" : temp.filename().string();
}

// A new temporary file beside `folder`/`stem`: created exclusively, never through a link.
struct TempFile {
  fs::path path;
  int fd = -1;
};

TempFile CreateTempFile(const fs::path& folder, const std::string& stem) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
  for (int attempt = 0;; ++attempt) {
    std::string name = stem + ".";
    for (int i = 0; i < 6; ++i) name += kChars[random() % (sizeof kChars - 1)];
    const fs::path path = folder / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return {path, fd};
    if (errno != EEXIST || attempt == 100) ThrowFileError(errno, path);
  }
}

bool IsTempOf(const std::string& name, const std::string& stem) {
  if (name == stem) return true;
  return name.size() == stem.size() + 7 && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.';
}

}  // namespace

void ThrowNotRegularFile(const fs::path& file) {
  throw RuntimeError(kErrPathFileAccess, "「" + file.filename().string() + "」は通常のファイルではありません。");
}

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
  if ((st.st_mode & 0222) == 0) throw RuntimeError(kErrPermissionDenied);
}

std::string Line::Text() const { return FromCp932(raw); }

MappedFile::MappedFile(const fs::path& file) {
  Fd fd(OpenRegularOrThrow(file, O_RDONLY));
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) ThrowFileError(errno, file);
  size_ = static_cast<std::size_t>(st.st_size);
  if (size_ == 0) return;
  void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.fd, 0);
  if (p == MAP_FAILED) ThrowFileError(errno, file);
  ::madvise(p, size_, MADV_SEQUENTIAL);
  data_ = static_cast<const char*>(p);
  mapped_ = true;
}

MappedFile::~MappedFile() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
}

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

std::vector<std::string_view> SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  ForEachLine(content, [&](std::string_view l) { lines.push_back(l); });
  return lines;
}

std::string ReadFileBytes(const fs::path& file) {
  MappedFile m(file);
  return std::string(m.bytes());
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

std::string EncodeText(std::string_view utf8) {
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
  return ToCp932(crlf);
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
  SyncFolder(to);
}

void CopyFile(const fs::path& from, const fs::path& to) {
  MappedFile m(from);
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
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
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
  CheckHeld(held, ResolveLinks(file));
  std::optional<FileLock> own;
  if (!held) own.emplace(real);
  FaultPoint("append.open");
  Fd fd(OpenRegularOrThrow(real, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW));
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) ThrowFileError(errno, real);
  if ((st.st_mode & 0222) == 0) throw RuntimeError(kErrPermissionDenied);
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

void TruncateFile(const fs::path& file, std::uint64_t size) {
  Fd fd(OpenRegularOrThrow(file, O_WRONLY | O_NOFOLLOW));
  if (::ftruncate(fd.fd, static_cast<off_t>(size)) != 0) ThrowFileError(errno, file);
  SyncOrThrow(fd.fd, file);
}

void ReplaceFile(const fs::path& target, std::string_view content, const FileLock* held, const fs::path& temp_in) {
  const fs::path real = ResolveLinks(target);
  CheckHeld(held, real);
  std::optional<FileLock> own;
  if (!held) own.emplace(real);
  struct stat old {};
  const bool exists = ::lstat(real.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) ThrowNotRegularFile(target);
  if (exists) CheckWritable(real);
  FaultPoint("replace.open");
  TempFile temp =
      CreateTempFile(real.parent_path().empty() ? fs::path(".") : real.parent_path(), TempStem(real, temp_in));
  try {
    Fd fd(std::exchange(temp.fd, -1));
    if (exists) {
      // The new file takes the place of the old one: same mode, owner and group.
      if (::fchmod(fd.fd, old.st_mode & 07777) != 0) ThrowFileError(errno, temp.path);
      if (::fchown(fd.fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) ThrowFileError(errno, temp.path);
    }
    // Written in two halves so that a test can stop the rewrite half way.
    const std::size_t half = content.size() / 2;
    FaultPoint("replace.write");
    WriteAll(fd.fd, content.substr(0, half), temp.path);
    FaultPoint("replace.write");
    WriteAll(fd.fd, content.substr(half), temp.path);
    FaultPoint("replace.fsync");
    SyncOrThrow(fd.fd, temp.path);
    FaultPoint("replace.rename");
    if (::rename(temp.path.c_str(), real.c_str()) != 0) ThrowFileError(errno, real);
  } catch (...) {
    ::unlink(temp.path.c_str());
    throw;
  }
  FaultPoint("replace.dirsync");
  SyncFolder(real);
}

void RemoveLeftoverTemporaries(const fs::path& target, const fs::path& temp, const FileLock* held) {
  const fs::path real = ResolveLinks(target);
  CheckHeld(held, real);
  std::optional<FileLock> own;
  if (!held) own.emplace(real);
  const std::string stem = TempStem(real, temp);
  const fs::path folder = real.parent_path().empty() ? fs::path(".") : real.parent_path();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsTempOf(name, stem) && entry.is_regular_file(ec)) ::unlink(entry.path().c_str());
  }
}

void SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

void FaultPoint(std::string_view step) {
  if (Hook()) Hook()(step);
}

}  // namespace fh

namespace fh {
void SetWriteLimit(std::optional<std::uint64_t> bytes) { WriteLimit() = bytes; }
}  // namespace fh
