#include "formshost/textfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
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
  if (fd < 0) ThrowFileError(errno, file);
  return fd;
}

void WriteAll(int fd, std::string_view bytes, const fs::path& file) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, file);
    }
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

void CheckHeld(const FileLock* held, const fs::path& target) {
  if (held && held->target() != target)
    throw std::logic_error("the lock passed is not the lock of " + target.string());
}

}  // namespace

std::string Line::Text() const { return FromCp932(raw); }

MappedFile::MappedFile(const fs::path& file) {
  Fd fd(OpenOrThrow(file, O_RDONLY));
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
  Fd fd(OpenOrThrow(file, O_WRONLY | O_CREAT));
}

FileLock::FileLock(const fs::path& target) : target_(target) {
  const fs::path lock = LockPathOf(target);
  fd_ = OpenOrThrow(lock, O_RDWR | O_CREAT);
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

void AppendToFile(const fs::path& file, std::string_view bytes, const FileLock* held) {
  CheckHeld(held, file);
  std::optional<FileLock> own;
  if (!held) own.emplace(file);
  FaultPoint("append.open");
  Fd fd(OpenOrThrow(file, O_WRONLY | O_CREAT | O_APPEND));
  FaultPoint("append.write");
  WriteAll(fd.fd, bytes, file);
  FaultPoint("append.fsync");
  SyncOrThrow(fd.fd, file);
}

void ReplaceFile(const fs::path& target, std::string_view content, const FileLock* held,
                 const fs::path& temp_in) {
  CheckHeld(held, target);
  std::optional<FileLock> own;
  if (!held) own.emplace(target);
  const fs::path temp = temp_in.empty() ? fs::path(target.string() + ".$$$") : temp_in;
  FaultPoint("replace.open");
  {
    Fd fd(OpenOrThrow(temp, O_WRONLY | O_CREAT | O_TRUNC));
    // Written in two halves so that a test can stop the rewrite half way.
    const std::size_t half = content.size() / 2;
    FaultPoint("replace.write");
    WriteAll(fd.fd, content.substr(0, half), temp);
    FaultPoint("replace.write");
    WriteAll(fd.fd, content.substr(half), temp);
    FaultPoint("replace.fsync");
    SyncOrThrow(fd.fd, temp);
  }
  FaultPoint("replace.rename");
  if (::rename(temp.c_str(), target.c_str()) != 0) ThrowFileError(errno, target);
  FaultPoint("replace.dirsync");
  SyncFolder(target);
}

void SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

void FaultPoint(std::string_view step) {
  if (Hook()) Hook()(step);
}

}  // namespace fh
