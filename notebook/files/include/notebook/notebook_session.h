// The current notebook and every operation that rewrites it: register, update,
// delete, move, copy to another notebook, sort, undo, revert, delete and restore
// of a whole notebook, save as, rename.
//
// Every rewrite holds the notebook's advisory lock, writes the new content to a
// private temporary file beside it and flushes it, makes the undo copy from the
// old file, and renames the new file over the notebook (keeping its mode), so a
// crash leaves the old or the new notebook whole and the undo copy never holds
// less than the old one. Lines a rewrite does not change keep their bytes; the
// text before the first header stays first; memos the list does not show stay.
// Memos are found by their position among the headers and their header line.
//
// Refused operations throw Refusal (with the message for the user) and write
// nothing; text that the notebook's encoding cannot store is refused that way
// too. A notebook is CP932, or UTF-8 when it begins with the UTF-8 byte-order
// mark; a rewrite keeps the encoding and the mark.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formshost/encoding.h"
#include "notebook/memo_list.h"

namespace notebook {

namespace fs = std::filesystem;

enum class UndoState { kNone, kAvailable, kDeletedNotebook };

// Where a moved memo goes.
struct MoveDestination {
  // kDown: after the next memo of the file (the last memo stays last).
  enum Kind { kFirst, kAfter, kDown, kLast } kind = kFirst;
  MemoRow after;  // kAfter: the memo it follows
};

enum class SaveAsResult { kSaved, kSameNotebook, kTargetExists };

class NotebookSession {
 public:
  // Makes `notebook` current (a path; the file need not exist) and deletes its
  // undo copy and session backup left over from an earlier run.
  explicit NotebookSession(fs::path notebook);
  ~NotebookSession() = default;
  NotebookSession(const NotebookSession&) = delete;
  NotebookSession& operator=(const NotebookSession&) = delete;

  const fs::path& notebook() const { return notebook_; }
  fs::path folder() const { return notebook_.parent_path(); }
  UndoState undo_state() const { return undo_; }
  bool can_revert() const;  // a session backup exists (the revert item is enabled)
  const fs::path& deleted_notebook() const { return deleted_; }

  // The encoding of notebooks that registering or copying a memo creates
  // (CP932 unless the user chose UTF-8 for new notebooks).
  void set_new_encoding(fh::Encoding encoding) { new_encoding_ = encoding; }
  fh::Encoding new_encoding() const { return new_encoding_; }

  // Another notebook becomes current (tab change, new, open, help): the undo state
  // is cleared, the undo copy and backup of the notebook left and of the new one
  // are deleted.
  void SwitchTo(fs::path notebook);
  // At exit: deletes the current notebook's undo copy and session backup.
  void Close();

  // Writes a new memo first (after a preamble): "[" + title + "] " + stamp (StampNow()
  // for ordinary memos, the scheduled date and time for schedule memos), then the
  // text with CR LF. Nothing happens for an empty text.
  void Register(std::string_view title, std::string_view text, std::string_view stamp);
  // Replaces the memo of `row` by "[" + title + "] " + its first stamp and the text;
  // lines of the text equal to its old lines keep their old bytes. With `shown`
  // (MemoView::stored of the memo the user edited) an update of a memo whose
  // stored bytes changed since (another window updated it) is refused.
  void Update(const MemoRow& row, std::string_view title, std::string_view text,
              const std::optional<std::string>& shown = std::nullopt);
  // Removes the memo of `row`; then deletes `attachment` (the memo's sound or
  // picture file the user chose to delete, see AttachmentOf), after which no undo
  // is offered, as the file cannot come back.
  void DeleteMemo(const MemoRow& row, const std::optional<fs::path>& attachment = std::nullopt);
  // Moves the memo of `row` (its stored bytes) to `to`, in one rewrite.
  void Move(const MemoRow& row, const MoveDestination& to);
  // Copies the memo of `row` to the top of `target` (after its preamble), which then
  // becomes current; with `move` it is then removed from this notebook (the target is
  // written first). Undo restores both notebooks after a move.
  void CopyTo(const MemoRow& row, const fs::path& target, bool move);
  // Writes the memos in the order of `rows` (a sorted list); memos not among the
  // rows follow in their order.
  void SortFile(const std::vector<MemoRow>& rows);

  // Replaces the whole notebook by `content` (CP932 bytes, CR LF) in one
  // rewrite, as a notebook written anew (the CD notebook): the old content
  // becomes the undo copy and the session backup.
  void WriteAnew(std::string_view content);

  // Converts `notebook` (the current notebook, or the target a copy refused) from
  // CP932 to UTF-8 in one rewrite: the byte-order mark, then every line as UTF-8
  // with its line end kept. When it is the current notebook, undo gives back the
  // CP932 file. A notebook that is UTF-8 already is left alone; one with bytes
  // that are no CP932 is refused (CannotConvertMessage), as converting would lose
  // them; a missing one is made as an empty UTF-8 notebook.
  void ConvertToUtf8(const fs::path& notebook);

  // Deletes the current notebook (its content kept as its undo copy) and makes the
  // first notebook of the folder current, or "FENKO.FKN" when none is left; undo
  // restores the deleted one. A notebook without file is only left.
  void DeleteNotebook();
  // Undoes the last rewrite, or restores the deleted notebook (which becomes
  // current). Refused when the notebook was rewritten by another window since.
  void Undo();
  // Restores the session backup (the notebook as it was when it became current).
  void Revert();

  // Copies the notebook to `target`; when a session backup exists the current
  // notebook returns to it. Writing onto itself does nothing; an existing other
  // target is replaced only with `replace_existing`.
  SaveAsResult SaveAs(const fs::path& target, bool replace_existing);
  // Renames the notebook to `new_file` in its folder (the name checked by the
  // caller with RenameTarget); refused when another file has that name.
  void Rename(std::string_view new_file);

 private:
  struct SecondUndo {
    fs::path notebook, copy;
    std::optional<std::uint64_t> size, hash;
  };
  void BecomeCurrent(fs::path notebook);
  void DeleteDerivedFiles(const fs::path& notebook);
  void DropUndo();
  void RestoreSecond();
  void CheckNotStale(const fs::path& notebook, std::uint64_t size, std::uint64_t hash) const;

  fs::path notebook_;
  fh::Encoding new_encoding_ = fh::Encoding::kCp932;
  UndoState undo_ = UndoState::kNone;
  fs::path deleted_, deleted_copy_;
  // What this window wrote last into the current notebook.
  std::optional<std::uint64_t> written_size_, written_hash_;
  std::optional<SecondUndo> second_;  // the source of a move to another notebook
};

// The file name a rename answer gives: nothing for an answer that is empty or longer
// than 8 CP932 bytes (ignored); else answer + ".FKN". Throws Refusal for a name that
// cannot be a file name or ends in "BAK" or "$_$", and for a name another file of
// `folder` has (any case) unless it is `current_file` itself.
std::optional<std::string> RenameTarget(std::string_view answer, const fs::path& folder, std::string_view current_file);

}  // namespace notebook
