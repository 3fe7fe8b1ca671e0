// The memo list, the shown memo and the list's sorts.
#include <sys/stat.h>

#include "formshost/runtime_error.h"
#include "notebook_fixture.h"

using namespace notebook;

// The 150 memos are more than the list takes, so row 99 is the last one listed while memo 100
// still follows it in the file. Rows count from 0, and a row's index is the memo's place in the
// file.
TEST_F(NotebookFolder, ListShowsTheFirstHundredMemos) {
  WriteLines(Memos(150));
  const MemoList list = LoadMemoList(nb_);
  EXPECT_TRUE(list.exists);
  // Stops the test here on a wrong size, because the lines below read as far as row 99 and would
  // run past the end of a shorter list.
  ASSERT_EQ(list.rows.size(), kMaxRows);
  EXPECT_EQ(list.rows[0].title, "memo 0");
  EXPECT_EQ(list.rows[0].stamp, "96/04/01 10:00");
  EXPECT_EQ(list.rows[99].title, "memo 99");
  EXPECT_EQ(list.rows[99].index, 99u);
  // The last listed memo is not the file's last: it too shows without a final line break.
  EXPECT_EQ(ShowMemo(nb_, list.rows[99], dir_).text, "text 99 a\r\ntext 99 b");
}

// A missing notebook and an empty one both give no rows, so only `exists` tells them apart. The
// first two checks must come before WriteBytes creates the file.
TEST_F(NotebookFolder, ListOfMissingEmptyAndHeaderlessNotebooks) {
  EXPECT_FALSE(LoadMemoList(nb_).exists);
  EXPECT_TRUE(LoadMemoList(nb_).rows.empty());
  WriteBytes("");
  EXPECT_TRUE(LoadMemoList(nb_).exists);
  EXPECT_TRUE(LoadMemoList(nb_).rows.empty());
  // The second line has its brackets but no "] " followed by a stamp with "/" and ":", so neither
  // line starts a memo.
  WriteLines({"just text", "[not a header]"});
  EXPECT_TRUE(LoadMemoList(nb_).rows.empty());
  // A header directly followed by another header is still a whole memo, with an empty text.
  WriteLines({"[a] 96/04/01 10:00", "[b] 96/04/02 10:00"});  // headers without text
  EXPECT_EQ(LoadMemoList(nb_).rows.size(), 2u);
  EXPECT_EQ(ShowMemo(nb_, Row(0), dir_).text, "");
}

// A FIFO under the notebook's name: nothing waits on it (an open would block
// until some writer came), and a registration is refused with error 75.
TEST_F(NotebookFolder, AFifoAsTheNotebookIsNoNotebookAndNothingWaits) {
  // Mode 0600 lets the owner read and write the FIFO, so a refusal further down cannot come from
  // its permission bits.
  ASSERT_EQ(::mkfifo(nb_.c_str(), 0600), 0);
  const MemoList list = LoadMemoList(nb_);
  EXPECT_FALSE(list.exists);
  EXPECT_TRUE(list.rows.empty());
  NotebookSession s(nb_);
  try {
    s.Register("memo", "text", StampNow());
    // Without this line the test would also pass when Register returned normally.
    ADD_FAILURE() << "registered into a FIFO";
  } catch (const fh::RuntimeError& e) {
    EXPECT_EQ(e.number, 75);
  }
  // A rewrite ends by renaming a new file over the notebook's name, which would leave a regular
  // file here; the FIFO must outlast the refused registration.
  EXPECT_TRUE(fs::is_fifo(nb_));
}

TEST_F(NotebookFolder, PastedTimeStampedLineStartsANewMemo) {
  // The third line has its ":" in the title and its "/" in the stamp, which is enough for a
  // header. The first memo therefore ends after one line of text, and the last line belongs to the
  // second memo.
  WriteLines({"[議事録] 96/04/01 10:00", "出席者", "[10:30] 開始 4/1", "議題"});
  const auto rows = LoadMemoList(nb_).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].title, "10:30");
  EXPECT_EQ(rows[1].stamp, "開始 4/1");
  EXPECT_EQ(ShowMemo(nb_, rows[0], dir_).text, "出席者");
}

