/*
 * Turns names into paths and decisions: a typed notebook name into folder and file, a notebook
 * into its undo copy and backup, a folder into tabs, and a memo's text into the sound or drawing
 * it names. No state is kept; results follow from the arguments and what is on disk during the
 * call. A chosen name is capitalised, split and then checked, while RequireFolder tests its folder
 * separately. For a memo being deleted, AttachmentOf finds the file, InMemoFolders decides whether
 * it may go, and AttachmentToDelete hands back a question or a notice; nothing here writes or
 * removes files.
 */
#include "notebook/notebook_names.h"

#include <algorithm>
#include <system_error>

#include "formshost/codepage.h"
#include "formshost/dosname.h"
#include "formshost/format.h"
#include "formshost/textfile.h"
#include "notebook/messages.h"

namespace notebook {
namespace {

// ASCII only and independent of the locale: the bytes of multibyte UTF-8 characters lie outside
// a-z and pass unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

// `suffix` must be given in capitals, as only the end of `s` is converted.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && UpperAscii(s.substr(s.size() - suffix.size())) == suffix;
}

// MEMO.FKN with BAK gives MEMO.BAK: the dot is among the bytes kept, so `suffix` comes without
// one.
std::string Derived(std::string_view name, std::string_view suffix) {
  // Replaces three bytes; a name ending in a multibyte character keeps whole characters.
  if (name.size() <= 3) return std::string(name) + "." + std::string(suffix);
  // Stepping back over UTF-8 continuation bytes can drop more than three bytes, but never leaves
  // half a character before the suffix.
  std::size_t cut = name.size() - 3;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut)) + std::string(suffix);
}

