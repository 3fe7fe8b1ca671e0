// A replacement of a file built step by step, for rewrites that stream large
// contents or must do more work (an undo copy) between writing and renaming.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "formshost/textfile.h"

namespace fh {

// Writes a new content for `target` into a private temporary file beside it
// (created exclusively, so it never follows a symlink or shares a name with
// another rewrite), then Commit() fsyncs it, gives it the target's permission
// bits and renames it over the target. Until Commit() the target is untouched;
// a replacement that is dropped before Commit() removes its temporary file.
// The caller holds the FileLock of `target` for the whole replacement. Fault
// points: "replace.open", "replace.write" (each Write), "replace.fsync",
// "replace.rename", "replace.dirsync".
class PendingReplace {
 public:
  PendingReplace(const fs::path& target, const FileLock& held);
  ~PendingReplace();
  PendingReplace(const PendingReplace&) = delete;
  PendingReplace& operator=(const PendingReplace&) = delete;

  void Write(std::string_view bytes);
  // Gives the temporary file its permission bits and flushes it to disk (Commit
  // does it when the caller has not).
  void Flush();
  void Commit();
  const fs::path& temp() const { return temp_; }

 private:
  fs::path target_, temp_;
  int fd_ = -1;
  bool flushed_ = false, committed_ = false;
};

// Makes `copy` hold exactly the current content of `file` (an empty file when
// `file` is missing), replacing `copy` atomically. A regular file with one link
// is hard-linked (no bytes copied; the caller then replaces `file` only by
// rename, never in place), anything else is copied. Fault points:
// "snapshot.link", "snapshot.rename".
void SnapshotFile(const fs::path& file, const fs::path& copy);

}  // namespace fh
