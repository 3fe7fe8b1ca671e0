// The memo list of a notebook, the shown memo, and the list's sorts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/memo_format.h"

namespace notebook {

namespace fs = std::filesystem;

// One row of the memo list. A memo is identified by its position among the
// headers of the file and its raw header line, so two memos with the same title
// and stamp are told apart.
struct MemoRow {
  std::string title;  // UTF-8: between the leading "[" and the first "]"
  std::string stamp;  // UTF-8: from the second character after that "]"
  std::size_t index = 0;
  std::string header;                            // raw header line
  fh::Encoding encoding = fh::Encoding::kCp932;  // the notebook's, in which `header` is stored
};

inline constexpr std::size_t kMaxRows = 100;

// The list of a notebook: its first 100 memos in file order (`rows` empty when
// the file is missing or has no header: the list is hidden).
struct MemoList {
  bool exists = false;
  std::vector<MemoRow> rows;
};
MemoList LoadMemoList(const fs::path& notebook);

// What showing a memo puts in the boxes.
struct MemoView {
  bool found = false;     // the memo is in the file (at its position, or moved by another window)
  std::string title_box;  // the title; a schedule memo's title + " " + stamp
  std::string text;       // text lines joined by CR LF, no line break at the end
  std::string stored;     // the memo's bytes in the file (header and text lines) when shown
  MemoKind kind = MemoKind::kText;
  bool cd_track = false;  // the stamp is a CD track's: updates keep the row in place
  // A hand-drawn memo: its picture file, and whether it is missing
  // ("画像ファイルが見つかりません"); the text view stays then.
  std::optional<fs::path> picture;
  bool picture_missing = false;
};
MemoView ShowMemo(const fs::path& notebook, const MemoRow& row, const fs::path& app_dir);

// The text lines of the memos of `rows` (decoded, without line ends), found as
// ShowMemo finds them; the file is read only up to the memo after the last row.
// A row whose memo is gone has no lines.
std::vector<std::vector<std::string>> ListedMemoLines(const fs::path& notebook, const std::vector<MemoRow>& rows);

// The sorts of the list. Titles compare by their stored bytes (CP932 or UTF-8,
// as their notebook stores them). Stamps compare as dates and times (two-digit
// years around this year); stamps that are no date (CD tracks) come after the
// dates, by their text. Equal keys keep their order.
enum class SortKey { kTitle, kStampAscending, kStampDescending };
void SortRows(std::vector<MemoRow>& rows, SortKey key);
// < 0, 0, > 0 as stamp a sorts before, with or after stamp b (ascending).
int CompareStamps(std::string_view a, std::string_view b);

}  // namespace notebook
