// The atomic replace of a file, built step by step: ReplaceFile for a content in
// memory, and PendingReplace for rewrites that stream large contents or must do
// more work (an undo copy) between writing and renaming. Both are one code path.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formshost/textfile.h"

namespace fh {

// Writes a new content for `target` into a temporary file beside the file it
// names, then Commit() flushes it and renames it over that file.
// - A symbolic link at `target` is resolved once (Links::kFollow): the temporary
//   file lives beside the link's target and replaces the target, so the link
//   stays. With Links::kRefuse (a side file) a link at the name is refused.
// - Something that is no regular file is refused (75), an existing file whose
//   mode allows no writing too (70, see CheckWritable), before anything is made.
// - The temporary file is created with O_EXCL|O_NOFOLLOW and mode 0600 under a
//   fresh name (`temp`'s file name, default the target's name + ".$$$", + "." +
//   six random characters): it never follows a planted link, no two rewrites
//   share it, and nobody reads it before it is whole.
// - Flush() gives it the owner and group (where permitted) and the mode of the
//   file it replaces (or of a new file: 0666 less the umask) and fsyncs it.
// - Until Commit() the target is untouched; a failed write (a full disk: 61) or
//   a replacement dropped before Commit() removes the temporary file.
// The caller holds the FileLock of `target` for the whole replacement. Fault
// points: "replace.open", "replace.write" (each Write), "replace.fsync",
// "replace.rename", "replace.dirsync".
class PendingReplace {
 public:
  PendingReplace(const fs::path& target, const FileLock& held, const fs::path& temp = {}, Links links = Links::kFollow);
  ~PendingReplace();
  PendingReplace(const PendingReplace&) = delete;
  PendingReplace& operator=(const PendingReplace&) = delete;

  // The new file takes the mode, owner and group of `file` instead (a copy of a
  // private file stays private).
  void keepAttributesOf(const fs::path& file);
  void write(std::string_view bytes);
  // Appends `length` bytes of the open file `from` at `offset`, copied through
  // a buffer of 1 MB (never more in memory); returns the bytes copied (fewer
  // only at the end of `from`).
  std::uint64_t copyFrom(int from, std::uint64_t offset, std::uint64_t length);
  // Gives the temporary file its mode and owner and flushes it to disk (Commit
  // does it when the caller has not).
  void flush();
  void commit();
  const fs::path& target() const { return target_; }  // links followed
  const fs::path& temp() const { return temp_; }

 private:
  fs::path target_, temp_;
  std::optional<struct stat> attributes_;  // of the file replaced, if any
  int fd_ = -1;
  bool flushed_ = false, committed_ = false;
};

// How SnapshotFile may share the file's bytes.
struct SnapshotOptions {
  // A name that may already be a hard link of `file`, made by the caller (its
  // session backup): that link does not keep the file from being linked again.
  fs::path own_link;
  // Whether the copy's folder entry is flushed to disk. A copy that is deleted
  // whenever its owner starts again (an undo copy) does not need it.
  bool durable = true;
};

// Makes `copy` hold exactly the current content of `file` (its links followed;
// an empty file when `file` is missing), replacing `copy` atomically; the copy
// keeps the mode and owner of `file`. A regular file with no other link than
// `options.own_link` is hard-linked (no bytes copied; the caller then replaces
// `file` only by rename, never in place), anything else is copied. `copy` is a
// side file: a link or anything but a regular file at its name is refused (75).
// Fault points: "snapshot.link", "snapshot.rename" (or those of PendingReplace
// for a copy).
void SnapshotFile(const fs::path& file, const fs::path& copy, const SnapshotOptions& options = {});

// Puts `copy` (a side file made by SnapshotFile) in the place of the file
// `target` names (its links followed) by renaming it, so no byte is written:
// the copy is flushed, renamed over the target and the folder flushed. Returns
// false, with nothing changed, where a rename cannot do it (the copy is in
// another file system, or is no regular file); the caller then copies it. The
// caller holds the FileLock of `target`. Fault points: "restore.fsync",
// "restore.rename".
bool RenameOver(const fs::path& copy, const fs::path& target, const FileLock& held);

}  // namespace fh
