#include "notebook/memo_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <memory>

#include "cp932_scan.h"
#include "formshost/datetime.h"
#include "formshost/encoding.h"
#include "formshost/textfile.h"
#include "notebook/notebook_names.h"
#include "notebook_bytes.h"

namespace notebook {

MemoList LoadMemoList(const fs::path& notebook) {
  // Reads only as far as the 100th header: the rest of a large notebook is not
  // touched.
  MemoList list;
  // Opened without blocking: a FIFO under the notebook's name must not hang the
  // program (it is no notebook, below).
  const int fd = ::open(notebook.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return list;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return list;
  }
  list.exists = true;
  std::string pending;  // a line not yet ended
  fh::Encoding enc = fh::Encoding::kCp932;
  bool first_chunk = true;
  // A buffer the size of a small notebook (not cleared first), at most 256 KiB.
  const std::size_t chunk_size = std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 4096, 256 << 10);
  const std::unique_ptr<char[]> chunk(new char[chunk_size]);
  auto take = [&](std::string_view line) {
    if (!line.empty() && line[0] == '[' && IsHeaderLine(line, enc)) {
      list.rows.push_back(MemoRow{fh::Decode(HeaderTitle(line, enc), enc), fh::Decode(HeaderStamp(line, enc), enc),
                                  list.rows.size(), std::string(line), enc});
    }
  };
  auto strip_cr = [](std::string_view l) { return !l.empty() && l.back() == '\r' ? l.substr(0, l.size() - 1) : l; };
  while (list.rows.size() < kMaxRows) {
    const ssize_t n = ::read(fd, chunk.get(), chunk_size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!pending.empty()) take(pending);  // a last line without line end
      break;
    }
    std::string_view data(chunk.get(), static_cast<std::size_t>(n));
    if (first_chunk) {
      // The byte-order mark of a UTF-8 notebook is no part of its first line.
      first_chunk = false;
      enc = fh::DetectEncoding(data);
      data.remove_prefix(fh::MarkOf(enc).size());
    }
    while (list.rows.size() < kMaxRows) {
      const std::size_t nl = data.find('\n');
      if (nl == std::string_view::npos) {
        // Only the start of a long line matters for the header rule, but the whole
        // line is needed: keep it.
        pending.append(data);
        break;
      }
      if (pending.empty()) {
        take(strip_cr(data.substr(0, nl)));
      } else {
        pending.append(data.substr(0, nl));
        take(strip_cr(pending));
        pending.clear();
      }
      data.remove_prefix(nl + 1);
    }
  }
  ::close(fd);
  return list;
}

namespace {
// The text lines of a memo decoded and joined by CR LF, read from the file.
std::string TextOf(const detail::NotebookFile& file, const MemoSpan& m, fh::Encoding encoding) {
  const std::string bytes = file.Read(m.text, m.end);
  return detail::JoinedText(bytes, MemoSpan{0, 0, bytes.size()}, encoding);
}
}  // namespace

MemoView ShowMemo(const fs::path& notebook, const MemoRow& row, const fs::path& app_dir) {
  MemoView view;
  view.kind = KindOfTitle(row.title);
  view.title_box = view.kind == MemoKind::kSchedule ? row.title + " " + row.stamp : row.title;
  view.cd_track = IsCdTrackStamp(row.stamp);
  // Reads up to the memo after the row's, where it is unless another window
  // rewrote the notebook; only then the rest of the file.
  const detail::NotebookFile file(notebook);
  detail::FileLayout layout = detail::ScanFile(file, row.index + 1);
  if (const auto at = detail::LocateReading(file, layout, row)) {
    view.found = true;
    view.text = TextOf(file, layout.layout.memos[*at], layout.encoding);
    const MemoSpan& m = layout.layout.memos[*at];
    const std::string bytes = file.Read(m.begin, m.end);
    view.stored = detail::StoredBytes(bytes, MemoSpan{0, m.text - m.begin, m.end - m.begin});
  }
  if (view.kind == MemoKind::kDrawing) {
    view.picture = AttachmentOf(MemoKind::kDrawing, view.text, app_dir, notebook.parent_path());
    view.picture_missing = !view.picture || !fh::FileExists(*view.picture);
  }
  return view;
}

std::vector<std::vector<std::string>> ListedMemoLines(const fs::path& notebook, const std::vector<MemoRow>& rows) {
  std::size_t scan = 1;
  for (const MemoRow& row : rows) scan = std::max(scan, row.index + 1);
  const detail::NotebookFile file(notebook);
  detail::FileLayout layout = detail::ScanFile(file, scan);
  std::vector<std::vector<std::string>> memos;
  memos.reserve(rows.size());
  for (const MemoRow& row : rows) {
    std::vector<std::string>& lines = memos.emplace_back();
    const auto at = detail::LocateReading(file, layout, row);
    if (!at) continue;
    const MemoSpan m = layout.layout.memos[*at];
    const std::string bytes = file.Read(m.text, m.end);
    for (const std::string_view line : TextLines(bytes, MemoSpan{0, 0, bytes.size()}))
      lines.push_back(fh::Decode(line, layout.encoding));
  }
  return memos;
}

namespace {

struct StampKey {
  bool is_date = false;
  long long minutes = 0;
};

StampKey KeyOf(std::string_view stamp, int pivot) {
  StampKey k;
  const auto date = fh::TryParseDate(stamp, pivot);
  // "01/03:45" (a CD track) would read as a day of this year: a date stamp has its
  // day field complete before the space or the end.
  const std::size_t space = stamp.find(' ');
  const std::string_view date_part = stamp.substr(0, space);
  if (!date || date_part.find(':') != std::string_view::npos) return k;
  k.is_date = true;
  k.minutes = static_cast<long long>(date->time_since_epoch().count()) * 24 * 60;
  if (space != std::string_view::npos) {
    if (const auto t = fh::TryParseTime(stamp.substr(space + 1)))
      k.minutes += std::chrono::duration_cast<std::chrono::minutes>(*t).count();
  }
  return k;
}

}  // namespace

int CompareStamps(std::string_view a, std::string_view b) {
  const int pivot = fh::Year(fh::Clock::today());
  const StampKey ka = KeyOf(a, pivot), kb = KeyOf(b, pivot);
  if (ka.is_date != kb.is_date) return ka.is_date ? -1 : 1;
  if (ka.is_date && ka.minutes != kb.minutes) return ka.minutes < kb.minutes ? -1 : 1;
  return detail::CompareBytes(a, b);
}

void SortRows(std::vector<MemoRow>& rows, SortKey key) {
  switch (key) {
    case SortKey::kTitle:
      std::stable_sort(rows.begin(), rows.end(), [](const MemoRow& a, const MemoRow& b) {
        return detail::CompareBytes(HeaderTitle(a.header, a.encoding), HeaderTitle(b.header, b.encoding)) < 0;
      });
      break;
    case SortKey::kStampAscending:
      std::stable_sort(rows.begin(), rows.end(),
                       [](const MemoRow& a, const MemoRow& b) { return CompareStamps(a.stamp, b.stamp) < 0; });
      break;
    case SortKey::kStampDescending: {
      // Newest first; stamps that are no date stay after the dates.
      const int pivot = fh::Year(fh::Clock::today());
      std::stable_sort(rows.begin(), rows.end(), [pivot](const MemoRow& a, const MemoRow& b) {
        const StampKey ka = KeyOf(a.stamp, pivot), kb = KeyOf(b.stamp, pivot);
        if (ka.is_date != kb.is_date) return ka.is_date;
        return CompareStamps(b.stamp, a.stamp) < 0;
      });
      break;
    }
  }
}

}  // namespace notebook