// Only the one line end that closes the text is dropped, and the line ends between lines come out
// as CR LF even from an LF file. A text stored as "l1", CR LF, CR LF has the lines "l1" and "", so
// it is shown as "l1" with one CR LF.
TEST_F(NotebookFolder, ShownTextHasNoFinalLineBreak) {
  const struct {
    const char* what;
    std::string bytes;
    std::size_t row;
    std::string text;
  } cases[] = {
      {"a memo before another", "[a] 96/04/01 10:00\r\nl1\r\nl2\r\n[b] 96/04/02 10:00\r\nx\r\n", 0, "l1\r\nl2"},
      {"the last memo", "[a] 96/04/01 10:00\r\nl1\r\nl2\r\n", 0, "l1\r\nl2"},
      {"the last memo without line end", "[a] 96/04/01 10:00\r\nl1\r\nl2", 0, "l1\r\nl2"},
      {"a text ending in an empty line", "[a] 96/04/01 10:00\r\nl1\r\n\r\n[b] 96/04/02 10:00\r\n", 0, "l1\r\n"},
      {"LF-only line ends", "[a] 96/04/01 10:00\nl1\nl2\n[b] 96/04/02 10:00\n", 0, "l1\r\nl2"},
      {"a lone CR stays in its line", "[a] 96/04/01 10:00\r\nl1\rl2\r\n", 0, "l1\rl2"},
      {"the second of two", "[a] 96/04/01 10:00\r\nx\r\n[b] 96/04/02 10:00\r\ny\r\nz\r\n", 1, "y\r\nz"},
  };
  for (const auto& c : cases) {
    WriteBytes(c.bytes);
    EXPECT_EQ(ShowMemo(nb_, Row(c.row), dir_).text, c.text) << c.what;
  }
}

TEST_F(NotebookFolder, ShownTitlesKindsAndPictures) {
  // Adjacent literals join, so each picture name is a single line such as 96040101.BMP, and the
  // notebook holds four memos of two lines each.
  WriteLines({"[〆会議] 96/04/02 15:00", "資料", "[01:] 01/03:45", "#01", "[≡絵] 96/04/01 10:00",
              "960401"
              "01.BMP",
              "[≡無い絵] 96/04/01 10:00",
              "960401"
              "02.BMP"});
  // Only the first picture gets a file; 96040102.BMP stays absent, so that row 3 reports it
  // missing.
  WriteBytes(dir_ / "96040101.BMP", "BM");
  const auto rows = LoadMemoList(nb_).rows;
  const MemoView schedule = ShowMemo(nb_, rows[0], dir_);
  EXPECT_EQ(schedule.title_box, "〆会議 96/04/02 15:00");
  EXPECT_EQ(schedule.kind, MemoKind::kSchedule);
  EXPECT_FALSE(schedule.cd_track);
  EXPECT_TRUE(ShowMemo(nb_, rows[1], dir_).cd_track);
  const MemoView drawing = ShowMemo(nb_, rows[2], dir_);
  EXPECT_EQ(drawing.title_box, "≡絵");
  ASSERT_TRUE(drawing.picture);
  EXPECT_EQ(*drawing.picture, dir_ / "96040101.BMP");
  EXPECT_FALSE(drawing.picture_missing);
  EXPECT_TRUE(ShowMemo(nb_, rows[3], dir_).picture_missing);
}

// The two headers are the same byte for byte, so only the place carried by the row can choose
// between them.
TEST_F(NotebookFolder, SameTitleAndStampAreToldApartByPosition) {
  WriteLines({"[同じ] 96/04/01 10:00", "first", "[同じ] 96/04/01 10:00", "second"});
  EXPECT_EQ(ShowMemo(nb_, Row(0), dir_).text, "first");
  EXPECT_EQ(ShowMemo(nb_, Row(1), dir_).text, "second");
}

