#include "notebook/notebook_session.h"

#include <algorithm>
#include <system_error>

#include "formshost/codepage.h"
#include "formshost/dosname.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "notebook/messages.h"
#include "notebook/notebook_names.h"
#include "rewrite.h"

namespace notebook {

using detail::Fingerprint;

using detail::Output;

namespace {

void RemoveIfExists(const fs::path& f) {
  std::error_code ec;
  fs::remove(f, ec);
}

std::size_t LocateOrRefuse(std::string_view bytes, const Layout& layout, const MemoRow& row) {
  const auto at = detail::Locate(bytes, layout, row);
  if (!at) throw Refusal(MemoGoneMessage(row.title));
  return *at;
}

std::string_view SpanBytes(std::string_view bytes, const MemoSpan& m) { return bytes.substr(m.begin, m.end - m.begin); }

// The memo's bytes with a line end at the end.
std::string MemoBytes(std::string_view bytes, const MemoSpan& m) {
  std::string memo(SpanBytes(bytes, m));
  if (!memo.empty() && memo.back() != '\n') memo += "\r\n";
  return memo;
}

std::string NewHeader(std::string_view title, std::string_view stamp_raw) {
  return "[" + detail::Encode(title) + "] " + std::string(stamp_raw) + "\r\n";
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}

// Writes `memo` first in `notebook` (after its preamble).
Fingerprint WriteFirst(const fs::path& notebook, std::string_view memo) {
  return detail::RewriteNotebook(
      notebook,
      [&](std::string_view old, const Layout& l, Output& out) {
        out.Piece(old.substr(0, l.preamble_end));
        out.Piece(memo);
        out.Piece(old.substr(l.preamble_end));
      },
      1);
}

// The stored bytes of the memo of `row`, with a line end at the end.
std::string ReadMemo(const fs::path& notebook, const MemoRow& row) {
  const fh::FileLock lock(notebook);
  const detail::NotebookBytes file(notebook);
  const Layout l = ScanNotebook(file.bytes());
  return MemoBytes(file.bytes(), l.memos[LocateOrRefuse(file.bytes(), l, row)]);
}

Fingerprint Remove(const fs::path& notebook, const MemoRow& row) {
  return detail::RewriteNotebook(notebook, [&](std::string_view old, const Layout& l, Output& out) {
    const MemoSpan& m = l.memos[LocateOrRefuse(old, l, row)];
    out.Piece(old.substr(0, m.begin));
    out.Piece(old.substr(m.end));
  });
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

NotebookSession::NotebookSession(fs::path notebook) { BecomeCurrent(std::move(notebook)); }

bool NotebookSession::can_revert() const { return fh::FileExists(BackupPath(notebook_)); }

void NotebookSession::DeleteDerivedFiles(const fs::path& nb) {
  for (const fs::path& f : {UndoCopyPath(nb), BackupPath(nb)}) {
    // The undo copy of a deleted notebook stays while it can be restored.
    if (undo_ == UndoState::kDeletedNotebook && f == deleted_copy_) continue;
    RemoveIfExists(f);
  }
}

void NotebookSession::BecomeCurrent(fs::path nb) {
  notebook_ = std::move(nb);
  RemoveCrashLeftovers(notebook_);
  DeleteDerivedFiles(notebook_);
  written_size_.reset();
  written_hash_.reset();
}

void NotebookSession::DropUndo() {
  if (second_) RemoveIfExists(second_->copy);
  second_.reset();
  undo_ = UndoState::kNone;
}

void NotebookSession::SwitchTo(fs::path nb) {
  DropUndo();
  DeleteDerivedFiles(notebook_);
  BecomeCurrent(std::move(nb));
}

void NotebookSession::Close() {
  if (second_) RemoveIfExists(second_->copy);
  second_.reset();
  DeleteDerivedFiles(notebook_);
}

void NotebookSession::Register(std::string_view title, std::string_view text, std::string_view stamp) {
  if (text.empty()) return;
  const std::string memo = NewHeader(title, detail::Encode(stamp)) + detail::EncodeMemoText(text);
  const Fingerprint fp = WriteFirst(notebook_, memo);
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::Update(const MemoRow& row, std::string_view title, std::string_view text,
                             const std::optional<std::string>& shown) {
  if (text.empty()) return;
  const Fingerprint fp = detail::RewriteNotebook(notebook_, [&](std::string_view old, const Layout& l, Output& out) {
    const MemoSpan& m = l.memos[LocateOrRefuse(old, l, row)];
    if (shown && detail::StoredBytes(old, m) != *shown) throw Refusal(MemoChangedMessage(row.title));
    const std::string_view header = HeaderLine(old, m);
    // The first stamp stays; a title shown and saved unchanged keeps the header's
    // bytes (even bytes that are no CP932).
    const std::string new_header = title == fh::FromCp932(HeaderTitle(header))
                                       ? std::string(old.substr(m.begin, m.text - m.begin))
                                       : "[" + detail::Encode(title) + "] " + std::string(HeaderStamp(header)) + "\r\n";
    out.Piece(old.substr(0, m.begin));
    out.Piece(new_header);
    out.Piece(detail::EncodeMemoText(text, TextLines(old, m)));
    out.Piece(old.substr(m.end));
  });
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
    RemoveIfExists(*attachment);
    undo_ = UndoState::kNone;
  }
}

void NotebookSession::Move(const MemoRow& row, const MoveDestination& to) {
  const Fingerprint fp = detail::RewriteNotebook(notebook_, [&](std::string_view old, const Layout& l, Output& out) {
    const std::size_t moved = LocateOrRefuse(old, l, row);
    std::optional<std::size_t> after;
    if (to.kind == MoveDestination::kAfter) {
      after = LocateOrRefuse(old, l, to.after);
      if (*after == moved) return out.Piece(old);  // after itself: stays where it is
    } else if (to.kind == MoveDestination::kDown) {
      if (moved + 1 >= l.memos.size()) return out.Piece(old);  // the last memo stays last
      after = moved + 1;
    }
    out.Piece(old.substr(0, l.preamble_end));
    if (to.kind == MoveDestination::kFirst) out.Piece(SpanBytes(old, l.memos[moved]));
    for (std::size_t i = 0; i < l.memos.size(); ++i) {
      if (i != moved) out.Piece(SpanBytes(old, l.memos[i]));
      if (after && i == *after) out.Piece(SpanBytes(old, l.memos[moved]));
    }
    if (to.kind == MoveDestination::kLast) out.Piece(SpanBytes(old, l.memos[moved]));
  });
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::CopyTo(const MemoRow& row, const fs::path& target, bool move) {
  if (SameFile(target, notebook_)) {
    if (move) return Move(row, MoveDestination{MoveDestination::kFirst, {}});
    const Fingerprint fp = WriteFirst(notebook_, ReadMemo(notebook_, row));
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
  const Fingerprint target_fp = WriteFirst(target, memo);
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
  const Fingerprint fp = detail::RewriteNotebook(notebook_, [&](std::string_view old, const Layout& l, Output& out) {
    std::vector<bool> written(l.memos.size(), false);
    out.Piece(old.substr(0, l.preamble_end));
    for (const auto& row : rows) {
      const auto at = detail::Locate(old, l, row);
      if (!at || written[*at]) continue;
      written[*at] = true;
      out.Piece(SpanBytes(old, l.memos[*at]));
    }
    // Memos the list does not show keep their order after the sorted ones.
    for (std::size_t i = 0; i < l.memos.size(); ++i)
      if (!written[i]) out.Piece(SpanBytes(old, l.memos[i]));
  });
  DropUndo();
  written_size_ = fp.size, written_hash_ = fp.hash;
  undo_ = UndoState::kAvailable;
}

void NotebookSession::WriteAnew(std::string_view content) {
  const Fingerprint fp = detail::RewriteNotebook(
      notebook_, [&](std::string_view, const Layout&, Output& out) { out.Piece(content); }, 0);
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
    fh::SnapshotFile(notebook_, UndoCopyPath(notebook_));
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
  if (fh::FileExists(second_->copy)) {
    detail::RestoreFrom(second_->notebook, second_->copy, lock);
    fh::DeleteFile(second_->copy);
  }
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
    const Fingerprint fp = detail::RestoreFrom(notebook_, copy, lock);
    fh::DeleteFile(copy);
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
    const Fingerprint fp = detail::RestoreFrom(notebook_, backup, lock);
    fh::DeleteFile(backup);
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
    const detail::NotebookBytes content(notebook_);
    fh::FileLock target_lock(target);
    fh::PendingReplace copy(target, target_lock);
    copy.Write(content.bytes());
    copy.Commit();
  }
  const fs::path backup = BackupPath(notebook_);
  if (fh::FileExists(backup)) {
    fh::FileLock lock(notebook_);
    // Another window's rewrite since ours stays: the copy is made, nothing is undone.
    if (written_size_ && detail::FingerprintOfFile(notebook_) == Fingerprint{*written_size_, *written_hash_}) {
      const Fingerprint fp = detail::RestoreFrom(notebook_, backup, lock);
      fh::DeleteFile(backup);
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
  DeleteDerivedFiles(notebook_);
  BecomeCurrent(to);
}

std::optional<std::string> RenameTarget(std::string_view answer, const fs::path& folder,
                                        std::string_view current_file) {
  if (answer.empty() || fh::Cp932Length(answer) > 8) return std::nullopt;
  const std::string name = std::string(answer) + ".FKN";
  if (const auto problem = NameProblem(name)) throw Refusal(*problem);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry != current_file && fh::SameDosName(entry, name)) throw Refusal(NameExistsMessage(name));
  }
  return name;
}

}  // namespace notebook
