#include "rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>
#include <thread>
#include <utility>

#include "formshost/encoding.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "formshost/thread_or_here.h"
#include "notebook/messages.h"
#include "notebook/notebook_names.h"

namespace notebook::detail {

namespace {
constexpr std::size_t kDirectWrite = 1 << 16, kBufferLimit = 1 << 20;
}

void Output::WriteBuffer() {
  if (!buffer_.empty()) replace_.write(buffer_), buffer_.clear();
}

void Output::Raw(std::string_view b) {
  if (b.size() >= kDirectWrite) {
    WriteBuffer();
    replace_.write(b);
    return;
  }
  buffer_ += b;
  if (buffer_.size() >= kBufferLimit) WriteBuffer();
}

void Output::Piece(std::string_view b) {
  if (b.empty()) return;
  if (need_line_end_) Raw("\r\n");
  Raw(b);
  // "x" followed by "[b]" is stored as "x", CR LF, "[b]"; a last piece without a line end stays
  // so.
  need_line_end_ = b.back() != '\n';
}

void Output::Copy(const NotebookFile& old, std::uint64_t begin, std::uint64_t end) {
  end = std::min(end, old.size());
  if (begin >= end) return;
  if (need_line_end_) Raw("\r\n");
  WriteBuffer();
  replace_.copyFrom(old.fd(), begin, end - begin);
  // The byte-order mark is no line: what follows it needs no line end first.
  need_line_end_ = end != old.mark_size() && old.Read(end - 1, end) != "\n";
}

void Output::Finish() { WriteBuffer(); }

void CheckWritable(const std::filesystem::path& notebook) {
  // A notebook without any write permission counts as read-only for every user
  // (root included); replacing it by rename would get round its permission.
  struct stat st {};
  if (::stat(notebook.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ((st.st_mode & 0222) == 0 || ::access(notebook.c_str(), W_OK) != 0))
    throw Refusal(ReadOnlyMessage(notebook.filename().string()));
}

namespace {
// The undo copy a rewrite replaces, moved aside and deleted once the rewrite is
// done. Its name goes at once; the file itself is freed when the descriptor held
// here closes, which a thread of its own does: freeing a file of the notebook's
// size (dropping its cached pages, releasing its blocks) costs a good part of a
// rewrite, and on a file system that discards freed blocks more at the next flush.
class RetiredCopy {
 public:
  RetiredCopy(const std::filesystem::path& copy, std::filesystem::path aside) : path_(std::move(aside)) {
    struct stat st {};
    if (::lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::rename(copy.c_str(), path_.c_str()) != 0) {
      path_.clear();
      return;
    }
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  ~RetiredCopy() {
    if (path_.empty()) return;
    ::unlink(path_.c_str());
    if (fd_ < 0) return;
    std::thread closing = fh::ThreadOrHere([fd = fd_] { ::close(fd); });  // here when no thread can be had
    if (closing.joinable()) closing.detach();
  }
  RetiredCopy(const RetiredCopy&) = delete;
  RetiredCopy& operator=(const RetiredCopy&) = delete;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};
}  // namespace

std::filesystem::path RetiredUndoCopyPath(const std::filesystem::path& notebook) {
  return UndoCopyPath(notebook).string() + ".$$$.old";
}

Fingerprint RewriteNotebook(const std::filesystem::path& notebook, const Build& build, std::size_t scan) {
  fh::FileLock lock(notebook);
  CheckWritable(notebook);
  const NotebookFile old(notebook);
  FileLayout layout = ScanFile(old, scan);
  fh::PendingReplace replace(notebook, lock);
  Output out(replace);
  try {
    build(old, layout, out);  // a refusal here leaves everything as it was
  } catch (const fh::UnstorableTextError& e) {
    Refusal refusal(UnstorableMessage(e.character));
    // A character UTF-8 stores: the notebook would take it once converted.
    if (layout.encoding == fh::Encoding::kCp932 && fh::IsValidUtf8(e.character)) refusal.convertible = notebook;
    throw refusal;
  }
  out.Finish();
  replace.flush();
  // The backup and the undo copy are deleted whenever the notebook becomes
  // current again (after a crash too), so their folder entries need no flush.
  const auto backup = BackupPath(notebook);
  if (old.exists() && !fh::FileExists(backup)) fh::SnapshotFile(notebook, backup, {.own_link = {}, .durable = false});
  const RetiredCopy retired(UndoCopyPath(notebook), RetiredUndoCopyPath(notebook));
  fh::SnapshotFile(notebook, UndoCopyPath(notebook), {.own_link = backup, .durable = false});
  replace.commit();
  return FingerprintOfFile(notebook);
}

Fingerprint RestoreAndRemove(const std::filesystem::path& notebook, const std::filesystem::path& copy,
                             const fh::FileLock& lock) {
  CheckWritable(notebook);
  if (fh::RenameOver(copy, notebook, lock)) return FingerprintOfFile(notebook);
  const NotebookFile content(copy);
  fh::PendingReplace replace(notebook, lock);
  Output out(replace);
  out.Copy(content, 0, content.size());
  out.Finish();
  replace.commit();
  fh::DeleteFile(copy);
  return FingerprintOfFile(notebook);
}

std::string Encode(std::string_view utf8, fh::Encoding encoding) { return fh::EncodeText(utf8, encoding); }

std::string EncodeMemoText(std::string_view utf8, fh::Encoding encoding,
                           const std::vector<std::string_view>& old_lines) {
  std::map<std::string, std::deque<std::string_view>, std::less<>> originals;
  for (const auto raw : old_lines) originals[fh::Decode(raw, encoding)].push_back(raw);
  std::string out;
  std::size_t start = 0;
  while (true) {
    // Lines end at LF (a CR before it belongs to the line end; a lone CR stays in
    // its line, as the reader keeps it).
    const std::size_t nl = utf8.find('\n', start);
    std::string_view line = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto it = originals.find(line);
    if (it != originals.end() && !it->second.empty()) {
      out += it->second.front();
      it->second.pop_front();
    } else {
      out += detail::Encode(line, encoding);
    }
    out += "\r\n";
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace notebook::detail