// Names differing only in case fall back to byte order, so the sort does not depend on the order
// the folder is read in.
bool LessNoCase(const std::string& a, const std::string& b) {
  const std::string ua = UpperAscii(a), ub = UpperAscii(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

std::string UndoCopyName(std::string_view n) { return Derived(n, "$_$"); }
std::string BackupName(std::string_view n) { return Derived(n, "BAK"); }
fs::path UndoCopyPath(const fs::path& nb) { return nb.parent_path() / UndoCopyName(nb.filename().string()); }
fs::path BackupPath(const fs::path& nb) { return nb.parent_path() / BackupName(nb.filename().string()); }

// Tested without a dot, so MYBAK is reserved too. The session deletes undo copies and backups by
// their derived names; a notebook with such a name could be taken for another's copy.
bool IsReservedName(std::string_view n) { return EndsWithNoCase(n, "BAK") || EndsWithNoCase(n, "$_$"); }

std::optional<std::string> NameProblem(std::string_view n) {
  if (n.empty() || n == "." || n == "..") return BadNameMessage(n);
  for (const char c : n) {
    // Where char is signed, the bytes of multibyte characters are negative and would count as
    // control characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
      return BadNameMessage(n);
  }
  if (!fh::IsCp932Storable(n)) return UnstorableMessage(fh::FirstUnstorableCharacter(n));
  if (IsReservedName(n)) return ReservedNameMessage(n);
  return std::nullopt;
}

// The folder part stays as typed, since its case may matter to the file system.
std::string UpperCaseFileName(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  const std::size_t start = sep == std::string_view::npos ? 0 : sep + 1;
  return std::string(path.substr(0, start)) + UpperAscii(path.substr(start));
}

NotebookName SplitNotebookName(const fs::path& current_folder, std::string_view name) {
  const std::size_t sep = name.find_last_of("/\\");
  if (sep == std::string_view::npos) return {current_folder, std::string(name)};
  std::string folder(name.substr(0, sep));
  if (folder.empty()) folder = "/";  // the root keeps its separator
  return {fh::ResolveDosName(current_folder, folder), std::string(name.substr(sep + 1))};
}

// A path ending in a separator leaves an empty file name, which NameProblem refuses.
NotebookName ChosenNotebook(const fs::path& current_folder, std::string_view chosen) {
  NotebookName n = SplitNotebookName(current_folder, UpperCaseFileName(chosen));
  if (const auto problem = NameProblem(n.file)) throw Refusal(*problem);
  return n;
}

void RequireFolder(const NotebookName& name, std::string_view chosen) {
  std::error_code ec;
  if (fs::is_directory(name.folder, ec)) return;
  // Without a separator npos + 1 wraps to 0 and the message shows an empty folder. "sub/A" gives 4
  // and shows "sub"; "/A" gives 1 and keeps the "/".
  const std::size_t file_start = chosen.find_last_of("/\\") + 1;
  const std::string_view written = file_start > 1 ? chosen.substr(0, file_start - 1) : chosen.substr(0, file_start);
  throw Refusal("パスが見つかりません：「" + std::string(written) + "」");
}

std::string TabList::Caption() const {
  std::string caption;
  for (const auto& f : files) caption += f.substr(0, f.size() >= 4 ? f.size() - 4 : 0) + "|";
  return caption;
}

// The result has at least one tab, and `current` is a valid index into `files`, even for an empty
// or unreadable folder.
TabList ListTabs(const fs::path& folder, std::string_view current_file) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (EndsWithNoCase(name, ".FKN") && fh::FileExists(it->path())) found.push_back(name);
  }
  std::sort(found.begin(), found.end(), LessNoCase);
  TabList tabs;
  tabs.current_file = std::string(current_file);
  // DeleteNotebook passes an empty name to land on the first remaining notebook, or on the default
  // name when none is left.
  if (tabs.current_file.empty()) tabs.current_file = found.empty() ? std::string(kDefaultNotebook) : found.front();
  // A name typed in another case means the listed file.
  if (std::find(found.begin(), found.end(), tabs.current_file) == found.end()) {
    // An exact match is preferred, so this matters only when none exists.
    const auto same = std::find_if(found.begin(), found.end(),
                                   [&](const std::string& f) { return fh::SameDosName(f, tabs.current_file); });
    if (same != found.end()) tabs.current_file = *same;
  }
  // At most 20 tabs, and the current notebook always has one: when it is not among
  // the first files it takes the last tab.
  const auto at = std::find(found.begin(), found.end(), tabs.current_file);
  // Must be worked out before the resizes below, which can invalidate `at`. With 25 files and the
  // current one at index 22, the list is cut to 19 and the current one becomes the twentieth tab.
  const bool listed = at != found.end() && static_cast<std::size_t>(at - found.begin()) < kMaxListedTabs;
  if (found.size() > kMaxListedTabs) found.resize(kMaxListedTabs);
  if (!listed) {
    if (found.size() >= kMaxListedTabs) found.resize(kMaxListedTabs - 1);
    found.push_back(tabs.current_file);
  }
  tabs.files = std::move(found);
  tabs.current =
      static_cast<std::size_t>(std::find(tabs.files.begin(), tabs.files.end(), tabs.current_file) - tabs.files.begin());
  return tabs;
}

std::optional<std::size_t> TabAtDrop(int first_tab, int x_twips, std::size_t tabs) {
  // Division truncates toward zero, so without this check -500 would count as the first visible
  // tab.
  if (x_twips < 0) return std::nullopt;
  // `first_tab` counts from 1 and the result from 0: first tab 3 and x 2300 give 3 + 2 - 1 = 4.
  const long index = static_cast<long>(first_tab) + x_twips / 1100 - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= tabs) return std::nullopt;
  return static_cast<std::size_t>(index);
}

// Nothing is created, so the name stays free until the caller writes the file. The first try for 5
// March 2024 is 24030501 plus the extension.
fs::path NewAttachmentPath(const fs::path& folder, fh::Date day, std::string_view extension) {
  const std::string stem = fh::Format(day, "yymmdd");
  for (int n = 1; n <= 99; ++n) {
    const std::string name = stem + fh::Format(n, "00") + std::string(extension);
    const fs::path p = fh::ResolveDosName(folder, name);
    // symlink_status does not follow links, so a dangling link or a folder also occupies the name.
    if (!fh::FileExists(p) && !fs::exists(fs::symlink_status(p))) return folder / name;
  }
  throw Refusal(std::string(kTooManyAttachments));
}

