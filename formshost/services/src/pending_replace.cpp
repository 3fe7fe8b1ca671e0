#include "formshost/pending_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "formshost/runtime_error.h"

namespace fh {
namespace {

void SyncFolderOf(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new, exclusively created file beside `target`: "." + name + ".XXXXXX.$$$".
int CreatePrivateTemp(const fs::path& target, fs::path& temp) {
  const std::string suffix = ".$$$";
  std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX" + suffix)).string();
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  const int fd = ::mkostemps(buf.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, target);
  temp = fs::path(buf.data());
  return fd;
}

}  // namespace

PendingReplace::PendingReplace(const fs::path& target, const FileLock& held) : target_(target) {
  if (held.target() != target) throw std::logic_error("the lock passed is not the lock of " + target.string());
  FaultPoint("replace.open");
  fd_ = CreatePrivateTemp(target, temp_);
}

PendingReplace::~PendingReplace() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temp_.c_str());
}

void PendingReplace::Write(std::string_view bytes) {
  FaultPoint("replace.write");
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, temp_);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PendingReplace::Flush() {
  if (flushed_) return;
  FaultPoint("replace.fsync");
  // The new file gets the permission bits of the file it replaces, or those a
  // newly created file gets (0666 less the umask).
  struct stat st {};
  mode_t mode;
  if (::stat(target_.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd_, mode) != 0) ThrowFileError(errno, temp_);
  if (::fsync(fd_) != 0) ThrowFileError(errno, temp_);
  flushed_ = true;
}

void PendingReplace::Commit() {
  Flush();
  ::close(fd_);
  fd_ = -1;
  FaultPoint("replace.rename");
  if (::rename(temp_.c_str(), target_.c_str()) != 0) ThrowFileError(errno, target_);
  committed_ = true;
  FaultPoint("replace.dirsync");
  SyncFolderOf(target_);
}

void SnapshotFile(const fs::path& file, const fs::path& copy) {
  struct stat st {};
  const bool exists = ::lstat(file.c_str(), &st) == 0;
  if (exists && S_ISREG(st.st_mode) && st.st_nlink == 1) {
    FileLock lock(copy);
    // Linked under a private name first, then renamed over the copy, so the copy
    // is always whole: the old one or the new one.
    fs::path temp;
    {
      const int fd = CreatePrivateTemp(copy, temp);
      ::close(fd);
      ::unlink(temp.c_str());
    }
    FaultPoint("snapshot.link");
    if (::link(file.c_str(), temp.c_str()) == 0) {
      FaultPoint("snapshot.rename");
      if (::rename(temp.c_str(), copy.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowFileError(err, copy);
      }
      SyncFolderOf(copy);
      return;
    }
    // A file system without hard links: copy the bytes below.
  }
  FileLock lock(copy);
  PendingReplace out(copy, lock);
  if (exists) {
    MappedFile m(file);
    out.Write(m.bytes());
  }
  out.Commit();
}

}  // namespace fh
