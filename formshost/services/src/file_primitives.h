// The low-level steps every rewrite, append and lock of a shared file is made of
// (not part of the interface): opening without blocking or following planted
// links, writing under the test's write limit, flushing, and fresh temporary
// files beside a target.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include <filesystem>
#include <string>
#include <string_view>

namespace fh {
class FileLock;
}

namespace fh::detail {

namespace fs = std::filesystem;

// Closes a descriptor on scope exit.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd();
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// open(2) with O_CLOEXEC; a link where none is followed, a FIFO without reader or
// a folder is refused as no regular file (75), other failures raise their error.
int OpenOrThrow(const fs::path& file, int flags, mode_t mode = 0666);
// The same without blocking on a FIFO or device, refusing anything but a regular file.
int OpenRegularOrThrow(const fs::path& file, int flags, mode_t mode = 0666);

// Writes all bytes, failing as a full disk (61) once the write limit is spent.
void WriteAll(int fd, std::string_view bytes, const fs::path& file);
// Copies `length` bytes of `from` at `offset` to the end of `fd` through a
// buffer of 1 MB, failing as a full disk like WriteAll; returns the bytes
// copied (fewer only at the end of `from`).
std::uint64_t CopyAll(int from, std::uint64_t offset, std::uint64_t length, int fd, const fs::path& file);
void SyncOrThrow(int fd, const fs::path& file);
void SyncFolder(const fs::path& file);  // the folder entry of `file`, best effort

// The folder a file lives in ("." for a bare name).
fs::path FolderOf(const fs::path& file);

// Throws std::logic_error when `held` is given and is not the lock of `resolved`.
void CheckHeld(const FileLock* held, const fs::path& resolved);

// A new temporary file `folder`/`stem` + "." + six random characters, created with
// O_EXCL|O_NOFOLLOW and mode 0600 (private until it takes its target's place).
struct TempFile {
  fs::path path;
  int fd = -1;
};
TempFile CreateTempFile(const fs::path& folder, const std::string& stem);
// Such a name without creating the file (for a hard link, which never replaces
// or follows what is already there).
fs::path FreshTempName(const fs::path& folder, const std::string& stem);
// Whether `name` is `stem` or a temporary file name made from it.
bool IsTempOf(const std::string& name, const std::string& stem);

}  // namespace fh::detail
