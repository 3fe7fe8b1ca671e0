// UTF-8 notebooks (those that begin with the byte-order mark) beside CP932 ones:
// every read and rewrite honours the file's encoding and keeps the mark.
#include <algorithm>

#include "formshost/encoding.h"
#include "notebook/messages.h"
#include "notebook_fixture.h"

using namespace notebook;
using namespace std::string_literals;

namespace {

const std::string kBom = std::string(fh::kUtf8Bom);

// Texts CP932 cannot store: outside the BMP, an emoji with its variation
// selector, the euro sign, a Latin accent, Korean (whose last UTF-8 byte is a
// CP932 lead byte, so a CP932 scan would swallow the "]" after it).
const std::vector<std::string> kOutsideCp932 = {"𠮷田", "予定❤️", "€100", "café", "회의"};

std::vector<std::string> TitlesOf(const fs::path& nb) {
  std::vector<std::string> titles;
  for (const auto& r : LoadMemoList(nb).rows) titles.push_back(r.title);
  return titles;
}

// Runs `step` and returns the refusal it throws (none: an empty message).
template <class Step>
Refusal RefusalOf(Step&& step) {
  try {
    step();
  } catch (const Refusal& r) {
    return r;
  }
  return Refusal("");
}

}  // namespace

TEST_F(NotebookFolder, Utf8NotebookStoresRegistersFindsAndSortsEveryCharacter) {
  NotebookSession s(nb_);
  s.set_new_encoding(fh::Encoding::kUtf8);
  for (const std::string& text : kOutsideCp932) s.Register(text, text + "\r\n2行目 " + text, StampNow());
  const std::string bytes = Bytes();
  ASSERT_TRUE(bytes.starts_with(kBom + "[회의] 26/04/01 10:05\r\n회의\r\n"));
  EXPECT_EQ(bytes.find(kBom, 1), std::string::npos);  // the mark only once, first

  const auto rows = LoadMemoList(nb_).rows;
  ASSERT_EQ(rows.size(), kOutsideCp932.size());
  const auto lines = ListedMemoLines(nb_, rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& text = kOutsideCp932[kOutsideCp932.size() - 1 - i];
    SCOPED_TRACE(text);
    EXPECT_EQ(rows[i].title, text);
    EXPECT_EQ(rows[i].stamp, "26/04/01 10:05");
    EXPECT_EQ(ShowMemo(nb_, rows[i], dir_).text, text + "\r\n2行目 " + text);
    EXPECT_EQ(lines[i], (std::vector<std::string>{text, "2行目 " + text}));
  }
  // An update keeps the mark and the other memos' bytes.
  s.Update(rows[0], "회의 2", "𠮷");
  EXPECT_TRUE(Bytes().starts_with(kBom + "[회의 2] 26/04/01 10:05\r\n𠮷\r\n[café]"));
  // Titles sort by their UTF-8 bytes: Ω (CE A9) before € (E2) and あ (E3 81 82),
  // which CP932 (83 B6 against 82 A0) orders the other way.
  s.Register("あ", "1", StampNow());
  s.Register("Ω", "2", StampNow());
  auto sorted = LoadMemoList(nb_).rows;
  SortRows(sorted, SortKey::kTitle);
  s.SortFile(sorted);
  EXPECT_EQ(TitlesOf(nb_), (std::vector<std::string>{"café", "Ω", "€100", "あ", "予定❤️", "회의 2", "𠮷田"}));
  EXPECT_TRUE(Bytes().starts_with(kBom + "[café]"));
  WriteLines(dir_ / "SJIS.FKN", {"[あ] 96/04/01 10:00", "1", "[Ω] 96/04/01 10:00", "2"});
  auto cp932 = LoadMemoList(dir_ / "SJIS.FKN").rows;
  SortRows(cp932, SortKey::kTitle);
  EXPECT_EQ(cp932[0].title, "あ");
}

