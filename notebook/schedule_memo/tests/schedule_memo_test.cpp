/*
 * Drives the schedule memo functions against a TALO.DAT in a directory made new for each test,
 * with the clock held at 1996/04/01 09:41. The first tests check string steps that need no file:
 * the due date fields, their buttons, titles and the calendar command. The later ones append or
 * register memos and compare the whole file byte for byte, so a stray or lost line end fails too.
 * The last group adds forked processes, a write limit and a fault hook to show that TALO.DAT and
 * the notebook stay in step when writers compete, a write fails or a process dies.
 */
#include "notebook/schedule_memo.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/encoding.h"
#include "formshost/format.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "schedule/datafile.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::minutes;

// The last line gets its CR LF too, and an empty string becomes an empty line: {"a", ""} gives
// "a\r\n\r\n". The CP932 conversion lets the result be compared directly with the bytes read from
// TALO.DAT.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += fh::ToCp932(l) + "\r\n";
  return out;
}

// Gives each test its own directory and a fixed clock. SetUp only names TALO.DAT; a test that
// needs the file writes it, and the start-up reminder test relies on its absence at first.
class ScheduleMemo : public testing::Test {
 protected:
  void SetUp() override {
    // The minute 41 is deliberately not round: the due date fields must open with "00" and not
    // with the clock's minute.
    fh::Clock::simulate(fh::At(fh::MakeDate(1996, 4, 1), hours(9) + minutes(41)));
    // The process id and the test name keep test programs that run at the same time out of each
    // other's TALO.DAT. Forked children inherit the finished path, so they work on the parent's
    // file.
    dir_ = fs::path(testing::TempDir()) / ("fenko_sched_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so what an interrupted run left under this name is
    // removed first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    dat_ = dir_ / "TALO.DAT";
  }
  void TearDown() override {
    // The simulated time is shared by the whole process and would otherwise carry over into the
    // next test.
    fh::Clock::useRealTime();
    fs::remove_all(dir_);
  }
  fs::path dir_, dat_;
};

TEST_F(ScheduleMemo, OpeningAndNoTime) {
  DueDateFields f = InitialDueDate(fh::Clock::now());
  EXPECT_EQ(f, (DueDateFields{"96/04/01", "09", "00"}));
  EXPECT_EQ(ConfirmDueDate(f, 1996).result, "96/04/01 09:00");  // OK untouched: the current hour and ":00"
  // Clears the hour and minute in place and leaves the date. Confirming then counts both empty
  // boxes as 00, which gives "96/04/01 00:00".
  ClearTime(f);
  EXPECT_EQ(f, (DueDateFields{"96/04/01", "", ""}));
  EXPECT_EQ(ConfirmDueDate(f, 1996).result, "96/04/01 00:00");
}

TEST_F(ScheduleMemo, HourAndMinuteButtonsWrapAround) {
  struct Case {
    // A plain function pointer lets one table hold all four button functions.
    std::string (*step)(std::string_view);
    const char* name;
    std::string field, want;
  };
  // Unreadable, empty or out-of-range text steps as if it were 0: "99" up gives "01", and an empty
  // hour down gives "23". Leading digits count, so " 7x" goes to "08", and full-width digits are
  // read as well. Minutes move by 5 and wrap at the ends: 57 + 5 passes 59 and gives "00", 3 - 5
  // falls below 0 and gives "55".
  const Case cases[] = {
      {HourUp, "hour up", "23", "00"},         {HourUp, "hour up", "09", "10"},
      {HourUp, "hour up", "", "01"},           {HourUp, "hour up", "ab", "01"},
      {HourUp, "hour up", "99", "01"},         {HourUp, "hour up", "２３", "00"},
      {HourUp, "hour up", " 7x", "08"},        {HourDown, "hour down", "00", "23"},
      {HourDown, "hour down", "", "23"},       {HourDown, "hour down", "12", "11"},
      {MinuteUp, "minute up", "55", "00"},     {MinuteUp, "minute up", "57", "00"},
      {MinuteUp, "minute up", "00", "05"},     {MinuteUp, "minute up", "", "05"},
      {MinuteDown, "minute down", "00", "55"}, {MinuteDown, "minute down", "03", "55"},
      {MinuteDown, "minute down", "10", "05"}, {MinuteDown, "minute down", "75", "55"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.step(c.field), c.want) << c.name << " from \"" << c.field << "\"";
}

TEST_F(ScheduleMemo, DayButtonsFollowTheDateConversion) {
  // The three cases cross a year end, land on the leap day of 1996, and turn the one-digit form
  // "96/4/1" into two digits on the way.
  EXPECT_EQ(NextDay("96/12/31"), "97/01/01");
  EXPECT_EQ(PreviousDay("96/03/01"), "96/02/29");
  EXPECT_EQ(NextDay("96/4/1"), "96/04/02");
  // The error is caught by hand because its number is checked as well as its type; FAIL covers the
  // case that no error comes.
  try {
    NextDay("あした");
    FAIL() << "no error";
  } catch (const fh::RuntimeError& e) {
    EXPECT_EQ(e.number, 13);
  }
}

TEST_F(ScheduleMemo, OkGivesTheResultOrRefusesWhatIsNoDateOrTime) {
  struct Case {
    DueDateFields fields;
    std::string result;
    // Exactly one side is filled in each row: an accepted input has an empty refusal, a refused
    // one an empty result.
    std::string_view refusal;
  };
  // Each refused row has one bad box, so the expected message shows which check caught it. 24 and
  // 60 are the first values past the ranges, "123" has too many digits, and a date box that also
  // holds a time is refused as a date.
  const Case cases[] = {
      {{"96/04/05", "14", "30"}, "96/04/05 14:30", ""},
      {{"96/04/05", "", ""}, "96/04/05 00:00", ""},
      {{"96/04/05", "", "15"}, "96/04/05 00:15", ""},
      {{"96/4/5", "9", "5"}, "96/04/05 09:05", ""},  // written as "yy/mm/dd" and two digits
      {{"1996-04-05", "１４", "３０"}, "96/04/05 14:30", ""},
      {{"4/5", "10", "00"}, "96/04/05 10:00", ""},  // this year
      {{"あした", "10", "00"}, "", kBadDueDate},
      {{"96/02/30", "10", "00"}, "", kBadDueDate},
      {{"96/04/05 10:00", "10", "00"}, "", kBadDueDate},
      {{"", "10", "00"}, "", kBadDueDate},
      {{"5", "10", "00"}, "", kBadDueDate},
      {{"96/04/05", "24", "00"}, "", kBadDueTime},
      {{"96/04/05", "10", "60"}, "", kBadDueTime},
      {{"96/04/05", "1a", "00"}, "", kBadDueTime},
      {{"96/04/05", "123", "00"}, "", kBadDueTime},
      {{"96/04/05", "-1", "00"}, "", kBadDueTime},
  };
  for (const auto& c : cases) {
    // The year passed here completes a date without one: "4/5" becomes "96/04/05".
    const DueDateResult r = ConfirmDueDate(c.fields, 1996);
    EXPECT_EQ(r.result, c.result) << c.fields.date << " " << c.fields.hours << ":" << c.fields.minutes;
    EXPECT_EQ(r.refusal, c.refusal) << c.fields.date << " " << c.fields.hours << ":" << c.fields.minutes;
  }
}

TEST_F(ScheduleMemo, TitlesHeadersAndTheCalendarCommand) {
  // Marking is repeatable: a title that already begins with the mark comes back unchanged. Only
  // the front counts, so a mark at the end does not make a schedule title.
  EXPECT_EQ(AsScheduleTitle("歯医者"), "〆歯医者");
  EXPECT_EQ(AsScheduleTitle("〆歯医者"), "〆歯医者");
  EXPECT_TRUE(IsScheduleTitle("〆"));
  EXPECT_FALSE(IsScheduleTitle("歯医者〆"));
  EXPECT_EQ(ScheduleMemoHeader("〆歯医者", "96/04/05 14:30"), "[〆歯医者] 96/04/05 14:30");
  EXPECT_EQ(CalendarDate("96/04/05 14:30"), "96/04/05");
  // The program and the date are separate elements of the argument list, so the date needs no
  // quoting.
  EXPECT_EQ(TaloCommand("/opt/fenko/bin", "96/04/05"), (std::vector<std::string>{"/opt/fenko/bin/talo", "96/04/05"}));
  EXPECT_EQ(TaloCommand("/opt/fenko/bin"), (std::vector<std::string>{"/opt/fenko/bin/talo"}));
  // A stamp from someone else's notebook: only a date reaches the calendar program.
  for (const char* stamp : {"--script x", "-96/04/0", "96/13/01", "96/02/30", "96-04-05", "96/4/5 1", "９６/04/05"}) {
    // Each of these stamps must lose its date, which leaves the program path as the sole argument.
    // Some have the wrong shape, others the right shape but no such day, such as "96/13/01" and
    // "96/02/30".
    EXPECT_EQ(TaloCommand("/opt/fenko/bin", CalendarDate(stamp)), (std::vector<std::string>{"/opt/fenko/bin/talo"}))
        << stamp;
  }
  // The size 2 means program plus date. This day exists only if year 00 is taken as a leap year,
  // as 2000 was and 1900 was not.
  EXPECT_EQ(TaloCommand("/opt/fenko/bin", "00/02/29").size(), 2u);
}

TEST_F(ScheduleMemo, TheTaloLineByteForByteForBothFormsOfResult) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the next call opens it.
  std::ofstream(dat_, std::ios::binary) << Crlf({"96/04/01 既存の予定"});
  // In TALO.DAT the entry loses the title mark and gains " ▼", and each line of the memo text
  // becomes a line of its own below it.
  AppendScheduleMemo(dir_, "96/04/05 14:30", "〆歯医者", "保険証を持参\r\n予約番号 12");
  // 00:00 stands for "no time", so the entry carries only the date. The empty memo text still
  // leaves one empty line after it.
  AppendScheduleMemo(dir_, "96/04/06 00:00", "〆締め切り", "");
  AppendScheduleMemo(dir_, "96/04/07 00:00", "提出", "原稿");  // the mark is put in front first
  EXPECT_EQ(fh::ReadFileBytes(dat_), Crlf({"96/04/01 既存の予定", "96/04/05 14:30 歯医者 ▼", "保険証を持参",
                                           "予約番号 12", "96/04/06 締め切り ▼", "", "96/04/07 提出 ▼", "原稿"}));
  EXPECT_EQ(TaloEntryLine("96/04/05 14:30", "〆歯医者"), "96/04/05 14:30 歯医者 ▼");
  EXPECT_EQ(TaloEntryLine("96/04/06 00:00", "〆締め切り"), "96/04/06 締め切り ▼");
  // TALO shows it on its day.
  const auto days = schedule::ReadDayRange(dat_, fh::MakeDate(1996, 4, 1), 14);
  // Index 4 is the fourth day after the range's start on 04/01, so it is 04/05. The day's text
  // comes without its date, and the memo lines below the entry are not part of it.
  EXPECT_EQ(days.days[4], (std::vector<std::string>{"14:30 歯医者 ▼"}));
  EXPECT_EQ(days.days[5], (std::vector<std::string>{"締め切り ▼"}));
}

TEST_F(ScheduleMemo, TextThatCannotBeStoredIsRefusedAndNothingWritten) {
  std::ofstream(dat_, std::ios::binary) << Crlf({"96/04/01 既存の予定"});
  const std::string before = fh::ReadFileBytes(dat_);
  // The first call has the unstorable character in the title, the second in the text. Both must be
  // refused before a byte is written, or an entry could stand in TALO.DAT without its memo.
  EXPECT_THROW(AppendScheduleMemo(dir_, "96/04/05 14:30", "〆𠮷野家", "text"), fh::UnstorableTextError);
  EXPECT_THROW(AppendScheduleMemo(dir_, "96/04/05 14:30", "〆昼食", "😀"), fh::UnstorableTextError);
  EXPECT_EQ(fh::ReadFileBytes(dat_), before);
}

TEST_F(ScheduleMemo, AUtf8TalodatKeepsWhatCp932Refuses) {
  // The memo of a UTF-8 notebook goes into TALO.DAT as that file stores text.
  const std::string bom(fh::kUtf8Bom);
  // The first pair fails in CP932 already by its title; the second has a storable title, so its
  // text must cause the refusal.
  for (const auto& [title, text] : {std::pair{"〆𠮷野家", "€ 1"}, std::pair{"〆昼食", "회의 ❤️"}}) {
    SCOPED_TRACE(title);
    // Without a byte-order mark the file counts as CP932 and the memo is refused. The same content
    // behind the mark, written next, takes it.
    std::ofstream(dat_, std::ios::binary) << Crlf({"96/04/01 既存の予定"});
    EXPECT_THROW(AppendScheduleMemo(dir_, "96/04/05 14:30", title, text), fh::UnstorableTextError);
    std::ofstream(dat_, std::ios::binary) << bom << "96/04/01 既存の予定\r\n";
    AppendScheduleMemo(dir_, "96/04/05 14:30", title, text);
    // The title's mark is cut by its length in bytes, which is three in UTF-8, so substr(1) would
    // leave a broken character behind.
    EXPECT_EQ(fh::ReadFileBytes(dat_), bom + "96/04/01 既存の予定\r\n96/04/05 14:30 " +
                                           std::string(title).substr(std::string("〆").size()) + " ▼\r\n" + text +
                                           "\r\n");
  }
  // Registered again, the entry on the first line (after the mark) is not repeated.
  std::ofstream(dat_, std::ios::binary | std::ios::trunc) << bom;
  // The file holds nothing but the byte-order mark, so the first entry shares its line with it.
  // The search for an equal entry has to look past the mark, or the second call would add a
  // duplicate.
  for (int i = 0; i < 2; ++i) AppendScheduleMemo(dir_, "96/04/05 14:30", "〆𠮷", "x");
  EXPECT_EQ(fh::ReadFileBytes(dat_), bom + "96/04/05 14:30 𠮷 ▼\r\nx\r\n");
}

TEST_F(ScheduleMemo, TheStartUpReminder) {
  EXPECT_EQ(CheckTodaySchedule(dir_, fh::MakeDate(1996, 4, 1)), "");  // no TALO.DAT
  // The lines cover the date forms TALO.DAT may hold: full dates with "/" or "-", month and day,
  // and a day alone. "本社 3F" is memo text below an entry and must not show up in the reminder.
  std::ofstream(dat_, std::ios::binary) << Crlf({"96/04/01 10:00 会議 ▼", "本社 3F", "96/04/03 出張", "04/02 誕生日",
                                                 "01 月初の処理", "96-04-01 ハイフンの予定"});
  // Today's entries come first in file order, and "01" matches as the first of the month.
  // Tomorrow's "04/02" follows after an empty line, while the entry for 04/03 is left out.
  EXPECT_EQ(CheckTodaySchedule(dir_, fh::MakeDate(1996, 4, 1)),
            "スケジュールが登録されています\r\n\r\n96/04/01 10:00 会議 ▼\r\n01 月初の処理\r\n96-04-01 ハイフンの予定"
            "\r\n\r\n04/02 誕生日");
  EXPECT_EQ(CheckTodaySchedule(dir_, fh::MakeDate(1996, 4, 5)), "");
  // An empty file gives the same empty answer as a missing one.
  std::ofstream(dat_, std::ios::binary) << "";
  EXPECT_EQ(CheckTodaySchedule(dir_, fh::MakeDate(1996, 4, 1)), "");
}

// Gives the child's exit code, or -1 when a signal ended it, so a crash cannot pass for exit code
// 0.
int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ScheduleMemo, FenkoAndTaloWritingAtOnceLoseNothing) {
  std::ofstream(dat_, std::ios::binary) << Crlf({"96/04/01 朝会", "96/04/02 昼会"});
  constexpr int kFenkos = 3, kMemos = 60;
  std::vector<pid_t> children;
  for (int w = 0; w < kFenkos; ++w) {
    const pid_t pid = ::fork();
    // The child leaves through _exit. Returning from the test body would run TearDown and delete
    // the directory while the others still write to it.
    if (pid == 0) {
      for (int j = 0; j < kMemos; ++j) {
        // The tag makes each memo unique, such as "2-17". Equal memos would be dropped as already
        // registered and could not be counted.
        const std::string tag = std::to_string(w) + "-" + std::to_string(j);
        // Odd numbers get a time and even ones 00:00, so both forms of the entry line are written
        // under contention.
        AppendScheduleMemo(dir_, j % 2 ? "96/04/03 10:00" : "96/04/03 00:00", "〆memo " + tag, "page " + tag);
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  // TALO meanwhile adds entries and edits days (each edit rewrites the whole file).
  for (int round = 0; round < 30; ++round) {
    schedule::AppendEntry(dat_, "96/04/01", "talo " + std::to_string(round), "");
    // Alternates between 1 and 2 April. A child may append between this read and the commit below,
    // and the commit must keep what was added. The day's text goes back unchanged, so the expected
    // content stays simple.
    const auto ex = schedule::ExtractDay(dat_, fh::MakeDate(1996, 4, 1 + round % 2));
    schedule::CommitEdit(dat_, ex, ex.text);
  }
  // The file is read only after all children have ended, so no append is still under way.
  for (const pid_t pid : children) EXPECT_EQ(WaitFor(pid), 0);

  // Counting the lines catches both kinds of damage: a lost entry counts 0 and a repeated one 2.
  std::map<std::string, int> have;
  for (const auto& l : fh::ReadTextLines(dat_)) ++have[l];
  for (int w = 0; w < kFenkos; ++w) {
    for (int j = 0; j < kMemos; ++j) {
      const std::string tag = std::to_string(w) + "-" + std::to_string(j);
      EXPECT_EQ(have[(j % 2 ? "96/04/03 10:00 memo " : "96/04/03 memo ") + tag + " ▼"], 1) << tag;
      EXPECT_EQ(have["page " + tag], 1) << tag;
    }
  }
  for (int round = 0; round < 30; ++round) EXPECT_EQ(have["96/04/01 talo " + std::to_string(round)], 1);
  EXPECT_EQ(have["96/04/01 朝会"], 1);
  EXPECT_EQ(have["96/04/02 昼会"], 1);
}

struct DueDateForm : fh::Form {
  // Grid is constructed before this body runs, so its controls exist when the layout is applied.
  DueDateForm() : fh::Form("Form13") { Grid.Build(kDueDateGridLayout); }
  schedule::MonthGrid Grid{this, schedule::YearLabel::kTwoDigits};
};

TEST_F(ScheduleMemo, TheDueDateDialogsMonthGrid) {
  DueDateForm f;
  // With the first day on a Sunday, cell n holds day n + 1: cell 29 shows "30", cell 30 is empty,
  // and cell 10 is the 11th.
  f.Grid.ShowMonth(1996, 9);  // starts on a Sunday
  EXPECT_EQ(f.Grid.Label5[0].caption(), "96");
  EXPECT_EQ(f.Grid.Label5[1].caption(), " 9");
  EXPECT_EQ(f.Grid.Label4[0].caption(), "1");
  EXPECT_EQ(f.Grid.Label4[29].caption(), "30");
  EXPECT_EQ(f.Grid.Label4[30].caption(), "");
  struct Place {
    fh::Control* control;
    int left, top;
  };
  // The day cells stand 300 apart across and 240 down. Cell 41 is 5 * 7 + 6, so it lies in row 5,
  // column 6, at left 2040 and top 2520.
  const Place places[] = {{&f.Grid.Label5[0], 240, 780},
                          {&f.Grid.Label5[2], 780, 780},
                          {&f.Grid.Label5[1], 1200, 780},
                          {&f.Grid.Label5[3], 1620, 780},
                          {&f.Grid.Command7, 2340, 720},
                          {&f.Grid.Command8, 2340, 1020},
                          {&f.Grid.Label3[6], 240 + 300 * 6, 1080},
                          {&f.Grid.Label4[0], 240, 1320},
                          {&f.Grid.Label4[41], 240 + 300 * 6, 1320 + 240 * 5}};
  for (const auto& p : places) {
    EXPECT_EQ(p.control->left(), p.left) << p.control->name();
    EXPECT_EQ(p.control->top(), p.top) << p.control->name();
  }
  // A day click: the date of the cell.
  EXPECT_EQ(fh::Format(f.Grid.DateOfCell(10), "yy/mm/dd"), "96/09/11");
}

// Turns a runtime error into its number and gives 0 when nothing was thrown. Exceptions of other
// types pass through and fail the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const fh::RuntimeError& e) {
    return e.number;
  }
  return 0;
}

// The notebook's rewrite fails on a full disk after the entry went to TALO.DAT.
TEST_F(ScheduleMemo, AnEntryWhoseMemoCannotBeWrittenIsTakenBack) {
  const fs::path nb = dir_ / "FENKO.FKN";
  const std::string before = Crlf({"96/04/01 既存の予定"});
  struct Case {
    const char* what;
    std::function<void()> meanwhile;  // TALO, while the notebook is rewritten
    std::string expected;
  };
  // The withdrawal has to find the entry itself. Cutting TALO.DAT back to its old length would
  // lose TALO's append in the second case, and in the third the file was rewritten with the entry
  // inside it.
  const Case cases[] = {
      {"alone", [] {}, before},
      {"TALO appends", [&] { schedule::AppendEntry(dat_, "96/04/09", "talo", ""); }, before + Crlf({"96/04/09 talo"})},
      {"TALO rewrites the day",
       [&] {
         const auto ex = schedule::ExtractDay(dat_, fh::MakeDate(1996, 4, 5));
         schedule::CommitEdit(dat_, ex, ex.text + "96/04/05 追加");
       },
       before + Crlf({"96/04/05 追加"})},
  };
  for (const auto& c : cases) {
    std::ofstream(dat_, std::ios::binary) << before;
    const int error = ErrorOf([&] {
      // The entry is already in TALO.DAT when this callback runs. An exception from it makes the
      // function take the entry out again and pass the error on.
      RegisterScheduleMemo(dir_, "96/04/05 14:30", "〆歯医者", "保険証を持参", [&] {
        c.meanwhile();
        // From here every write fails, so the notebook's replacement cannot succeed.
        fh::SetWriteLimit(0);
        try {
          fh::ReplaceFile(nb, "[〆歯医者] 96/04/05 14:30\r\n保険証を持参\r\n");
        } catch (...) {
          // The limit has to go before the exception leaves, because taking the entry back writes
          // to TALO.DAT.
          fh::SetWriteLimit(std::nullopt);
          throw;
        }
      });
    });
    EXPECT_EQ(error, 61) << c.what;
    // The failed replacement must not leave a partly written notebook behind.
    EXPECT_FALSE(fs::exists(nb)) << c.what;
    EXPECT_EQ(fh::ReadFileBytes(dat_), c.expected) << c.what;
  }
}

TEST_F(ScheduleMemo, RegisteringTheSameMemoAgainDoesNotRepeatItsEntry) {
  std::ofstream(dat_, std::ios::binary) << Crlf({"96/04/01 既存の予定"});
  for (int i = 0; i < 2; ++i) AppendScheduleMemo(dir_, "96/04/05 14:30", "〆歯医者", "保険証を持参");
  // Date and title are equal but the text differs, so this counts as a new memo and the same entry
  // line appears twice.
  AppendScheduleMemo(dir_, "96/04/05 14:30", "〆歯医者", "診察券も");  // another memo
  EXPECT_EQ(fh::ReadFileBytes(dat_), Crlf({"96/04/01 既存の予定", "96/04/05 14:30 歯医者 ▼", "保険証を持参",
                                           "96/04/05 14:30 歯医者 ▼", "診察券も"}));
}

// The process dies at every step of a registration; the user then registers the
// memo again when the notebook does not hold it. One entry and one memo, always.
TEST_F(ScheduleMemo, AKillAtAnyStepThenRegisteringAgainLeavesOneEntryAndOneMemo) {
  const fs::path nb = dir_ / "FENKO.FKN";
  const std::string memo = fh::ToCp932("[〆歯医者] 96/04/05 14:30\r\n保険証を持参\r\n");
  // Used by the child that is stopped and by the parent that registers again, so both do exactly
  // the same steps.
  const auto registration = [&] {
    RegisterScheduleMemo(dir_, "96/04/05 14:30", "〆歯医者", "保険証を持参", [&] { fh::ReplaceFile(nb, memo); });
  };
  const std::string expected = Crlf({"96/04/01 既存の予定", "96/04/05 14:30 歯医者 ▼", "保険証を持参"});
  // Each round stops the child one fault point later, until a child gets through to its end.
  for (int stop_at = 1;; ++stop_at) {
    std::ofstream(dat_, std::ios::binary) << Crlf({"96/04/01 既存の予定"});
    fs::remove(nb);
    const pid_t pid = ::fork();
    if (pid == 0) {
      int point = 0;
      // The hook is set in the child alone, so the parent's second registration is not stopped.
      // With stop_at 3, the child leaves at the third point it reaches.
      fh::SetFaultHook([&](std::string_view) {
        if (++point == stop_at) ::_exit(42);
      });
      registration();
      ::_exit(0);
    }
    const int code = WaitFor(pid);
    ASSERT_TRUE(code == 0 || code == 42) << code;
    // A child stopped after the notebook was replaced has finished its memo, and registering again
    // would add a second one.
    if (!fs::exists(nb)) registration();
    EXPECT_EQ(fh::ReadFileBytes(dat_), expected) << "stopped at point " << stop_at;
    EXPECT_EQ(fh::ReadFileBytes(nb), memo) << "stopped at point " << stop_at;
    // Exit code 0 means the registration has fewer than stop_at points, so all of them were tried.
    if (code == 0) break;
    // Bounds the loop, which has no other end if no child ever finishes.
    ASSERT_LT(stop_at, 60);
  }
}

}  // namespace
}  // namespace notebook
