#include "notebook/notebook_session.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include "formshost/codepage.h"
#include "formshost/dosname.h"
#include "formshost/encoding.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "notebook/messages.h"
#include "notebook/notebook_names.h"
#include "rewrite.h"

namespace notebook {

using detail::Fingerprint;

using detail::Output;

namespace {

// A missing file or a failed removal is ignored, so a clean-up cannot make a finished edit look
// failed.
void RemoveIfExists(const fs::path& f) {
  std::error_code ec;
  fs::remove(f, ec);
}

using detail::FileLayout;
using detail::NotebookFile;

std::size_t LocateOrRefuse(const NotebookFile& file, FileLayout& layout, const MemoRow& row) {
  const auto at = detail::LocateReading(file, layout, row);
  if (!at) throw Refusal(MemoGoneMessage(row.title));
  return *at;
}

// How far a rewrite reads to find the memos of `rows`: up to the memo after the
// last of them, where they are when no other window rewrote the notebook.
std::size_t ScanFor(std::initializer_list<const MemoRow*> rows) {
  std::size_t n = 1;
  for (const MemoRow* r : rows)
    if (r) n = std::max(n, r->index + 2);
  return n;
}

void CopyMemo(const NotebookFile& old, const MemoSpan& m, Output& out) { out.Copy(old, m.begin, m.end); }

std::string NewHeader(std::string_view title, std::string_view stamp_raw, fh::Encoding enc) {
  return "[" + detail::Encode(title, enc) + "] " + std::string(stamp_raw) + "\r\n";
}

bool SameFile(const fs::path& a, const fs::path& b) {
  // equivalent sees through links but needs existing files. For a target not yet created it yields
  // false, and the normalized absolute paths decide.
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}

// The stored bytes of a memo in a notebook of the given encoding.
using MemoInEncoding = std::function<std::string(fh::Encoding)>;

// Writes the memo first in `notebook` (after its preamble). A notebook that does
// not exist yet is made in `new_encoding`.
Fingerprint WriteFirst(const fs::path& notebook, const MemoInEncoding& memo, fh::Encoding new_encoding) {
  return detail::RewriteNotebook(
      notebook,
      [&](const NotebookFile& old, FileLayout& l, Output& out) {
        const fh::Encoding enc = old.exists() ? l.encoding : new_encoding;
        const std::string bytes = memo(enc);
        if (!old.exists()) out.Mark(fh::MarkOf(enc));
        out.Copy(old, 0, l.layout.preamble_end);
        out.Piece(bytes);
        out.Copy(old, l.layout.preamble_end, old.size());
      },
      1);
}

// A memo's stored bytes (`from` encoded) as a notebook of `to` stores them: the
// same bytes when both are alike.
std::string Transcode(const std::string& memo, fh::Encoding from, fh::Encoding to) {
  return from == to ? memo : fh::Encode(fh::Decode(memo, from), to);
}

// The stored bytes of the memo of `row`, with a line end at the end.
std::string ReadMemo(const fs::path& notebook, const MemoRow& row) {
  const fh::FileLock lock(notebook);
  const NotebookFile file(notebook);
  FileLayout l = detail::ScanFile(file, ScanFor({&row}));
  return detail::MemoBytes(file, l.layout.memos[LocateOrRefuse(file, l, row)]);
}

Fingerprint Remove(const fs::path& notebook, const MemoRow& row) {
  return detail::RewriteNotebook(
      notebook,
      [&](const NotebookFile& old, FileLayout& l, Output& out) {
        const MemoSpan m = l.layout.memos[LocateOrRefuse(old, l, row)];
        out.Copy(old, 0, m.begin);
        out.Copy(old, m.end, old.size());
      },
      ScanFor({&row}));
}

// Temporary files of rewrites that a crash cut short (the notebook's, its undo
// copy's, its backup's), each removed under its file's lock so that a rewrite in
// progress in another window keeps its own. One that cannot be removed stays.
void RemoveCrashLeftovers(const fs::path& nb) {
  for (const fs::path& f : {nb, UndoCopyPath(nb), BackupPath(nb)}) {
    try {
      fh::RemoveLeftoverTemporaries(f);
    } catch (const fh::RuntimeError&) {
    }
  }
}

}  // namespace

// Opening clears away an earlier session's undo copy and backup, so the first rewrite makes a
// fresh backup.
NotebookSession::NotebookSession(fs::path notebook) { BecomeCurrent(std::move(notebook)); }

bool NotebookSession::can_revert() const { return fh::FileExists(BackupPath(notebook_)); }

void NotebookSession::DeleteDerivedFiles(const fs::path& nb) {
  for (const fs::path& f : {UndoCopyPath(nb), BackupPath(nb)}) {
    // The undo copy of a deleted notebook stays while it can be restored.
    if (undo_ == UndoState::kDeletedNotebook && f == deleted_copy_) continue;
    RemoveIfExists(f);
  }
  // An undo copy a crashed rewrite had moved aside.
  RemoveIfExists(detail::RetiredUndoCopyPath(nb));
}

void NotebookSession::BecomeCurrent(fs::path nb) {
  notebook_ = std::move(nb);
  RemoveCrashLeftovers(notebook_);
  DeleteDerivedFiles(notebook_);
  written_size_.reset();
  written_hash_.reset();
}

// Deletes the copy kept for a move's source but not the current notebook's undo copy, because
// edits call this right after RewriteNotebook has made that one. The fingerprint stays as well,
// since Revert still needs it.
void NotebookSession::DropUndo() {
  if (second_) RemoveIfExists(second_->copy);
  second_.reset();
  undo_ = UndoState::kNone;
}

void NotebookSession::SwitchTo(fs::path nb) {
  // This comes first: while undo_ is kDeletedNotebook, DeleteDerivedFiles would pass over the
  // deleted notebook's copy.
  DropUndo();
  DeleteDerivedFiles(notebook_);
  BecomeCurrent(std::move(nb));
}

// undo_ is not reset here, so the undo copy of a deleted notebook stays on disk.
void NotebookSession::Close() {
  if (second_) RemoveIfExists(second_->copy);
  second_.reset();
  DeleteDerivedFiles(notebook_);
}

void NotebookSession::Register(std::string_view title, std::string_view text, std::string_view stamp) {
  if (text.empty()) return;
  const auto memo = [&](fh::Encoding enc) {
    // The title first, so that a refusal names its character before the text's.
    std::string bytes = NewHeader(title, detail::Encode(stamp, enc), enc);
    return bytes + detail::EncodeMemoText(text, enc);
  };
  const Fingerprint fp = WriteFirst(notebook_, memo, new_encoding_);
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::Update(const MemoRow& row, std::string_view title, std::string_view text,
                             const std::optional<std::string>& shown) {
  if (text.empty()) return;
  const auto build = [&](const NotebookFile& old, FileLayout& l, Output& out) {
    const MemoSpan at = l.layout.memos[LocateOrRefuse(old, l, row)];
    const std::string bytes = old.Read(at.begin, at.end);
    const MemoSpan m{0, at.text - at.begin, at.end - at.begin};  // within `bytes`
    if (shown && detail::StoredBytes(bytes, m) != *shown) throw Refusal(MemoChangedMessage(row.title));
    const std::string_view header = HeaderLine(bytes, m);
    // The first stamp stays; a title shown and saved unchanged keeps the header's
    // bytes (even bytes that are no CP932).
    const fh::Encoding enc = l.encoding;
    const std::string new_header =
        title == fh::Decode(HeaderTitle(header, enc), enc)
            ? bytes.substr(0, m.text)
            : "[" + detail::Encode(title, enc) + "] " + std::string(HeaderStamp(header, enc)) + "\r\n";
    const std::string new_text = detail::EncodeMemoText(text, enc, TextLines(bytes, m));
    out.Copy(old, 0, at.begin);
    out.Piece(new_header);
    out.Piece(new_text);
    out.Copy(old, at.end, old.size());
  };
  const Fingerprint fp = detail::RewriteNotebook(notebook_, build, ScanFor({&row}));
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::DeleteMemo(const MemoRow& row, const std::optional<fs::path>& attachment) {
  const Fingerprint fp = Remove(notebook_, row);
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
  // The file goes only once the memo that names it is gone.
  if (attachment) {
    // Undo would bring back a memo whose file is gone, so it is switched off along with the
    // removal.
    RemoveIfExists(*attachment);
    undo_ = UndoState::kNone;
  }
}

void NotebookSession::Move(const MemoRow& row, const MoveDestination& to) {
  const auto build = [&](const NotebookFile& old, FileLayout& l, Output& out) {
    const std::size_t moved = LocateOrRefuse(old, l, row);
    std::optional<std::size_t> after;
    if (to.kind == MoveDestination::kAfter) {
      after = LocateOrRefuse(old, l, to.after);
    } else if (to.kind == MoveDestination::kDown) {
      // The memo after it is in the layout unless it is the last one.
      if (moved + 1 >= l.layout.memos.size() && !l.complete) l = detail::ScanFile(old);
      if (moved + 1 < l.layout.memos.size()) after = moved + 1;
    }
    const bool stays = (to.kind == MoveDestination::kAfter && *after == moved) ||  // after itself
                       (to.kind == MoveDestination::kDown && !after);              // the last memo stays last
    if (stays) return out.Copy(old, 0, old.size());
    const std::vector<MemoSpan>& memos = l.layout.memos;
    out.Copy(old, 0, l.layout.preamble_end);
    if (to.kind == MoveDestination::kFirst) CopyMemo(old, memos[moved], out);
    for (std::size_t i = 0; i < memos.size(); ++i) {
      if (i != moved) CopyMemo(old, memos[i], out);
      if (after && i == *after) CopyMemo(old, memos[moved], out);
    }
    out.Copy(old, l.rest(), old.size());  // the memos after those the layout holds
    if (to.kind == MoveDestination::kLast) CopyMemo(old, memos[moved], out);
  };
  const Fingerprint fp = detail::RewriteNotebook(
      notebook_, build, ScanFor({&row, to.kind == MoveDestination::kAfter ? &to.after : nullptr}));
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::CopyTo(const MemoRow& row, const fs::path& target, bool move) {
  if (SameFile(target, notebook_)) {
    if (move) return Move(row, MoveDestination{MoveDestination::kFirst, {}});
    const std::string memo = ReadMemo(notebook_, row);
    const Fingerprint fp = WriteFirst(
        notebook_, [&](fh::Encoding) { return memo; }, new_encoding_);
    DropUndo();
    written_size_ = fp.size, written_hash_ = fp.hash;
    undo_ = UndoState::kAvailable;
    return;
  }
  const std::string memo = ReadMemo(notebook_, row);
  detail::CheckWritable(target);
  if (move) detail::CheckWritable(notebook_);
  DropUndo();
  // The target becomes current: its leftover undo copy and backup go first.
  DeleteDerivedFiles(target);
  // The target is written before the memo leaves this notebook, so a crash in
  // between keeps the memo in both rather than in neither.
  const fh::Encoding from = fh::EncodingOfFile(notebook_);
  const Fingerprint target_fp = WriteFirst(
      target, [&](fh::Encoding to) { return Transcode(memo, from, to); }, new_encoding_);
  const fs::path source = notebook_;
  if (move) {
    const Fingerprint source_fp = Remove(source, row);
    second_ = SecondUndo{source, UndoCopyPath(source), source_fp.size, source_fp.hash};
  }
  RemoveIfExists(BackupPath(source));
  if (!move) RemoveIfExists(UndoCopyPath(source));
  notebook_ = target;
  written_size_ = target_fp.size, written_hash_ = target_fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::SortFile(const std::vector<MemoRow>& rows) {
  std::size_t scan = 1;
  for (const auto& row : rows) scan = std::max(scan, row.index + 2);
  const auto build = [&](const NotebookFile& old, FileLayout& l, Output& out) {
    std::vector<std::size_t> order;
    for (const auto& row : rows)
      if (const auto at = detail::LocateReading(old, l, row)) order.push_back(*at);
    const std::vector<MemoSpan>& memos = l.layout.memos;  // (after every read on)
    std::vector<bool> written(memos.size(), false);
    out.Copy(old, 0, l.layout.preamble_end);
    for (const std::size_t at : order) {
      if (written[at]) continue;
      written[at] = true;
      CopyMemo(old, memos[at], out);
    }
    // Memos the list does not show keep their order after the sorted ones.
    for (std::size_t i = 0; i < memos.size(); ++i)
      if (!written[i]) CopyMemo(old, memos[i], out);
    out.Copy(old, l.rest(), old.size());
  };
  const Fingerprint fp = detail::RewriteNotebook(notebook_, build, scan);
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::WriteAnew(std::string_view content) {
  const Fingerprint fp = detail::RewriteNotebook(
      notebook_, [&](const NotebookFile&, FileLayout&, Output& out) { out.Piece(content); }, 0);
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::ConvertToUtf8(const fs::path& nb) {
  if (!fh::FileExists(nb)) {
    // Nothing to convert: the notebook is made UTF-8 from its first memo on.
    const fh::FileLock lock(nb);
    if (!fh::FileExists(nb)) fh::ReplaceFile(nb, fh::kUtf8Bom, &lock);
    return;
  }
  if (fh::EncodingOfFile(nb) == fh::Encoding::kUtf8) return;
  const bool current = SameFile(nb, notebook_);
  bool converted = false;
  const auto build = [&](const NotebookFile& old, FileLayout& l, Output& out) {
    if (l.encoding == fh::Encoding::kUtf8) return out.Copy(old, 0, old.size());
    // Line ends are ASCII and decode as themselves: the lines keep theirs. A byte
    // that starts no CP932 character would decode as U+FFFD, which CP932 cannot
    // hold: such a notebook is refused rather than losing the byte.
    const std::string text = fh::Decode(old.Read(0, old.size()), fh::Encoding::kCp932);
    if (text.find("\uFFFD") != std::string::npos) throw Refusal(CannotConvertMessage(nb.filename().string()));
    out.Mark(fh::kUtf8Bom);
    out.Piece(text);
    converted = true;
  };
  // The rewrite keeps an undo copy of the old file; another notebook (the target
  // of a refused copy) gets none, as undo belongs to the current one.
  const Fingerprint fp = detail::RewriteNotebook(nb, build, 0);
  if (!current) {
    RemoveIfExists(UndoCopyPath(nb));
    RemoveIfExists(BackupPath(nb));
    return;
  }
  if (!converted) return;
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::DeleteNotebook() {
  if (!fh::FileExists(notebook_)) {
    SwitchTo(folder() / ListTabs(folder(), "").current_file);
    return;
  }
  {
    fh::FileLock lock(notebook_);
    detail::CheckWritable(notebook_);
    fh::SnapshotFile(notebook_, UndoCopyPath(notebook_), {.own_link = BackupPath(notebook_)});
    fh::FaultPoint("delete.unlink");
    fh::DeleteFile(notebook_);
  }
  DropUndo();
  RemoveIfExists(BackupPath(notebook_));
  deleted_ = notebook_;
  deleted_copy_ = UndoCopyPath(notebook_);
  undo_ = UndoState::kDeletedNotebook;
  const TabList tabs = ListTabs(folder(), "");
  BecomeCurrent(folder() / tabs.current_file);
}

void NotebookSession::CheckNotStale(const fs::path& nb, std::uint64_t size, std::uint64_t hash) const {
  if (detail::FingerprintOfFile(nb) != Fingerprint{size, hash}) throw Refusal(StaleCopyMessage(nb.filename().string()));
}

void NotebookSession::RestoreSecond() {
  if (!second_) return;
  fh::FileLock lock(second_->notebook);
  if (fh::FileExists(second_->copy)) detail::RestoreAndRemove(second_->notebook, second_->copy, lock);
  second_.reset();
}

void NotebookSession::Undo() {
  if (undo_ == UndoState::kDeletedNotebook) {
    if (fh::FileExists(deleted_)) throw Refusal(NotebookGoneMessage(deleted_.filename().string()));
    try {
      fh::RenameFile(deleted_copy_, deleted_);
    } catch (const fh::RuntimeError& e) {
      if (e.number == fh::kErrFileExists) throw Refusal(NotebookGoneMessage(deleted_.filename().string()));
      throw;
    }
    undo_ = UndoState::kNone;
    DeleteDerivedFiles(notebook_);
    BecomeCurrent(deleted_);
    const Fingerprint fp = detail::FingerprintOfFile(notebook_);
    written_size_ = fp.size, written_hash_ = fp.hash;
    return;
  }
  if (undo_ != UndoState::kAvailable) return;
  const fs::path copy = UndoCopyPath(notebook_);
  if (!fh::FileExists(copy)) {
    DropUndo();
    return;
  }
  // Both notebooks of a move are checked before either is written; one lock is
  // held at a time, so two windows undoing opposite moves cannot block each other.
  if (second_ && second_->size) CheckNotStale(second_->notebook, *second_->size, *second_->hash);
  if (written_size_) CheckNotStale(notebook_, *written_size_, *written_hash_);
  // The source of a move gets its memo back before the target loses it.
  RestoreSecond();
  {
    fh::FileLock lock(notebook_);
    if (written_size_) CheckNotStale(notebook_, *written_size_, *written_hash_);
    const Fingerprint fp = detail::RestoreAndRemove(notebook_, copy, lock);
    written_size_ = fp.size, written_hash_ = fp.hash;
  }
  DropUndo();
}

void NotebookSession::Revert() {
  const fs::path backup = BackupPath(notebook_);
  if (!fh::FileExists(backup)) return;
  if (!written_size_) throw Refusal(StaleCopyMessage(notebook_.filename().string()));
  if (second_ && second_->size) CheckNotStale(second_->notebook, *second_->size, *second_->hash);
  CheckNotStale(notebook_, *written_size_, *written_hash_);
  RestoreSecond();
  {
    fh::FileLock lock(notebook_);
    CheckNotStale(notebook_, *written_size_, *written_hash_);
    const Fingerprint fp = detail::RestoreAndRemove(notebook_, backup, lock);
    written_size_ = fp.size, written_hash_ = fp.hash;
  }
  RemoveIfExists(UndoCopyPath(notebook_));
  DropUndo();
}

SaveAsResult NotebookSession::SaveAs(const fs::path& target, bool replace_existing) {
  if (SameFile(target, notebook_)) return SaveAsResult::kSameNotebook;
  if (const auto problem = NameProblem(target.filename().string())) throw Refusal(*problem);
  if (fh::FileExists(target) && !replace_existing) return SaveAsResult::kTargetExists;
  {
    fh::FileLock lock(notebook_);
    const NotebookFile content(notebook_);
    fh::FileLock target_lock(target);
    fh::PendingReplace copy(target, target_lock);
    copy.copyFrom(content.fd(), 0, content.size());
    copy.commit();
  }
  const fs::path backup = BackupPath(notebook_);
  if (fh::FileExists(backup)) {
    fh::FileLock lock(notebook_);
    // Another window's rewrite since ours stays: the copy is made, nothing is undone.
    if (written_size_ && detail::FingerprintOfFile(notebook_) == Fingerprint{*written_size_, *written_hash_}) {
      const Fingerprint fp = detail::RestoreAndRemove(notebook_, backup, lock);
      RemoveIfExists(UndoCopyPath(notebook_));
      DropUndo();
      written_size_ = fp.size, written_hash_ = fp.hash;
    }
  }
  return SaveAsResult::kSaved;
}

void NotebookSession::Rename(std::string_view new_file) {
  const fs::path to = folder() / std::string(new_file);
  if (to == notebook_) return;
  if (const auto problem = NameProblem(new_file)) throw Refusal(*problem);
  // A notebook not yet on disk has nothing to rename, so the new name is just checked and taken
  // over; a dangling link counts as a taken name.
  if (fh::FileExists(notebook_)) {
    const fh::FileLock lock(notebook_);  // not while another window rewrites it
    try {
      fh::RenameFile(notebook_, to);
    } catch (const fh::RuntimeError& e) {
      if (e.number == fh::kErrFileExists) throw Refusal(NameExistsMessage(new_file));
      throw;
    }
  } else if (fs::exists(fs::symlink_status(to))) {
    throw Refusal(NameExistsMessage(new_file));
  }
  DropUndo();
  // The old name's undo copy and backup must go while notebook_ still holds that name.
  DeleteDerivedFiles(notebook_);
  BecomeCurrent(to);
}

std::optional<std::string> RenameTarget(std::string_view answer, const fs::path& folder,
                                        std::string_view current_file) {
  // An empty answer, or one longer than 8 by Cp932Length, yields no name instead of a refusal.
  if (answer.empty() || fh::Cp932Length(answer) > 8) return std::nullopt;
  const std::string name = std::string(answer) + ".FKN";
  if (const auto problem = NameProblem(name)) throw Refusal(*problem);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // The current file is left out, so it can be renamed to its own name in another case; a
    // different file that matches under SameDosName blocks the name.
    if (entry != current_file && fh::SameDosName(entry, name)) throw Refusal(NameExistsMessage(name));
  }
  return name;
}

}  // namespace notebook
