// Writing TALO.DAT: appends, the edit of a day, and the clean-up.
#include "talo_fixture.h"

using fh::MakeDate;

TEST_F(TaloFile, AppendsFromTheEntryFormAndTheNotebook) {
  // The ▼ marks an entry that has notes. The notebook cases write it even for an empty page,
  // followed by an empty line, while an entry with empty notes gets neither. A notebook title
  // loses its leading 〆, and the time 00:00 stands for no time and is left out.
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> append;
    std::vector<std::string> lines;
  } cases[] = {
      {"entry with notes",
       [](auto& f) { schedule::AppendEntry(f, "96/04/01", "会議", "会議室 3F\n資料"); },
       {"96/04/01 会議 ▼", "会議室 3F", "資料"}},
      {"entry without notes", [](auto& f) { schedule::AppendEntry(f, "04/01", "毎年", ""); }, {"04/01 毎年"}},
      {"notebook with time",
       [](auto& f) { schedule::AppendNotebookEntry(f, "96/04/01 10:30", "〆締め切り", "一行目\r\n二行目"); },
       {"96/04/01 10:30 締め切り ▼", "一行目", "二行目"}},
      {"notebook without time",
       [](auto& f) { schedule::AppendNotebookEntry(f, "96/04/01 00:00", "〆締め切り", ""); },
       {"96/04/01 締め切り ▼", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dat_);
    c.append(dat_);  // append creates the file
    EXPECT_EQ(Lines(), c.lines);
    // Lines() hides the line ends, so the bytes are compared too: a lone \n in the notes must have
    // become CR LF, and the last line must be ended.
    EXPECT_EQ(Bytes(), Crlf(c.lines));
  }
}

TEST_F(TaloFile, AppendEndsALastLineWithoutLineEnd) {
  // Without an added line end the new entry would run on from "a" and be lost as an entry of its
  // own.
  WriteBytes("96/04/01 a");
  schedule::AppendEntry(dat_, "96/04/02", "b", "");
  EXPECT_EQ(Bytes(), "96/04/01 a\r\n96/04/02 b\r\n");
}

TEST_F(TaloFile, UnstorableTextIsRefusedAndNothingWritten) {
  WriteLines({"96/04/01 a"});
  const std::string before = Bytes();
  EXPECT_THROW(schedule::AppendEntry(dat_, "96/04/02", "絵文字😀", ""), fh::UnstorableTextError);
  // Here the entry text can be stored and the notes cannot, so both have to be converted before
  // the first byte is written; otherwise the entry would be left in the file without its notes.
  EXPECT_THROW(schedule::AppendEntry(dat_, "96/04/02", "ok", "𠮷"), fh::UnstorableTextError);
  EXPECT_THROW(schedule::AppendNotebookEntry(dat_, "96/04/02 10:00", "〆😀", ""), fh::UnstorableTextError);
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
  EXPECT_THROW(schedule::CommitEdit(dat_, ex, "96/04/01 😀"), fh::UnstorableTextError);
  EXPECT_EQ(Bytes(), before);
}

namespace {
// For 1996-04-01 the lines to take form three runs: the first four lines, "4/1 毎年" with the empty
// line after it, and "01 毎月1日". A run ends at the next line that starts with a date of another
// day. "05" and "01" show both roles of a bare day number: inside a run it is carried along, while
// outside one it starts a run if it fits the day.
const std::vector<std::string> kDayFile = {
    "96/04/01 会議 ▼",
    "会議室 3F",   // notes: first word no date
    "10:00 集合",  // a time-stamped notes line
    "05 毎月5日",  // a bare day number is no date: taken with the entry
    "96/04/02 別の日",
    "longfirstword of a notes line",  // first space after position 9
    "96-04-01 ハイフン",              // hyphenated: not extracted
    "4/1 毎年",
    "",
    "96/05/01 五月",
    "",
    "01 毎月1日",
    "03/01 三月",
};
}  // namespace

