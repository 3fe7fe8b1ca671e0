// Finding text in the memos of a notebook: the search over the memo list, find
// and find next (F3) with the selection in the title box or the memo text, and
// the find dialog's history. Pure functions; the window applies the outcome.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace notebook {

inline constexpr std::string_view kTextNotFound = "該当する文字は見つかりません";
inline constexpr std::string_view kNoMoreText = "該当する文字はもう見つかりません";

// A memo as the search reads it: title, stamp and text lines (UTF-8, without line ends).
struct MemoRecord {
  std::string title;
  std::string stamp;
  std::vector<std::string> lines;
};

// What to look for: the dialog's text and its case box (false: upper and lower
// case count as the same, also for full-width letters).
struct FindQuery {
  std::string text;
  bool match_case = false;
};

// The text as compared when case does not count: a-z, full-width ａ-ｚ, Greek,
// Cyrillic and the small Roman numerals in upper case (each keeps its UTF-8 length).
std::string UpperForSearch(std::string_view text);

// The position in characters (from 0) of the first match at or after character
// `from`; nullopt when there is none. An empty text to look for matches nothing.
std::optional<std::size_t> FindText(std::string_view haystack, const FindQuery& query, std::size_t from = 0);

// A memo's text lines joined without separators, as the search reads them (so a
// text across a line break is found).
std::string JoinedText(const MemoRecord& memo);

// The first memo from `start_row` on whose title or joined text holds the text.
std::optional<std::size_t> SearchMemos(std::span<const MemoRecord> memos, std::size_t start_row,
                                       const FindQuery& query);

// What the title box and the memo text show for a memo row.
struct ShownMemo {
  std::string title_box;
  std::string memo_box;
};
// Selects a row, shows its memo and gives the two boxes' texts (the window's ShowMemo).
using ShowRow = std::function<ShownMemo(std::size_t row)>;

enum class FoundIn { kNothing, kTitleBox, kMemoBox };

// What the window does after find or find next. Finding is no change: the
// register button goes back to its unmodified colour in every case.
struct FindOutcome {
  std::optional<std::size_t> shown_row;       // the row that ShowRow was called for, if any
  FoundIn found_in = FoundIn::kNothing;       // where to select and give the focus
  std::size_t sel_start = 0, sel_length = 0;  // in characters
  // 0: F3 goes on with the next memo; 1: the match is in the title box; more:
  // the position (from 1) in the memo text just after the match.
  int next_position = 0;
  std::string_view message;  // "" or a message shown after a beep
};

// Find (a text confirmed in the dialog): the first memo from row 0 that holds the
// text is shown and the match selected in the title box, else in the memo text
// (a match across a line break selects nothing). No memo holds it: "該当する文字は見つかりません"
// and the last row is shown (an empty notebook shows none). An empty text searches nothing.
FindOutcome Find(std::span<const MemoRecord> memos, const FindQuery& query, const ShowRow& show);

// Find next (F3) from the row shown (`current`) and the next position: the next
// match in the memo text, else the next memo that holds the text. When no memo
// after the current one holds it, "該当する文字は見つかりません" and the memo shown stays
// with its first match selected again; on the last row with nothing more in it,
// "該当する文字はもう見つかりません".
FindOutcome FindNext(std::span<const MemoRecord> memos, const FindQuery& query, std::size_t current_row,
                     int next_position, const ShownMemo& current, const ShowRow& show);

// The find dialog's history: the first five entries that are not empty are offered
// when it opens; a search saves the offered entries and its own text after them
// (so only the first five texts ever searched are offered again).
class FindHistory {
 public:
  std::vector<std::string> Offered() const;
  void Remember(std::string text);
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace notebook
