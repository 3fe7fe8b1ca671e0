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

namespace {
// Whether the kernel copies from `offset` of the source to where `fd` writes
// next page by page: with the two offsets in different places of their pages every
// page is written in two pieces, and the copy and its flush take about a third
// longer than the same bytes through memory.
bool SamePlaceInPage(std::uint64_t offset, int fd) {
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  static const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  return at >= 0 && page > 0 && (static_cast<std::uint64_t>(at) - offset) % page == 0;
}
}  // namespace

std::uint64_t CopyAll(int from, std::uint64_t offset, std::uint64_t length, int fd, const fs::path& file) {
  std::uint64_t done = 0;
  bool in_kernel = SamePlaceInPage(offset, fd);
  std::string buffer;
  while (done < length) {
    // In the kernel a copy goes in large pieces; through memory, in 1 MB blocks.
    std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(length - done, in_kernel ? 1 << 30 : 1 << 20));
    if (auto& limit = WriteLimit()) {
      if (*limit == 0) ThrowFileError(ENOSPC, file);
      chunk = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, *limit));
    }
    ssize_t n = -1;
    if (in_kernel) {
      auto at = static_cast<off_t>(offset + done);
      n = ::copy_file_range(from, &at, fd, nullptr, chunk, 0);
      if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        in_kernel = false;  // another file system, or none that can: copied through memory
        continue;
      }
    } else {
      buffer.resize(chunk);
      n = ::pread(from, buffer.data(), chunk, static_cast<off_t>(offset + done));
      if (n > 0) WriteAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(n)), file);
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, file);
    }
    if (n == 0) break;
    if (in_kernel)
      if (auto& limit = WriteLimit()) *limit -= static_cast<std::uint64_t>(n);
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
    if (errno != EEXIST || attempt == 100) ThrowFileError(errno, path);
  }
}

bool IsTempOf(const std::string& name, const std::string& stem) {
  if (name == stem) return true;
  return name.size() == stem.size() + 7 && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.';
}

}  // namespace detail
}  // namespace fh
