// Reading TALO.DAT: the day cells, the search and the reminder scan.
#include "talo_fixture.h"

using fh::MakeDate;
using Days = std::vector<std::vector<std::string>>;

TEST_F(TaloFile, DayRangeShowsEveryTokenFormOnItsDays) {
  WriteLines({
      "96/04/01 入社式",
      "96-04-01 ハイフン",
      "4/1 毎年 *",
      "5 毎月",
      "96/4/3 a",
      "96/04/3 b",
      "96/4/03 c",
      "96-4-3 not a hyphen form",
      "96/03/31 前月",
      "97/04/01 翌年",
      "03/05 other month",
      "会議室 3F",
      "nospace",
      " leading space",
      "96/04/014 long token",
      "04/14 最終日",
      "96/04/08 two  spaces ",
  });
  const auto r = schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1));
  Days expected(14);
  expected[0] = {"入社式", "ハイフン", "毎年 *"};
  expected[2] = {"a", "b", "c"};
  expected[4] = {"毎月"};
  expected[7] = {"two  spaces "};
  expected[13] = {"最終日"};
  EXPECT_EQ(r.days, expected);
  EXPECT_TRUE(r.Marked(0));
  EXPECT_FALSE(r.Marked(2));
}

TEST_F(TaloFile, DayRangeAcrossTheYearEnd) {
  WriteLines({"97/01/12 y", "01/05 z", "15 fifteenth", "31 last", "96/02/31 month 02", "12/30 w"});
  const auto r = schedule::ReadDayRange(dat_, MakeDate(1996, 12, 30));
  Days expected(14);
  expected[0] = {"w"};
  expected[1] = {"last"};
  expected[6] = {"z"};
  expected[13] = {"y"};
  EXPECT_EQ(r.days, expected);
  EXPECT_EQ(schedule::ReadDayRange(dir_ / "NONE.DAT", MakeDate(1996, 12, 30)).days, Days(14));
}

// A file of many megabytes is read in pieces: every line lands on its day in
// file order, whatever piece it falls in, also lines of LF only, a line as long
// as a piece and the last line without line end.
TEST_F(TaloFile, DayRangeOfALargeFileKeepsTheOrderOfItsLines) {
  std::string bytes;
  Days expected(14);
  const std::string long_line(5 << 20, 'L');
  for (int i = 0; bytes.size() < (std::size_t{40} << 20); ++i) {
    if (i == 300000) {
      bytes += "96/04/14 " + long_line + "\r\n";
      expected[13].push_back(long_line);
    }
    expected[0].push_back(std::to_string(i) + " 会議室");
    bytes += "96/04/01 " + fh::ToCp932(expected[0].back()) + (i % 2 ? "\n" : "\r\n");
  }
  bytes += "04/14 end";
  expected[13].push_back("end");
  WriteBytes(bytes);
  const auto r = schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1));
  EXPECT_TRUE(r.days == expected) << r.days[0].size() << " and " << r.days[13].size() << " lines";
}