TEST_F(TaloFile, ExtractTakesTheDayWithItsContinuationLines) {
  WriteLines(kDayFile);
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
  EXPECT_EQ(ex.text,
            "96/04/01 会議 ▼\r\n会議室 3F\r\n10:00 集合\r\n05 毎月5日\r\n"
            "4/1 毎年\r\n\r\n"
            "01 毎月1日\r\n");
  EXPECT_EQ(Lines(), kDayFile);  // nothing changes before the commit
}

TEST_F(TaloFile, ExtractReadsTwoDigitYearsAroundThisYear) {
  // In 1996 "00/02/29" is 2000-02-29, a date: it starts a new entry and stays.
  // Read around the edited day's year 1970 it would be 1900-02-29, no date, and
  // be taken as a notes line of the day.
  fh::Clock::simulate(fh::At(MakeDate(1996, 4, 1)));
  WriteLines({"70/03/01 a", "00/02/29 b"});
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1970, 3, 1));
  fh::Clock::useRealTime();
  EXPECT_EQ(ex.text, "70/03/01 a\r\n");
}

TEST_F(TaloFile, CommitReplacesTheDay) {
  // The empty line after "96/05/01 五月" is missing here because a commit drops the empty lines
  // among those it copies. Empty lines inside the edited text are kept, as the first case shows.
  const std::vector<std::string> rest = {"96/04/02 別の日", "longfirstword of a notes line", "96-04-01 ハイフン",
                                         "96/05/01 五月", "03/01 三月"};
  const struct {
    const char* what;
    std::optional<std::string> edited;  // nullopt: the extracted text unchanged
    std::vector<std::string> tail;
  } cases[] = {
      {"unchanged text moves to the end, one empty line after it",
       std::nullopt,
       {"96/04/01 会議 ▼", "会議室 3F", "10:00 集合", "05 毎月5日", "4/1 毎年", "", "01 毎月1日", ""}},
      {"cleared text deletes the day", "", {""}},
      {"edited text", "96/04/01 変更\n新しいメモ", {"96/04/01 変更", "新しいメモ"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLines(kDayFile);
    const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
    // The commit puts a line end after the text. Extracted text that already ends in CR LF
    // therefore gains an empty line, and "" leaves just one, while "変更\n新しいメモ" ends without any.
    schedule::CommitEdit(dat_, ex, c.edited.value_or(ex.text));
    auto expected = rest;
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(Lines(), expected);
    EXPECT_FALSE(fh::FileExists(schedule::TempFilePath(dat_)));
  }
}

TEST_F(TaloFile, CommitKeepsLinesAppendedWhileTheEditWasOpen) {
  WriteLines({"96/04/01 a", "96/04/02 b"});
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
  // This entry is of the day being edited, but it came after the extraction, so the edited text
  // cannot know of it. The commit must keep it, and places it after the edited text.
  schedule::AppendNotebookEntry(dat_, "96/04/01 09:00", "〆from the notebook", "page");
  schedule::CommitEdit(dat_, ex, "96/04/01 edited");
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"96/04/02 b", "96/04/01 edited", "96/04/01 09:00 from the notebook ▼", "page"}));
}

TEST_F(TaloFile, CommitAfterAnotherRewriteKeepsTheOtherLines) {
  WriteLines({"96/04/01 a", "96/01/01 old", "96/04/02 b"});
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
  // Removing "old" moves "b" up in the file, so the commit cannot rely on where the lines stood at
  // the extraction.
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 4, 10)), 1);  // another window rewrites
  schedule::AppendEntry(dat_, "96/04/03", "c", "");
  schedule::CommitEdit(dat_, ex, "96/04/01 edited");
  // An entry of another day stays among the copied lines, ahead of the edited text, even though it
  // was appended after the extraction.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"96/04/02 b", "96/04/03 c", "96/04/01 edited"}));
}