TEST_F(NotebookFolder, AMemoMovedByAnotherWindowIsStillFound) {
  WriteLines({"[a] 96/04/01 10:00", "x", "[b] 96/04/02 10:00", "y"});
  // The row is taken before the file changes, so it still holds place 1.
  const MemoRow b = Row(1);
  // The memo moves from place 1 to place 3, and place 1 now holds "[z]". A lookup by place alone
  // would show "n".
  WriteLines(
      {"[new] 96/04/03 10:00", "n", "[z] 96/04/03 10:00", "n", "[a] 96/04/01 10:00", "x", "[b] 96/04/02 10:00", "y"});
  EXPECT_EQ(ShowMemo(nb_, b, dir_).text, "y");
  // Once the memo is gone, the answer must be "not found" and not the text of a neighbour.
  WriteLines({"[a] 96/04/01 10:00", "x"});
  EXPECT_FALSE(ShowMemo(nb_, b, dir_).found);
}

namespace {
std::vector<std::string> Column(const std::vector<MemoRow>& rows, bool stamps) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(stamps ? r.stamp : r.title);
  return out;
}
}  // namespace

TEST_F(NotebookFolder, SortsByStampCompareDatesWithTwoDigitYears) {
  // This year is 2026: "99" is 1999, "00" is 2000, "45" is 2045 (within this year + 19).
  WriteLines({"[a] 00/01/01 10:00", "t", "[b] 99/12/31 23:59", "t", "[c] 01/03:45", "t", "[d] 45/01/01 00:00", "t",
              "[e] 99/12/31 09:00", "t", "[f] 00/01/01 10:00", "t"});
  auto rows = LoadMemoList(nb_).rows;
  SortRows(rows, SortKey::kStampAscending);
  EXPECT_EQ(Column(rows, false), (std::vector<std::string>{"e", "b", "a", "f", "d", "c"}));
  SortRows(rows, SortKey::kStampDescending);
  // Descending is not the ascending list reversed: "a" and "f" have equal stamps and stay in file
  // order both times, and "c", whose stamp is no date, comes last both times.
  EXPECT_EQ(Column(rows, false), (std::vector<std::string>{"d", "a", "f", "b", "e", "c"}));
}

TEST_F(NotebookFolder, TitleSortComparesTheStoredBytes) {
  // CP932 order: ASCII; double-byte characters by lead byte (symbols and kind
  // marks, full-width letters, kana, kanji); half-width kana (0xA1..0xDF) after the
  // first kanji block. UTF-8 order would put "ｶﾅ" last and "漢字" before "Ａ".
  WriteLines({"[漢字] 96/04/01 10:00", "t", "[かな] 96/04/01 10:00", "t", "[ｶﾅ] 96/04/01 10:00", "t",
              "[Ａ] 96/04/01 10:00", "t", "[b] 96/04/01 10:00", "t", "[☆物] 96/04/01 10:00", "t",
              "[♪音] 96/04/01 10:00", "t", "[A] 96/04/01 10:00", "t"});
  auto rows = LoadMemoList(nb_).rows;
  SortRows(rows, SortKey::kTitle);
  std::vector<std::string> expected = Column(rows, false);
  // std::string compares its bytes as unsigned, so lead bytes from 0x81 up sort after ASCII, as
  // CP932 order needs.
  std::sort(expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return fh::ToCp932(a) < fh::ToCp932(b); });
  EXPECT_EQ(Column(rows, false), expected);
  // Spells the order out, so that it does not rest on the conversion used just above. "漢" begins
  // with 0x8A and "ｶ" is 0xB6, which puts the half-width title last.
  EXPECT_EQ(Column(rows, false), (std::vector<std::string>{"A", "b", "☆物", "♪音", "Ａ", "かな", "漢字", "ｶﾅ"}));
}