TEST_F(NotebookFolder, ACp932NotebookRefusesWhatItCannotStoreAndOffersToConvert) {
  WriteLines(Memos(2));
  const std::string before = Bytes();
  NotebookSession s(nb_);
  for (const std::string& text : kOutsideCp932) {
    SCOPED_TRACE(text);
    const Refusal title = RefusalOf([&] { s.Register(text, "t", StampNow()); });
    EXPECT_TRUE(title.message.starts_with("Shift-JIS で保存できない文字が含まれています：「")) << title.message;
    EXPECT_EQ(title.convertible, nb_);
    EXPECT_EQ(RefusalOf([&] { s.Update(Row(0), "memo 0", text); }).convertible, nb_);
    EXPECT_EQ(Bytes(), before);
  }
  // A new notebook is CP932 unless UTF-8 was chosen.
  const fs::path fresh = dir_ / "NEW.FKN";
  s.SwitchTo(fresh);
  EXPECT_EQ(RefusalOf([&] { s.Register("𠮷", "t", StampNow()); }).convertible, fresh);
  s.Register("会議", "t", StampNow());
  EXPECT_EQ(Bytes(fresh), fh::ToCp932("[会議] 26/04/01 10:05\r\nt\r\n"));
}

TEST_F(NotebookFolder, MemosMoveBetweenUtf8AndCp932NotebooksWhereTheTargetStoresThem) {
  const fs::path sjis = dir_ / "SJIS.FKN";
  WriteBytes(kBom + "[𠮷田] 26/04/01 10:00\r\n€ 会議\r\n[会議] 26/04/01 09:00\r\n資料\r\n");
  WriteLines(sjis, {"[予定] 96/04/01 10:00", "表示"});
  const std::string utf8_before = Bytes(), sjis_before = Bytes(sjis);
  NotebookSession s(nb_);
  // Into a CP932 notebook that cannot store it: refused, naming that notebook.
  for (const bool move : {false, true}) {
    const Refusal r = RefusalOf([&] { s.CopyTo(Row(0), sjis, move); });
    EXPECT_EQ(r.message, UnstorableMessage("𠮷"));
    EXPECT_EQ(r.convertible, sjis);
    EXPECT_EQ(Bytes(), utf8_before);
    EXPECT_EQ(Bytes(sjis), sjis_before);
    EXPECT_EQ(s.notebook(), nb_);
  }
  // What CP932 stores is written in CP932 (and the target becomes current).
  s.CopyTo(Row(1), sjis, true);
  EXPECT_EQ(Bytes(sjis), fh::ToCp932("[会議] 26/04/01 09:00\r\n資料\r\n") + sjis_before);
  EXPECT_EQ(Bytes(), kBom + "[𠮷田] 26/04/01 10:00\r\n€ 会議\r\n");
  // Into a UTF-8 notebook a CP932 memo becomes UTF-8, after the mark.
  s.CopyTo(LoadMemoList(sjis).rows.at(1), nb_, false);
  EXPECT_EQ(Bytes(), kBom + "[予定] 96/04/01 10:00\r\n表示\r\n[𠮷田] 26/04/01 10:00\r\n€ 会議\r\n");
  // Once converted, the CP932 notebook takes the memo it refused.
  s.ConvertToUtf8(sjis);
  EXPECT_FALSE(fs::exists(UndoCopyPath(sjis)));  // not current: no undo of its own
  s.CopyTo(Row(1), sjis, false);
  EXPECT_EQ(TitlesOf(sjis), (std::vector<std::string>{"𠮷田", "会議", "予定"}));
  EXPECT_TRUE(Bytes(sjis).starts_with(kBom + "[𠮷田]"));
}