TEST_F(TaloFile, CommitAfterTheFileWasDeletedKeepsTheRest) {
  WriteLines({"96/04/01 a", "96/04/02 b"});
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
  std::filesystem::remove(dat_);
  // With TALO.DAT gone, "b" can come only from what the extraction kept, and the commit has to
  // create the file again.
  schedule::CommitEdit(dat_, ex, "96/04/01 edited");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"96/04/02 b", "96/04/01 edited"}));
}

TEST_F(TaloFile, AbandonLeavesTheFileAsItWas) {
  WriteLines(kDayFile);
  const std::string before = Bytes();
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1));
  // Stands for a temporary file left by an interrupted write; the extraction itself has not
  // changed TALO.DAT, so removing this file is all that abandoning needs to do.
  std::ofstream(schedule::TempFilePath(dat_)) << "left over";
  schedule::AbandonEdit(dat_);
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(fh::FileExists(schedule::TempFilePath(dat_)));
}

TEST_F(TaloFile, CleanUpArchivesEntriesOlderThanThirtyDays) {
  // Seen from 31 May, 30 April is 31 days back and goes, while 1 May is exactly 30 and stays. Only
  // padded dates with slashes are archived: "96-04-01" and "96/4/1" stay although they are 60 days
  // old. Unlike in an extraction, "10:00" and "05" end the entry before them here, so they are not
  // carried off with it as notes.
  WriteLines({
      "96/04/30 old ▼",
      "notes of old",
      "会議室 3F",
      "10:00 a time line starts a new entry",
      "96/05/01 exactly 30 days",
      "",
      "96/04/01 old2",
      "",
      "05 monthly, directly after old2: an entry, not its notes",
      "04/01 yearly",
      "96/04/02 old3",
      "5 monthly",
      "96-04-01 hyphenated",
      "96/4/1 unpadded",
      "96/ab/01 no date",
      "96/05/31 today",
  });
  // Counts entries and not lines: three entries take six lines to the archive.
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 5, 31)), 3);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "10:00 a time line starts a new entry",
                         "96/05/01 exactly 30 days",
                         "05 monthly, directly after old2: an entry, not its notes",
                         "04/01 yearly",
                         "5 monthly",
                         "96-04-01 hyphenated",
                         "96/4/1 unpadded",
                         "96/ab/01 no date",
                         "96/05/31 today",
                     }));
  // Notes follow their entry, and so does the empty line after "old2". The one after the 1 May
  // entry is in neither file, since the rewrite drops it.
  EXPECT_EQ(
      Lines(schedule::ArchiveFilePath(dat_)),
      (std::vector<std::string>{"96/04/30 old ▼", "notes of old", "会議室 3F", "96/04/01 old2", "", "96/04/02 old3"}));

  // A second clean-up appends to the archive; recurring entries are never removed.
  WriteLines({"04/01 a", "05 b", "95/01/01 c"});
  // The archive of the first clean-up is still there, so the new line has to come last in it. The
  // call after this one finds nothing old and returns 0.
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 5, 31)), 1);
  EXPECT_EQ(Lines(schedule::ArchiveFilePath(dat_)).back(), "95/01/01 c");
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 5, 31)), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"04/01 a", "05 b"}));
}

TEST_F(TaloFile, RelatedFilesLiveBesideTheDataFile) {
  // The names on disk differ in case from the usual ones. The lookups have to return the spelling
  // that exists; for the temporary file, which does not exist yet, the default "Talo.$$$" is used.
  std::ofstream(dir_ / "talo.dat");
  std::ofstream(dir_ / "TALO.don");
  EXPECT_EQ(schedule::DataFilePath(dir_), dir_ / "talo.dat");
  EXPECT_EQ(schedule::ArchiveFilePath(dir_ / "talo.dat"), dir_ / "TALO.don");
  EXPECT_EQ(schedule::TempFilePath(dir_ / "talo.dat"), dir_ / "Talo.$$$");
  // A data file that does not exist is created empty, without even a line end.
  schedule::EnsureDataFile(dir_ / "NEW.DAT");
  EXPECT_EQ(fh::ReadFileBytes(dir_ / "NEW.DAT"), "");
}
