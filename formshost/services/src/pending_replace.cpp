#include "formshost/pending_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "file_primitives.h"
#include "formshost/runtime_error.h"

namespace fh {
namespace {

using detail::FolderOf;

std::string TempStem(const fs::path& resolved, const fs::path& temp) {
  return temp.empty() ? resolved.filename().string() + ".$$$" : temp.filename().string();
}

// The attributes of the file at `file` (no link followed), std::nullopt when it
// is missing; anything but a regular file is refused.
std::optional<struct stat> RegularOrMissing(const fs::path& file, const fs::path& named) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowFileError(errno, file);
  }
  if (!S_ISREG(st.st_mode)) ThrowNotRegularFile(named);
  return st;
}

// 0666 less the umask. The umask is read from /proc where it can be: setting it
// to read it would for a moment change it for every thread.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Umask:")) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

PendingReplace::PendingReplace(const fs::path& target, const FileLock& held, const fs::path& temp, Links links)
    : target_(links == Links::kFollow ? ResolveLinks(target) : target) {
  attributes_ = RegularOrMissing(target_, target);
  detail::CheckHeld(&held, target_);
  if (attributes_) CheckWritable(target_);
  FaultPoint("replace.open");
  detail::TempFile file = detail::CreateTempFile(FolderOf(target_), TempStem(target_, temp));
  temp_ = std::move(file.path);
  fd_ = file.fd;
}

PendingReplace::~PendingReplace() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temp_.c_str());
}

void PendingReplace::keepAttributesOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) attributes_ = st;
}

void PendingReplace::write(std::string_view bytes) {
  FaultPoint("replace.write");
  detail::WriteAll(fd_, bytes, temp_);
}

std::uint64_t PendingReplace::copyFrom(int from, std::uint64_t offset, std::uint64_t length) {
  FaultPoint("replace.write");
  return detail::CopyAll(from, offset, length, fd_, temp_);
}

void PendingReplace::flush() {
  if (flushed_) return;
  FaultPoint("replace.fsync");
  if (attributes_) {
    // The new file takes the place of the old one: same owner, group and mode
    // (the owner first, since a change of owner clears the set-id bits).
    if (::fchown(fd_, attributes_->st_uid, attributes_->st_gid) != 0 && errno != EPERM) ThrowFileError(errno, temp_);
    if (::fchmod(fd_, attributes_->st_mode & 07777) != 0) ThrowFileError(errno, temp_);
  } else if (::fchmod(fd_, NewFileMode()) != 0) {
    ThrowFileError(errno, temp_);
  }
  detail::SyncOrThrow(fd_, temp_);
  flushed_ = true;
}

void PendingReplace::commit() {
  flush();
  ::close(std::exchange(fd_, -1));
  FaultPoint("replace.rename");
  if (::rename(temp_.c_str(), target_.c_str()) != 0) ThrowFileError(errno, target_);
  committed_ = true;
  FaultPoint("replace.dirsync");
  detail::SyncFolder(target_);
}

void ReplaceFile(const fs::path& target, std::string_view content, const FileLock* held, const fs::path& temp) {
  const fs::path real = ResolveLinks(target);
  detail::CheckHeld(held, real);
  std::optional<FileLock> own;
  if (!held) own.emplace(real);
  PendingReplace replace(target, held ? *held : *own, temp);
  // Written in two halves so that a test can stop the rewrite half way.
  const std::size_t half = content.size() / 2;
  replace.write(content.substr(0, half));
  replace.write(content.substr(half));
  replace.commit();
}

namespace {
std::vector<fs::path> TemporariesOf(const fs::path& real, const std::string& stem) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(FolderOf(real), ec)) {
    if (detail::IsTempOf(entry.path().filename().string(), stem) && entry.is_regular_file(ec)) {
      found.push_back(entry.path());
    }
  }
  return found;
}
}  // namespace

void RemoveLeftoverTemporaries(const fs::path& target, const fs::path& temp, const FileLock* held) {
  const fs::path real = ResolveLinks(target);
  detail::CheckHeld(held, real);
  const std::string stem = TempStem(real, temp);
  // Looked for first: a folder without any takes no lock (and gets no lock file).
  if (TemporariesOf(real, stem).empty()) return;
  std::optional<FileLock> own;
  if (!held) own.emplace(real);
  for (const fs::path& file : TemporariesOf(real, stem)) ::unlink(file.c_str());
}

namespace {
// Whether `file` (with attributes `st`) has no hard link but its own name and `own_link`.
bool OnlyOwnLinks(const struct stat& st, const fs::path& own_link) {
  if (st.st_nlink == 1) return true;
  struct stat other {};
  return st.st_nlink == 2 && !own_link.empty() && ::lstat(own_link.c_str(), &other) == 0 && other.st_dev == st.st_dev &&
         other.st_ino == st.st_ino;
}
}  // namespace

void SnapshotFile(const fs::path& file, const fs::path& copy, const SnapshotOptions& options) {
  // The same refusals as the copy's PendingReplace below, for the hard link too.
  if (RegularOrMissing(copy, copy)) CheckWritable(copy);
  const fs::path source = ResolveLinks(file);
  const std::optional<struct stat> st = RegularOrMissing(source, file);
  FileLock lock(copy);
  if (st && OnlyOwnLinks(*st, options.own_link)) {
    // Linked under a fresh name first, then renamed over the copy, so the copy
    // is always whole: the old one or the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path temp = detail::FreshTempName(FolderOf(copy), TempStem(copy, {}));
      FaultPoint("snapshot.link");
      if (::link(source.c_str(), temp.c_str()) != 0) {
        if (errno == EEXIST) continue;
        break;  // a file system without hard links (or another one): copied below
      }
      FaultPoint("snapshot.rename");
      if (::rename(temp.c_str(), copy.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowFileError(err, copy);
      }
      if (options.durable) detail::SyncFolder(copy);
      return;
    }
  }
  PendingReplace out(copy, lock, {}, Links::kRefuse);
  if (st) {
    out.keepAttributesOf(source);
    const MappedFile m(source);
    out.write(m.bytes());
  }
  out.commit();
}

bool RenameOver(const fs::path& copy, const fs::path& target, const FileLock& held) {
  const fs::path real = ResolveLinks(target);
  detail::CheckHeld(&held, real);
  struct stat from {
  }, to{};
  if (::lstat(copy.c_str(), &from) != 0 || !S_ISREG(from.st_mode)) return false;
  if (::stat(detail::FolderOf(real).c_str(), &to) != 0 || to.st_dev != from.st_dev) return false;
  const std::optional<struct stat> now = RegularOrMissing(real, target);
  if (now) CheckWritable(real);
  if (now && now->st_dev == from.st_dev && now->st_ino == from.st_ino) {
    // Already the same file (a rename would leave both names): only the copy goes.
    FaultPoint("restore.rename");
    if (::unlink(copy.c_str()) != 0) ThrowFileError(errno, copy);
    return true;
  }
  {
    // The copy may be a hard link of a file that was never flushed by whoever
    // wrote it: its bytes reach the disk before its name takes the target's place.
    const detail::Fd fd(detail::OpenOrThrow(copy, O_RDONLY | O_NOFOLLOW));
    FaultPoint("restore.fsync");
    detail::SyncOrThrow(fd.fd, copy);
  }
  FaultPoint("restore.rename");
  if (::rename(copy.c_str(), real.c_str()) != 0) {
    if (errno == EXDEV) return false;
    ThrowFileError(errno, real);
  }
  detail::SyncFolder(real);
  return true;
}

}  // namespace fh
