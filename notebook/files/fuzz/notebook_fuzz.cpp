// Fuzz target: any bytes as a notebook, CP932 or (for half the inputs) UTF-8.
// The reader lists and shows what it can, every rewrite keeps every line it does
// not change, byte for byte, and a conversion to UTF-8 lists the same memos.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "formshost/encoding.h"
#include "formshost/textfile.h"
#include "notebook/memo_list.h"
#include "notebook/messages.h"
#include "notebook/notebook_session.h"

namespace fs = std::filesystem;
using namespace notebook;

namespace {

const fs::path& Folder() {
  static const fs::path dir = [] {
    // In memory where the machine has such a folder: a run makes a dozen rewrites.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path d = base / ("fenko_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  static const struct Remove {
    ~Remove() { fs::remove_all(dir); }
  } remove;
  return dir;
}

std::map<std::string, int> Lines(std::string_view bytes) {
  std::map<std::string, int> counts;
  for (const auto l : fh::SplitLines(bytes)) ++counts[std::string(l)];
  return counts;
}

std::map<std::string, int> LinesOf(const fs::path& f) {
  return Lines(fh::WithoutMark(fh::FileExists(f) ? fh::ReadFileBytes(f) : std::string()));
}

// Every line of `want` is in `have` at least as often.
void CheckHolds(const std::map<std::string, int>& have, const std::map<std::string, int>& want) {
  for (const auto& [line, n] : want) {
    const auto it = have.find(line);
    if (it == have.end() || it->second < n) std::abort();
  }
}

void Write(const fs::path& f, std::string_view bytes) { std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes; }

}  // namespace

// Small notebooks only: every fault found so far shows in a few memos.
constexpr std::size_t kMaxNotebookBytes = 4096;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxNotebookBytes) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t hash = std::hash<std::string>{}(bytes);
  if (hash / 7 % 2) bytes.insert(0, fh::kUtf8Bom);
  const fh::Encoding encoding = fh::DetectEncoding(bytes);
  const fs::path nb = Folder() / "FUZZ.FKN";
  const fs::path other = Folder() / "OTHER.FKN";
  Write(nb, bytes);
  fs::remove(other);
  const auto original = Lines(fh::WithoutMark(bytes));

  const MemoList list = LoadMemoList(nb);
  if (list.rows.size() > kMaxRows) std::abort();
  for (const auto& row : list.rows) {
    const MemoView v = ShowMemo(nb, row, Folder());
    if (!v.found) std::abort();
  }
  // The list's incremental read and the scan of the rewrites agree.
  const Layout layout = ScanNotebook(bytes);
  if (layout.memos.size() < list.rows.size()) std::abort();
  for (std::size_t i = 0; i < list.rows.size(); ++i)
    if (HeaderLine(bytes, layout.memos[i]) != list.rows[i].header) std::abort();
  if (list.rows.size() < kMaxRows && layout.memos.size() != list.rows.size()) std::abort();

  // One kind of rewrite per input, picked by the input's content: a run stays
  // short, and the mutations of an input reach every kind.
  try {
    NotebookSession s(nb);
    s.set_new_encoding(encoding);  // a copy makes the other notebook in this one's encoding
    auto rows = [&] { return LoadMemoList(nb).rows; };
    const std::size_t kind = rows().empty() ? 0 : hash % 7;
    switch (kind) {
      case 0:
        s.Register("fuzz", "line", "26/04/01 10:00");
        CheckHolds(LinesOf(nb), original);
        // Deleting the new memo gives the lines back.
        s.DeleteMemo(LoadMemoList(nb).rows.front());
        CheckHolds(LinesOf(nb), original);
        break;
      case 1:  // rewrites that change no line
        s.Move(rows().front(), {MoveDestination::kLast, {}});
        CheckHolds(LinesOf(nb), original);
        break;
      case 2: {
        auto sorted = rows();
        SortRows(sorted, SortKey::kStampAscending);
        s.SortFile(sorted);
        CheckHolds(LinesOf(nb), original);
        auto by_title = rows();
        SortRows(by_title, SortKey::kTitle);
        s.SortFile(by_title);
        CheckHolds(LinesOf(nb), original);
        break;
      }
      case 3: {
        const MemoRow first = rows().front();
        s.Update(first, first.title, ShowMemo(nb, first, Folder()).text);
        CheckHolds(LinesOf(nb), original);
        s.Undo();
        CheckHolds(LinesOf(nb), original);
        break;
      }
      case 4:
        // A copy to another notebook adds the memo there, keeps everything here.
        s.CopyTo(rows().front(), other, false);
        CheckHolds(LinesOf(nb), original);
        break;
      case 5: {
        // Converted, the notebook lists the same memos; undo gives its bytes back.
        try {
          s.ConvertToUtf8(nb);
        } catch (const Refusal&) {
          if (encoding == fh::Encoding::kUtf8 || fh::ReadFileBytes(nb) != bytes) std::abort();
          break;  // bytes that are no CP932: refused, nothing written
        }
        const auto after = rows();
        const MemoList before = list;
        if (after.size() != before.rows.size()) std::abort();
        for (std::size_t i = 0; i < after.size(); ++i)
          if (after[i].title != before.rows[i].title || after[i].stamp != before.rows[i].stamp) std::abort();
        if (encoding == fh::Encoding::kCp932) {
          s.Undo();
          if (fh::ReadFileBytes(nb) != bytes) std::abort();
        }
        break;
      }
      default: {
        // A move away keeps every line in one of the two notebooks.
        s.CopyTo(rows().back(), other, true);
        auto both = LinesOf(nb);
        for (const auto& [l, n] : LinesOf(other)) both[l] += n;
        CheckHolds(both, original);
        s.Undo();
        CheckHolds(LinesOf(nb), original);
        break;
      }
    }
    s.Close();
  } catch (const Refusal&) {
    std::abort();  // nothing here may be refused: the texts come from the file
  }
  return 0;
}