TEST_F(NotebookFolder, ConvertingANotebookKeepsEveryLineAndUndoGivesTheOldFileBack) {
  const std::string cp932 =
      fh::ToCp932("前書き\r\n[会議] 96/04/01 10:00\r\n表示～①\n") + "[plain] 96/04/02 10:00\r\nlast line";
  WriteBytes(cp932);
  const auto titles = TitlesOf(nb_);
  NotebookSession s(nb_);
  s.ConvertToUtf8(nb_);
  EXPECT_EQ(Bytes(), kBom + fh::FromCp932(cp932));  // line ends and the missing last one kept
  EXPECT_EQ(Bytes(), kBom + "前書き\r\n[会議] 96/04/01 10:00\r\n表示～①\n[plain] 96/04/02 10:00\r\nlast line");
  EXPECT_EQ(TitlesOf(nb_), titles);
  EXPECT_EQ(s.undo_state(), UndoState::kAvailable);
  EXPECT_TRUE(s.can_revert());
  s.ConvertToUtf8(nb_);  // UTF-8 already: nothing changes
  EXPECT_EQ(Bytes(), kBom + fh::FromCp932(cp932));
  s.Undo();
  EXPECT_EQ(Bytes(), cp932);

  // Bytes that are no CP932 would be lost: refused, the file as it was.
  const std::string bad = "[bad \x80 title] 96/04/01 10:00\r\nx\r\n";
  WriteBytes(bad);
  s.SwitchTo(nb_);
  EXPECT_EQ(RefusalOf([&] { s.ConvertToUtf8(nb_); }).message, CannotConvertMessage("FENKO.FKN"));
  EXPECT_EQ(Bytes(), bad);
  // A notebook not made yet becomes an empty UTF-8 one.
  s.ConvertToUtf8(dir_ / "NEW.FKN");
  EXPECT_EQ(Bytes(dir_ / "NEW.FKN"), kBom);
  s.SwitchTo(dir_ / "NEW.FKN");
  s.Register("𠮷", "t", StampNow());
  EXPECT_EQ(Bytes(dir_ / "NEW.FKN"), kBom + "[𠮷] 26/04/01 10:05\r\nt\r\n");
}

TEST_F(NotebookFolder, AUtf8NotebookWithInvalidBytesIsShownAndKeptByteForByte) {
  const std::string bytes = kBom +
                            "preamble \xFF\r\n"
                            "[clean 회의] 96/04/01 10:00\r\nclean text\r\n"
                            "[bad \xC0\xAF title] 96/04/02 10:00\r\n"  // an overlong "/" in a header
                            "\xED\xA0\x80 surrogate \xE4\xBC\r\n"      // a surrogate, a cut-off character
                            "[last] 96/04/04 10:00\r\nno final line end";
  WriteBytes(bytes);
  const auto rows = LoadMemoList(nb_).rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].title, "clean 회의");
  EXPECT_EQ(rows[1].title, "bad \uFFFD\uFFFD title");
  EXPECT_EQ(ShowMemo(nb_, rows[1], dir_).text, "\uFFFD\uFFFD\uFFFD surrogate \uFFFD\uFFFD");

  const auto original = LineCounts(bytes);
  NotebookSession s(nb_);
  s.Move(Row(2), {MoveDestination::kFirst, {}});
  auto sorted = LoadMemoList(nb_).rows;
  SortRows(sorted, SortKey::kTitle);
  s.SortFile(sorted);
  EXPECT_EQ(LineCounts(Bytes()), original);
  // The bad memo updated as shown keeps its bytes; a new memo goes after the mark.
  const auto bad =
      std::find_if(sorted.begin(), sorted.end(), [](const MemoRow& r) { return r.title.starts_with("bad"); });
  const MemoRow bad_now = Row(static_cast<std::size_t>(bad - sorted.begin()));
  s.Update(bad_now, bad_now.title, ShowMemo(nb_, bad_now, dir_).text);
  EXPECT_EQ(LineCounts(Bytes()), original);
  s.Register("𠮷", "t", StampNow());
  EXPECT_TRUE(Bytes().starts_with(kBom + "preamble \xFF\r\n[𠮷] 26/04/01 10:05\r\nt\r\n"));
  EXPECT_TRUE(Holds(LineCounts(Bytes()), original));
  s.Undo();
  EXPECT_EQ(LineCounts(Bytes()), original);
}