TEST_F(TaloFile, SearchFindsEntriesAndNotesLines) {
  WriteLines({"96/04/01 Meeting ▼", "会議室 3F", "表示", "96/04/02 meeting"});
  const struct {
    const char* needle;
    std::vector<std::string> lines;
  } cases[] = {
      {"会議室", {"会議室 3F"}},
      {"Meeting", {"96/04/01 Meeting ▼"}},  // case-sensitive
      {"96/04/0", {"96/04/01 Meeting ▼", "96/04/02 meeting"}},
      {"\\", {}},  // a trail byte 0x5C is no backslash
      {"nothing", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(schedule::Search(dat_, c.needle), c.lines) << c.needle;
  EXPECT_EQ(schedule::SearchText({"a", "b"}), "a\r\nb\r\n");
}

TEST_F(TaloFile, SearchMatchesWholeCharactersOfTheRawBytes) {
  // "＝ア" is 81 81 83 41: the bytes 81 83 of "＞" sit across its two characters.
  // A line may hold "≒" in NEC row 13 (87 90) as well as in row 2 (81 E0).
  WriteBytes(fh::ToCp932("＝ア\r\n＞ア\r\n") + "\x87\x90 NEC\r\n" + fh::ToCp932("≒ 二行目\r\n会議 会議\r\n") +
             "\x83\x41 last without line end");
  const struct {
    const char* needle;
    std::vector<std::string> lines;
  } cases[] = {
      {"＞", {"＞ア"}},  // not the bytes inside "＝ア"
      {"ア", {"＝ア", "＞ア", "ア last without line end"}},
      {"≒", {"≒ NEC", "≒ 二行目"}},  // both forms of the symbol
      {"会議", {"会議 会議"}},       // a line with two hits is listed once
      {"end", {"ア last without line end"}},
      {"𠮷", {}},    // no CP932 form: no line can hold it
      {"\n＞", {}},  // a line break: no line holds one, though the raw bytes match across lines
  };
  for (const auto& c : cases) EXPECT_EQ(schedule::Search(dat_, c.needle), c.lines) << c.needle;
}

// A search hitting millions of lines shows the first thousand and the count of the rest.
TEST_F(TaloFile, SearchShowsTheFirstThousandLinesAndCountsTheRest) {
  std::string bytes;
  for (int i = 0; i < 2500; ++i) bytes += "96/04/01 hit " + std::to_string(i) + "\r\n";
  WriteBytes(bytes);
  const auto found = schedule::Search(dat_, "hit");
  ASSERT_EQ(found.size(), 2500u);
  const std::string text = schedule::SearchText(found);
  const auto lines = fh::SplitLines(text);
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[999], "96/04/01 hit 999");
  EXPECT_EQ(lines[1000], "ほか 1500 行");
  // The window's search decodes only the lines it shows and counts the others.
  const schedule::SearchResult shown = schedule::SearchShown(dat_, "hit");
  EXPECT_EQ(shown.count, 2500u);
  EXPECT_EQ(shown.lines, std::vector<std::string>(found.begin(), found.begin() + 1000));
  EXPECT_EQ(schedule::SearchText(shown), text);
  std::string thousand;
  for (int i = 0; i < 1000; ++i) thousand += "x\r\n";
  EXPECT_EQ(schedule::SearchText(std::vector<std::string>(1000, "x")), thousand);  // no count of none
}

// A file of many megabytes is searched in pieces: the lines come in file order
// whatever piece they fall in, the first thousand shown are the file's first,
// and the count is of them all.
TEST_F(TaloFile, SearchOfALargeFileKeepsTheOrderOfItsLines) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; bytes.size() < (std::size_t{40} << 20); ++i) {
    const bool hit = i % 997 == 0 || (i > 500000 && i < 500300);
    const std::string line = std::to_string(i) + (hit ? " 会議室の予約" : " 会議の資料");
    if (hit) expected.push_back(line);
    bytes += fh::ToCp932(line) + (i % 2 ? "\n" : "\r\n");
  }
  WriteBytes(bytes);
  EXPECT_TRUE(schedule::Search(dat_, "会議室") == expected) << schedule::Search(dat_, "会議室").size();
  const schedule::SearchResult shown = schedule::SearchShown(dat_, "会議室", 1000);
  EXPECT_EQ(shown.count, expected.size());
  EXPECT_TRUE(shown.lines == std::vector<std::string>(expected.begin(), expected.begin() + 1000));
}

TEST_F(TaloFile, DayRangeOfNoDaysIsEmpty) {
  WriteLines({"96/04/01 a"});
  for (const int count : {0, -1, -2147483647 - 1})
    EXPECT_TRUE(schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1), count).days.empty()) << count;
}

TEST_F(TaloFile, ReminderScanFindsTodayAndTomorrow) {
  WriteLines({"96/04/01 a", "4/2 b", "01 c", "96-04-02 d", "96/04/03 e", "notes 01"});
  const auto r = schedule::ScanReminders(dat_, MakeDate(1996, 4, 1));
  EXPECT_EQ(r.today, (std::vector<std::string>{"96/04/01 a", "01 c"}));
  EXPECT_EQ(r.tomorrow, (std::vector<std::string>{"4/2 b", "96-04-02 d"}));
  EXPECT_EQ(r.Message(), "スケジュールが登録されています\r\n\r\n96/04/01 a\r\n01 c\r\n\r\n4/2 b\r\n96-04-02 d");

  EXPECT_TRUE(schedule::ScanReminders(dat_, MakeDate(1996, 4, 20)).empty());
  EXPECT_EQ(schedule::ScanReminders(dat_, MakeDate(1996, 4, 20)).Message(), "");
  EXPECT_TRUE(schedule::ScanReminders(dir_ / "NONE.DAT", MakeDate(1996, 4, 1)).empty());
  EXPECT_FALSE(fh::FileExists(dir_ / "NONE.DAT"));
}
