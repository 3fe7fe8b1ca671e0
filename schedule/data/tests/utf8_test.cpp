// A TALO.DAT that begins with the UTF-8 byte-order mark: every read and write
// honours it, and the mark stays first.
#include "talo_fixture.h"

using fh::MakeDate;
using schedule::Conversion;

namespace {

const std::string kBom = std::string(fh::kUtf8Bom);

// Texts CP932 cannot store (outside the BMP, an emoji with its variation
// selector, the euro sign, a Latin accent, Korean).
const std::vector<std::string> kOutsideCp932 = {"𠮷田さん", "誕生日🎂️", "€50", "café", "회의"};

}  // namespace

TEST_F(TaloFile, Utf8FileKeepsFindsAndShowsEveryCharacter) {
  WriteBytes(kBom + "96/04/01 最初\r\n");  // the first line is an entry despite the mark before it
  for (const std::string& text : kOutsideCp932) {
    schedule::AppendEntry(dat_, "96/04/02", text, "メモ " + text);
    schedule::AppendNotebookEntry(dat_, "96/04/03 10:00", "〆" + text, "ページ " + text);
  }
  const std::string bytes = Bytes();
  EXPECT_TRUE(bytes.starts_with(kBom + "96/04/01 最初\r\n96/04/02 𠮷田さん ▼\r\nメモ 𠮷田さん\r\n"));
  const auto days = schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1));
  EXPECT_EQ(days.days[0], (std::vector<std::string>{"最初"}));
  ASSERT_EQ(days.days[1].size(), kOutsideCp932.size());
  for (std::size_t i = 0; i < kOutsideCp932.size(); ++i) {
    const std::string& text = kOutsideCp932[i];
    SCOPED_TRACE(text);
    EXPECT_EQ(days.days[1][i], text + " ▼");
    EXPECT_EQ(days.days[2][i], "10:00 " + text + " ▼");
    // Found as typed, in the entry and its notes; a part of a character finds nothing.
    EXPECT_EQ(schedule::Search(dat_, text),
              (std::vector<std::string>{"96/04/02 " + text + " ▼", "メモ " + text, "96/04/03 10:00 " + text + " ▼",
                                        "ページ " + text}));
  }
  EXPECT_TRUE(schedule::Search(dat_, "\xBB\xBF").empty());  // the mark's bytes are no text
  EXPECT_EQ(schedule::Search(dat_, "最初"), (std::vector<std::string>{"96/04/01 最初"}));
  EXPECT_EQ(schedule::ScanReminders(dat_, MakeDate(1996, 4, 1)).today, (std::vector<std::string>{"96/04/01 最初"}));

  // An edit of the first day keeps the mark first and the other lines' bytes.
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
  EXPECT_EQ(ex.text, "96/04/01 最初\r\n");
  schedule::CommitEdit(dat_, ex, "96/04/01 𠮷");
  EXPECT_EQ(Bytes(), kBom + bytes.substr(kBom.size() + std::string("96/04/01 最初\r\n").size()) + "96/04/01 𠮷\r\n");
  // The clean-up too, when it removes every line.
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 6, 1)), 2 * static_cast<int>(kOutsideCp932.size()) + 1);
  EXPECT_EQ(Bytes(), kBom);
  EXPECT_TRUE(fh::ReadFileBytes(schedule::ArchiveFilePath(dat_)).starts_with("96/04/02 𠮷田さん ▼\r\n"));
}

TEST_F(TaloFile, ConvertingToUtf8KeepsEveryLineAndRefusesUnreadableBytes) {
  const std::string cp932 = fh::ToCp932("96/04/01 会議 ▼\r\n会議室～①\n04/01 毎年\r\n\r\nlast");
  WriteBytes(cp932);
  const auto before = schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1)).days;
  EXPECT_EQ(schedule::ConvertToUtf8(dat_), Conversion::kConverted);
  EXPECT_EQ(Bytes(), kBom + "96/04/01 会議 ▼\r\n会議室～①\n04/01 毎年\r\n\r\nlast");
  EXPECT_EQ(schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1)).days, before);
  EXPECT_EQ(schedule::ConvertToUtf8(dat_), Conversion::kAlreadyUtf8);
  schedule::AppendEntry(dat_, "96/04/02", "𠮷", "");
  EXPECT_TRUE(Bytes().ends_with("last\r\n96/04/02 𠮷\r\n"));

  const std::string bad = "96/04/01 \x80\xFF\r\n";
  WriteBytes(bad);
  EXPECT_EQ(schedule::ConvertToUtf8(dat_), Conversion::kUnreadableBytes);
  EXPECT_EQ(Bytes(), bad);
  std::filesystem::remove(dat_);
  EXPECT_EQ(schedule::ConvertToUtf8(dat_), Conversion::kConverted);
  EXPECT_EQ(Bytes(), kBom);
  schedule::AppendEntry(dat_, "96/04/02", "€", "");
  EXPECT_EQ(Bytes(), kBom + "96/04/02 €\r\n");  // no empty line after the mark
}

TEST_F(TaloFile, Utf8FileWithInvalidBytesIsShownAndKeptByteForByte) {
  const std::string bytes = kBom + "96/04/01 bad \xC0\xAF here\r\nnotes \xED\xA0\x80\r\n96/04/02 fine\r\n";
  WriteBytes(bytes);
  EXPECT_EQ(schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1)).days[0],
            (std::vector<std::string>{"bad \uFFFD\uFFFD here"}));
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
  EXPECT_EQ(ex.text, "96/04/01 bad \uFFFD\uFFFD here\r\nnotes \uFFFD\uFFFD\uFFFD\r\n");
  schedule::CommitEdit(dat_, ex, ex.text);  // unchanged: the same bytes, moved to the end
  EXPECT_EQ(Bytes(), kBom + "96/04/02 fine\r\n96/04/01 bad \xC0\xAF here\r\nnotes \xED\xA0\x80\r\n\r\n");
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 4, 10)), 0);
  EXPECT_EQ(Bytes(), kBom + "96/04/02 fine\r\n96/04/01 bad \xC0\xAF here\r\nnotes \xED\xA0\x80\r\n");
}
