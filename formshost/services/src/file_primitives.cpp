#include "file_primitives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>

#include "formshost/runtime_error.h"
#include "formshost/textfile.h"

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

}  // namespace

void SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

void FaultPoint(std::string_view step) {
  // An exception from the hook passes through to the caller, so a test can break off a rewrite or
  // append at the named step.
  if (Hook()) Hook()(step);
}

void SetWriteLimit(std::optional<std::uint64_t> bytes) { WriteLimit() = bytes; }

namespace detail {

Fd::~Fd() {
  if (fd >= 0) ::close(fd);
}

int OpenOrThrow(const fs::path& file, int flags, mode_t mode) {
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENXIO || errno == EISDIR) ThrowNotRegularFile(file);
    ThrowFileError(errno, file);
  }
  return fd;
}

int OpenRegularOrThrow(const fs::path& file, int flags, mode_t mode) {
  // O_NONBLOCK keeps open from waiting on a FIFO. The type is then checked on the open descriptor,
  // not on the path, which could meanwhile name another file.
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
      // With a limit of 3 and 10 bytes to write, at most 3 are written, then ENOSPC is raised and
      // the caller has to clear up the partial file.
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

namespace {
constexpr std::uint64_t kBlock = 1 << 20;  // of a copy
}  // namespace

// Through memory, in blocks that end where the new file's 1 MB blocks end: the
// page cache then keeps what is written in large pieces, which copy and flush
// faster than the single pages that writes across those ends get. The kernel's
// own copy (copy_file_range) fills single pages whatever the offsets, and
// writes each page in two pieces where the offsets lie at different places in
// their pages: on ext4 it took a third longer than dd's read and write of the
// same bytes, through memory as dd does it takes what dd takes.
std::uint64_t CopyAll(int from, std::uint64_t offset, std::uint64_t length, int fd, const fs::path& file) {
  const off_t start = ::lseek(fd, 0, SEEK_CUR);
  std::uint64_t done = 0;
  std::string buffer(static_cast<std::size_t>(std::min(kBlock, length)), '\0');
  while (done < length) {
    const std::uint64_t to_block_end = kBlock - (start >= 0 ? (static_cast<std::uint64_t>(start) + done) % kBlock : 0);
    const auto chunk = static_cast<std::size_t>(std::min(length - done, to_block_end));
    const ssize_t n = ::pread(from, buffer.data(), chunk, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, file);
    }
    if (n == 0) break;
    WriteAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(n)), file);
    done += static_cast<std::uint64_t>(n);
  }
  return done;
}

void SyncOrThrow(int fd, const fs::path& file) {
#ifdef FENKO_NO_FLUSH_TO_DISK
  (void)fd;
  (void)file;
#else
  if (::fsync(fd) != 0) ThrowFileError(errno, file);
#endif
}

fs::path FolderOf(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

void SyncFolder(const fs::path& file) {
  const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // nothing more can be done for the folder entry
#ifndef FENKO_NO_FLUSH_TO_DISK
  ::fsync(fd);
#endif
  ::close(fd);
}

// Paths are compared as spelled, so `resolved` must come from the same link resolution as the
// lock's target. Null passes.
void CheckHeld(const FileLock* held, const fs::path& resolved) {
  if (held && held->target() != resolved)
    throw std::logic_error("the lock passed is not the lock of " + resolved.string());
}

fs::path FreshTempName(const fs::path& folder, const std::string& stem) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
  std::string name = stem + ".";
  for (int i = 0; i < 6; ++i) name += kChars[random() % (sizeof kChars - 1)];
  return folder / name;
}

TempFile CreateTempFile(const fs::path& folder, const std::string& stem) {
  for (int attempt = 0;; ++attempt) {
    const fs::path path = FreshTempName(folder, stem);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return {path, fd};
    // A taken name is replaced by a new one, up to 101 tries; another error is raised at once.
    if (errno != EEXIST || attempt == 100) ThrowFileError(errno, path);
  }
}

bool IsTempOf(const std::string& name, const std::string& stem) {
  if (name == stem) return true;
  // The 7 is the dot plus six characters: for the stem "a.$$$" the name "a.$$$.x1Y2z3" matches.
  return name.size() == stem.size() + 7 && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.';
}

}  // namespace detail
}  // namespace fh
