#include "notebook/memo_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace notebook {
namespace {

const std::vector<MemoRecord> kMemos = {
    {"会議", "96/04/01 10:00", {"議題は予算", "場所は本社"}},
    {"買い物", "96/04/02 09:00", {"牛乳とPaper", "ａｂｃ全角"}},
    {"電話メモ", "96/04/03 12:00", {"山田さんに連", "絡する"}},  // "連絡" only across the line break
    {"Paper の件", "96/04/04 08:00", {"paper を送る", "PAPER 再送", "連絡済み"}},
};

// The window's ShowMemo: the title box shows the title, the memo text the lines with CR LF.
class Window {
 public:
  ShowRow Show() {
    return [this](std::size_t row) {
      shown_rows.push_back(row);
      ShownMemo m{kMemos[row].title, ""};
      for (std::size_t i = 0; i < kMemos[row].lines.size(); ++i) {
        m.memo_box += (i ? "\r\n" : "") + kMemos[row].lines[i];
      }
      current = m;
      current_row = row;
      return m;
    };
  }
  // Applies an outcome as the window does.
  void Apply(const FindOutcome& o) { next_position = o.next_position; }

  std::vector<std::size_t> shown_rows;
  ShownMemo current;
  std::size_t current_row = 0;
  int next_position = 0;
};

TEST(MemoSearch, FindTextWithAndWithoutCase) {
  struct Case {
    std::string haystack, needle;
    bool match_case;
    std::size_t from;
    std::optional<std::size_t> at;
  };
  const Case cases[] = {
      {"牛乳とPaper", "paper", false, 0, 3},  // positions count characters
      {"牛乳とPaper", "paper", true, 0, std::nullopt},
      {"牛乳とPaper", "Paper", true, 0, 3},
      {"ａｂｃ全角", "ＡＢＣ", false, 0, 0},  // full-width letters too
      {"ａｂｃ全角", "ＡＢＣ", true, 0, std::nullopt},
      {"ａｂｃ全角", "abc", false, 0, std::nullopt},  // full-width and ASCII stay different
      {"Ωμέγα αβγ", "ΑΒΓ", false, 0, 6},
      {"привет", "ПРИВЕТ", false, 0, 0},
      {"ёлка", "ЁЛКА", false, 0, 0},
      {"ⅲ章", "Ⅲ", false, 0, 0},
      {"abc abc", "ABC", false, 1, 4},  // from a position
      {"abc abc", "abc", true, 5, std::nullopt},
      {"abc", "", false, 0, std::nullopt},  // an empty text matches nothing
      {"", "a", false, 0, std::nullopt},
      {"a\xff\x80z", "Z", false, 0, 2},         // a stray continuation byte counts with the byte before it
      {"𠮷野家のyoshi", "YOSHI", false, 0, 4},  // a four-byte character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindText(c.haystack, {c.needle, c.match_case}, c.from), c.at) << c.haystack << " / " << c.needle;
  }
}

TEST(MemoSearch, SearchMemosFromARow) {
  struct Case {
    std::string text;
    bool match_case;
    std::size_t start;
    std::optional<std::size_t> row;
  };
  const Case cases[] = {
      {"会議", false, 0, 0},   // in the title
      {"本社", false, 0, 0},   // in the text
      {"paper", false, 0, 1},  // the case does not count
      {"paper", true, 0, 3},
      {"paper", false, 2, 3},     // from a later row
      {"連絡", false, 0, 2},      // across a line break
      {"予算場所", false, 0, 0},  // the lines are joined without a separator
      {"なし", false, 0, std::nullopt},
      {"会議", false, 1, std::nullopt},
      {"会議", false, 9, std::nullopt},  // past the last row
  };
  for (const auto& c : cases) EXPECT_EQ(SearchMemos(kMemos, c.start, {c.text, c.match_case}), c.row) << c.text;
}

TEST(MemoSearch, FindSelectsInTheTitleBoxOrTheMemoText) {
  struct Case {
    std::string text;
    bool match_case;
    std::size_t row;
    FoundIn in;
    std::size_t start, length;
    int next;
    std::string_view message;
  };
  const Case cases[] = {
      {"会議", false, 0, FoundIn::kTitleBox, 0, 2, 1, ""},
      {"paper", false, 1, FoundIn::kMemoBox, 3, 5, 9, ""},
      {"PAPER", true, 3, FoundIn::kMemoBox, 11, 5, 17, ""},           // after "paper を送る" and CR LF
      {"連絡", false, 2, FoundIn::kNothing, 0, 0, 0, ""},             // found, but cannot be selected
      {"なし", false, 3, FoundIn::kNothing, 0, 0, 0, kTextNotFound},  // the last row is shown
  };
  for (const auto& c : cases) {
    Window w;
    const FindOutcome o = Find(kMemos, {c.text, c.match_case}, w.Show());
    EXPECT_EQ(o.shown_row, c.row) << c.text;
    EXPECT_EQ(o.found_in, c.in) << c.text;
    EXPECT_EQ(o.sel_start, c.start) << c.text;
    EXPECT_EQ(o.sel_length, c.length) << c.text;
    EXPECT_EQ(o.next_position, c.next) << c.text;
    EXPECT_EQ(o.message, c.message) << c.text;
  }
}

TEST(MemoSearch, NoTextAnEmptyNotebookAndAPositionPastTheEnd) {
  Window w;
  EXPECT_FALSE(Find(kMemos, {"", false}, w.Show()).shown_row);
  EXPECT_EQ(Find(kMemos, {"", false}, w.Show()).message, "");
  const FindOutcome empty_notebook = Find({}, {"a", false}, w.Show());
  EXPECT_FALSE(empty_notebook.shown_row);
  EXPECT_EQ(empty_notebook.message, kTextNotFound);
  EXPECT_TRUE(w.shown_rows.empty());
  // A next position past the end of the memo text moves on.
  const FindOutcome past = FindNext(kMemos, {"paper", false}, 1, 999, {"買い物", "短い"}, w.Show());
  EXPECT_EQ(past.shown_row, 3u);
}

TEST(MemoSearch, FindNextWalksThroughEveryMatch) {
  Window w;
  const FindQuery q{"paper", false};
  std::vector<std::string> steps;
  auto record = [&](const FindOutcome& o) {
    w.Apply(o);
    steps.push_back(std::to_string(w.current_row) +
                    (o.found_in == FoundIn::kTitleBox  ? " title "
                     : o.found_in == FoundIn::kMemoBox ? " text "
                                                       : " none ") +
                    std::to_string(o.sel_start) + " next " + std::to_string(o.next_position) + " " +
                    std::string(o.message));
  };
  record(Find(kMemos, q, w.Show()));
  for (int i = 0; i < 5; ++i) record(FindNext(kMemos, q, w.current_row, w.next_position, w.current, w.Show()));
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "1 text 3 next 9 ",
                       "3 title 0 next 1 ",  // the rest of memo 1 holds none: on to memo 3's title
                       "3 text 0 next 6 ",
                       "3 text 11 next 17 ",
                       "3 none 0 next 0 該当する文字はもう見つかりません",  // the last memo, nothing more
                       "3 none 0 next 0 該当する文字はもう見つかりません",
                   }));
  EXPECT_EQ(w.shown_rows, (std::vector<std::size_t>{1, 3}));
}