namespace {

bool IsDrivePath(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

std::optional<fs::path> ExistingIn(const fs::path& folder, std::string_view file) {
  if (folder.empty() || file.empty()) return std::nullopt;
  const fs::path p = fh::ResolveDosName(folder, file);
  if (fh::FileExists(p)) return p;
  return std::nullopt;
}

// Links are resolved as far as the path exists, so two routes to one folder compare equal; on an
// error the path is only normalised as text.
fs::path CanonicalFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  return ec ? fs::absolute(folder).lexically_normal() : c;
}

}  // namespace

// A drive path keeps just its file name: C:\MEMO\A.WAV is looked for as A.WAV, first in the
// application's folder, then beside the notebook. The result need not exist.
fs::path ResolveAttachment(std::string_view name, const fs::path& app_dir, const fs::path& notebook_folder) {
  const bool drive = IsDrivePath(name);
  if (drive) name.remove_prefix(2);
  const std::size_t sep = name.find_last_of("/\\");
  const std::string_view file = sep == std::string_view::npos ? name : name.substr(sep + 1);
  const bool has_folder = sep != std::string_view::npos && !drive;
  const fs::path named = has_folder ? fh::ResolveDosName(app_dir, name) : app_dir / std::string(file);
  std::error_code ec;
  // An existing folder settles the matter even when the file is missing, so no namesake elsewhere
  // is taken instead.
  if (has_folder && fs::is_directory(named.parent_path(), ec)) return named;
  if (const auto in_app = ExistingIn(app_dir, file)) return *in_app;
  if (const auto beside = ExistingIn(notebook_folder, file)) return *beside;
  return named;
}

bool InMemoFolders(const fs::path& file, const fs::path& app_dir, const fs::path& notebook_folder) {
  // The parent of "folder/.." is "folder", so such a path would pass the comparison below though
  // it names something else.
  if (file.filename().empty() || file.filename() == "." || file.filename() == "..") return false;
  // Only the direct parent counts; a file in a subfolder of either folder is outside.
  const fs::path folder = CanonicalFolder(file.parent_path());
  return folder == CanonicalFolder(app_dir) || folder == CanonicalFolder(notebook_folder);
}

std::optional<fs::path> AttachmentOf(MemoKind kind, std::string_view text, const fs::path& app_dir,
                                     const fs::path& notebook_folder) {
  std::string_view ext;
  if (kind == MemoKind::kSound)
    ext = ".WAV";
  else if (kind == MemoKind::kDrawing)
    ext = ".BMP";
  else
    return std::nullopt;
  // The name ends at the first extension in capitals; text after it is ignored, and ".wav" is not
  // found.
  const std::size_t at = text.find(ext);
  if (at == std::string_view::npos) return std::nullopt;
  return ResolveAttachment(text.substr(0, at + ext.size()), app_dir, notebook_folder);
}

AttachmentChoice AttachmentToDelete(MemoKind kind, std::string_view text, const fs::path& app_dir,
                                    const fs::path& notebook_folder) {
  AttachmentChoice choice;
  const auto file = AttachmentOf(kind, text, app_dir, notebook_folder);
  if (!file) return choice;
  const std::string what = kind == MemoKind::kSound ? "音声ファイル" : "手書きメモファイル";
  // Only this branch sets `file`. The question is put even when the file is already gone, whereas
  // the notice below needs something to exist at the path.
  if (InMemoFolders(*file, app_dir, notebook_folder)) {
    choice.question = what + "も消しますか" + "\r\n\r\n" + file->string();
    choice.file = *file;
  } else if (fs::exists(fs::symlink_status(*file))) {
    choice.kept_notice = what + "「" + file->string() + "」は" + "\r\n" +
                         "アプリケーションのフォルダにもメモファイルのフォルダにもないため、消しませんでした。";
  }
  return choice;
}

}  // namespace notebook
