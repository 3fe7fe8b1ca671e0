// The rewrite of a notebook (not part of the interface).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "formshost/pending_replace.h"
#include "notebook/memo_format.h"
#include "notebook_bytes.h"

namespace notebook::detail {

// The new content of a notebook, streamed in pieces into its replacement. A piece
// that follows one without a final line end gets CR LF first, so lines never join.
class Output {
 public:
  explicit Output(fh::PendingReplace& replace) : replace_(replace) {}
  // The bytes a new file begins with before its first line (a byte-order mark).
  void Mark(std::string_view bytes) { Raw(bytes); }
  void Piece(std::string_view bytes);
  // The bytes [begin, end) of the old file, copied a block at a time.
  void Copy(const NotebookFile& old, std::uint64_t begin, std::uint64_t end);
  void Finish();

 private:
  void Raw(std::string_view bytes);
  void WriteBuffer();
  fh::PendingReplace& replace_;
  std::string buffer_;
  bool need_line_end_ = false;
};

// Builds the new content from the old file and its layout (read as far as the
// rewrite asked; LocateReading reads on when a memo is not at its place).
using Build = std::function<void(const NotebookFile& old, FileLayout& layout, Output& out)>;

// Where a rewrite moves the undo copy it replaces until the rewrite is done.
std::filesystem::path RetiredUndoCopyPath(const std::filesystem::path& notebook);

// Throws Refusal when `notebook` exists and may not be written.
void CheckWritable(const std::filesystem::path& notebook);

// Rewrites `notebook` under its lock: writes and flushes the new content, takes
// the session backup when it does not exist yet and makes the undo copy (both
// hard links of the old file where they can be, so the old bytes are not written
// again), and renames the new file over the notebook. The old file is read once,
// in blocks, and only as far as the rewrite needs; the bytes it keeps are
// copied a block at a time. Returns the new file's fingerprint.
// Text that the notebook cannot store (fh::UnstorableTextError thrown by
// `build`) is refused with the message, naming the notebook as convertible when
// it is CP932 and UTF-8 would store the text.
// `build` sees the first `scan` memos of the layout (all by default; a rewrite
// that only writes before the first memo needs only that one).
Fingerprint RewriteNotebook(const std::filesystem::path& notebook, const Build& build, std::size_t scan = SIZE_MAX);

// Replaces `notebook` by the content of `copy` under the notebook's lock held by
// the caller, and removes `copy`: by renaming it where it can (no byte written),
// else by a copy. Returns the new file's fingerprint.
Fingerprint RestoreAndRemove(const std::filesystem::path& notebook, const std::filesystem::path& copy,
                             const fh::FileLock& lock);

// A UTF-8 text with CR LF line breaks as a notebook of `encoding` stores it;
// throws fh::UnstorableTextError, which RewriteNotebook turns into a Refusal.
std::string Encode(std::string_view utf8, fh::Encoding encoding);
// The memo text as stored: lines with CR LF each; a line equal to one of
// `old_lines` (decoded) keeps that line's bytes.
std::string EncodeMemoText(std::string_view utf8, fh::Encoding encoding,
                           const std::vector<std::string_view>& old_lines = {});

}  // namespace notebook::detail