TEST(MemoSearch, AMemoFoundOnlyAcrossALineBreakDoesNotStopFindNext) {
  Window w;
  const FindQuery q{"連絡", false};
  FindOutcome o = Find(kMemos, q, w.Show());
  w.Apply(o);
  EXPECT_EQ(o.shown_row, 2u);
  EXPECT_EQ(o.found_in, FoundIn::kNothing);
  o = FindNext(kMemos, q, w.current_row, w.next_position, w.current, w.Show());
  EXPECT_EQ(o.shown_row, 3u);
  EXPECT_EQ(o.found_in, FoundIn::kMemoBox);
  EXPECT_EQ(o.sel_start, 21u);
}

TEST(MemoSearch, NothingAfterTheCurrentMemoKeepsItAndSelectsItsMatchAgain) {
  Window w;
  const FindQuery q{"会議", false};
  w.Apply(Find(kMemos, q, w.Show()));
  const FindOutcome o = FindNext(kMemos, q, w.current_row, w.next_position, w.current, w.Show());
  EXPECT_FALSE(o.shown_row);  // memo 0 stays shown
  EXPECT_EQ(o.message, kTextNotFound);
  EXPECT_EQ(o.found_in, FoundIn::kTitleBox);
  EXPECT_EQ(o.next_position, 1);
  EXPECT_EQ(w.shown_rows, (std::vector<std::size_t>{0}));
}

TEST(MemoSearch, HistoryOffersTheFirstFive) {
  FindHistory h;
  EXPECT_TRUE(h.Offered().empty());
  for (const char* t : {"a", "b", "", "b", "c", "d", "e", "f"}) h.Remember(t);
  // Empty texts are not offered; a text searched twice is there twice; the sixth is never offered.
  EXPECT_EQ(h.Offered(), (std::vector<std::string>{"a", "b", "b", "c", "d"}));
  EXPECT_EQ(h.entries(), (std::vector<std::string>{"a", "b", "b", "c", "d", "f"}));
}

}  // namespace
}  // namespace notebook
