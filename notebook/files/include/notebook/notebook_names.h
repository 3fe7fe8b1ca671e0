// Names of notebooks and of the files that belong to them; the listing of a
// folder's notebooks for the tab strip; attachment file names.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/datetime.h"
#include "notebook/memo_format.h"

namespace notebook {

namespace fs = std::filesystem;

// The undo copy and the session backup of a notebook: its name with the last
// three characters replaced by "$_$" or "BAK" ("FENKO.FKN" → "FENKO.$_$",
// "FENKO.BAK"); a name of three characters or fewer gets "." and the suffix.
std::string UndoCopyName(std::string_view notebook_file);
std::string BackupName(std::string_view notebook_file);
fs::path UndoCopyPath(const fs::path& notebook);
fs::path BackupPath(const fs::path& notebook);

// Whether a notebook name ends in "BAK" or "$_$" (any case): the name of some
// notebook's own backup or undo copy, which the notebook steps delete.
bool IsReservedName(std::string_view file_name);

// Why a name cannot be a notebook's file name (a message), or nothing when it can:
// empty, ".", "..", a path separator, a character file names cannot hold, a
// reserved name.
std::optional<std::string> NameProblem(std::string_view file_name);

// Upper-cases the file name of a path (ASCII letters only), leaving its folders as
// written: "/home/u/memo/a.fkn" → "/home/u/memo/A.FKN".
std::string UpperCaseFileName(std::string_view path);

// A notebook named with a folder ("SUB\\A.FKN", "/x/A.FKN"): the folder (resolved
// from `current_folder`, DOS names case-insensitive) and the bare file name. A bare
// name keeps `current_folder`.
struct NotebookName {
  fs::path folder;
  std::string file;
};
NotebookName SplitNotebookName(const fs::path& current_folder, std::string_view name);

// The notebook a name chosen in the new, open or save-as dialog or given on the
// command line names: the file name upper-cased (folders as written), split into
// folder and file. Throws Refusal for a file name NameProblem refuses (a name
// ending in "BAK" or "$_$" would be deleted as some notebook's backup).
NotebookName ChosenNotebook(const fs::path& current_folder, std::string_view chosen);

// Throws Refusal ("パスが見つかりません：「sub」", the folder as written in `chosen`)
// when the folder of a chosen notebook is not there: every save into it would fail.
void RequireFolder(const NotebookName& name, std::string_view chosen);

// The tabs of a folder: its "*.FKN" files (extension in any case) sorted by name
// without regard to ASCII case, at most 20 tabs; the current notebook always has
// one (the last, in place of the 20th file, when it is not among the first
// files). An empty current name becomes the first file, or "FENKO.FKN" when the
// folder has none. A current name that matches a listed file without regard to
// case becomes that file's name.
inline constexpr std::size_t kMaxListedTabs = 20;
inline constexpr std::string_view kDefaultNotebook = "FENKO.FKN";
struct TabList {
  std::vector<std::string> files;  // tab k (from 0) shows files[k]
  std::size_t current = 0;         // index of the current notebook's tab
  std::string current_file;
  std::string Caption() const;  // each name without its last four characters, then "|"
};
TabList ListTabs(const fs::path& folder, std::string_view current_file);

// The tab a row dropped at x (twips, from the tab strip's left) lands on:
// first_tab + x / 1100 − 1, counted from 0; nothing beyond the last tab.
std::optional<std::size_t> TabAtDrop(int first_tab, int x_twips, std::size_t tabs);

// A new attachment file in `folder` for `day`: "yymmdd" + "01".."99" + extension
// (".WAV", ".BMP"), the first that does not exist (any case). Throws Refusal with
// "ファイルが１００を越えました" when all 99 exist.
fs::path NewAttachmentPath(const fs::path& folder, fh::Date day, std::string_view extension);

// The file an attachment name of a memo's text means, `app_dir` and
// `notebook_folder` being where the memo's files live. Every part is matched
// without regard to case, "\\" separates like "/".
// - A bare name: the file in `app_dir`, else the one in `notebook_folder`.
// - A name with folders that exist here: that file (relative names from `app_dir`).
// - A name whose folder does not exist here (a drive path of another machine,
//   "C:\\FENKO\\96040101.WAV"): its file name, looked up as a bare name.
// When no file is found, the result names the file in `app_dir`.
fs::path ResolveAttachment(std::string_view name, const fs::path& app_dir, const fs::path& notebook_folder);

// Whether `file` lies directly in `app_dir` or `notebook_folder` (folders
// compared after following links and ".."): the only files a memo's deletion
// may take with it.
bool InMemoFolders(const fs::path& file, const fs::path& app_dir, const fs::path& notebook_folder);

// The file a sound ("♪", ".WAV") or hand-drawn ("≡", ".BMP") memo names: its text
// up to and including the extension, resolved by ResolveAttachment. Nothing for
// other kinds or when the text names no such file.
std::optional<fs::path> AttachmentOf(MemoKind kind, std::string_view utf8_text, const fs::path& app_dir,
                                     const fs::path& notebook_folder);

// What deleting a sound or hand-drawn memo offers to do with the file it names.
// Only a file in the memo folders (InMemoFolders) can go with the memo: the
// question ("音声ファイルも消しますか", "手書きメモファイルも消しますか") names it.
// A file elsewhere (a notebook from someone else may name any file) is kept:
// nothing is asked and `kept_notice` tells the user once the memo is deleted.
struct AttachmentChoice {
  std::string question;  // empty: nothing to ask
  fs::path file;         // deleted on "Yes"
  std::string kept_notice;
};
AttachmentChoice AttachmentToDelete(MemoKind kind, std::string_view utf8_text, const fs::path& app_dir,
                                    const fs::path& notebook_folder);

}  // namespace notebook
