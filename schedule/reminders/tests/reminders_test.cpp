// Which timed entries are due, and that each is claimed once: by one program
// checking again, by programs racing for it, after the clock is set back.
#include "schedule/reminders.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "schedule/datafile.h"

namespace {

using std::chrono::minutes;

fh::DateTime At(int y, unsigned m, unsigned d, int hh, int mm) {
  return fh::At(fh::MakeDate(y, m, d), std::chrono::hours(hh) + minutes(mm));
}

// Gives each test a directory of its own for the data, ini and state files. The process id and the
// test name in its path keep test programs that run side by side apart.
class Reminders : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) / ("reminders_" + std::to_string(::getpid()) + "_" +
                                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    dat_ = dir_ / "TALO.DAT";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Replaces the whole file, in code page 932 with CR LF; binary mode keeps the line ends as
  // written. The expected texts stay UTF-8, so the tests also cover the conversion on reading.
  void Write(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += fh::ToCp932(l) + "\r\n";
    std::ofstream(file, std::ios::binary) << out;
  }
  std::vector<std::string> Texts(const std::vector<schedule::TimedEntry>& entries) {
    std::vector<std::string> texts;
    for (const auto& e : entries) texts.push_back(e.text);
    return texts;
  }
  // Lines of a file of ours (UTF-8).
  static std::vector<std::string> Utf8Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (const fh::Line& l : fh::ReadLines(file)) lines.push_back(l.raw);
    return lines;
  }
  // Each call leaves its claims in the state file, so the order of the calls within a test
  // matters.
  std::vector<std::string> Claim(fh::DateTime now, minutes lead = schedule::kDefaultReminderLead) {
    return Texts(schedule::ClaimDueEntries(dat_, now, lead));
  }

  std::filesystem::path dir_, dat_;
};

// Both ends of the range count: with a lead of 10 minutes the 10:00 entry is due at 9:50 and still
// at 10:00, but not at 9:49 or 10:01. The entries without a valid time and a blank after it must
// never turn up.
TEST_F(Reminders, AnEntryIsDueFromTheLeadTimeUntilItStarts) {
  Write(dat_, {"27/01/04 10:00 会議 ▼", "資料を持っていく", "27/01/04 終日の予定", "27/01/04 10:30 打ち合わせ",
               "27/01/04 1000 時刻ではない", "27/01/04 10:00会議 空白がない", "27/01/04 25:00 時刻ではない"});
  struct Case {
    int hh, mm;
    std::vector<std::string> due;
  } cases[] = {
      {9, 49, {}}, {9, 50, {"10:00 会議 ▼"}},      {10, 0, {"10:00 会議 ▼"}},
      {10, 1, {}}, {10, 20, {"10:30 打ち合わせ"}}, {10, 31, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hh) + ":" + std::to_string(c.mm));
    EXPECT_EQ(Texts(schedule::DueEntries(dat_, At(2027, 1, 4, c.hh, c.mm), minutes(10))), c.due);
  }
  // A lead of 0 turns reminders off, although the same moment with 10 minutes finds an entry.
  EXPECT_EQ(Texts(schedule::DueEntries(dat_, At(2027, 1, 4, 9, 50), minutes(0))), std::vector<std::string>{});
  // 9:00 plus 60 minutes reaches exactly 10:00, so the 10:30 entry stays out.
  EXPECT_EQ(Texts(schedule::DueEntries(dat_, At(2027, 1, 4, 9, 0), minutes(60))),
            std::vector<std::string>{"10:00 会議 ▼"});
}

TEST_F(Reminders, RecurringEntriesAndTheNextDayAcrossMidnight) {
  Write(dat_, {"01/05 00:05 毎年の予定", "05 00:05 毎月の予定", "27/01/05 00:20 まだ先"});
  // 23:55 plus 10 minutes reaches 00:05 of the next day, which takes in the yearly and the monthly
  // entry but not the one at 00:20. Both start at the same time, so they come in file order.
  EXPECT_EQ(Claim(At(2027, 1, 4, 23, 55)), (std::vector<std::string>{"00:05 毎年の予定", "00:05 毎月の予定"}));
  // DueEntries does not look at the state file, so it finds the entries that were claimed just
  // above.
  const auto due = schedule::DueEntries(dat_, At(2027, 1, 4, 23, 55), minutes(10));
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].day, fh::MakeDate(2027, 1, 5));
  EXPECT_EQ(due[0].What(), "毎年の予定");
}

TEST_F(Reminders, EachEntryIsClaimedOnceAlsoWhenTheClockIsSetBack) {
  // The same entry twice has one key, so only one of the two is claimed.
  Write(dat_, {"27/01/04 10:00 会議 ▼", "27/01/04 10:00 会議 ▼"});
  EXPECT_EQ(Claim(At(2027, 1, 4, 9, 50)), std::vector<std::string>{"10:00 会議 ▼"});
  EXPECT_EQ(Claim(At(2027, 1, 4, 9, 51)), std::vector<std::string>{});
  EXPECT_EQ(Claim(At(2027, 1, 4, 9, 55)), std::vector<std::string>{});  // clock set back and forward again
  // The same time and text on another day is another entry.
  Write(dat_, {"27/01/04 10:00 会議 ▼", "27/01/05 10:00 会議 ▼"});
  // The 10:00 entry of the 5th has a key of its own. The line of the 4th is yesterday's at this
  // point and therefore survives the rewrite.
  EXPECT_EQ(Claim(At(2027, 1, 5, 9, 50)), std::vector<std::string>{"10:00 会議 ▼"});
  EXPECT_EQ(Utf8Lines(schedule::ReminderStatePath(dat_)),
            (std::vector<std::string>{"2027/01/04 10:00 会議 ▼", "2027/01/05 10:00 会議 ▼"}));
  // Days before yesterday are dropped from the state when it is next written.
  Write(dat_, {"27/01/09 10:00 会議 ▼"});
  // The oldest day kept is now the 8th, so both earlier lines go.
  EXPECT_EQ(Claim(At(2027, 1, 9, 9, 59)), std::vector<std::string>{"10:00 会議 ▼"});
  EXPECT_EQ(Utf8Lines(schedule::ReminderStatePath(dat_)), std::vector<std::string>{"2027/01/09 10:00 会議 ▼"});
}

TEST_F(Reminders, AChangedEntryIsANewOne) {
  Write(dat_, {"27/01/04 10:00 会議"});
  EXPECT_EQ(Claim(At(2027, 1, 4, 9, 50)), std::vector<std::string>{"10:00 会議"});
  Write(dat_, {"27/01/04 10:05 会議"});
  // The new time changes the key, so the earlier claim does not cover it; 9:56 plus 10 minutes
  // reaches 10:06.
  EXPECT_EQ(Claim(At(2027, 1, 4, 9, 56)), std::vector<std::string>{"10:05 会議"});
}

// Programs claiming at the same moment: the entry goes to exactly one of them.
TEST_F(Reminders, RacingProgramsClaimAnEntryOnce) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("27/01/04 10:00 予定" + std::to_string(i));
  Write(dat_, lines);
  const std::filesystem::path results = dir_ / "claims";
  std::vector<pid_t> children;
  // Real processes, each with its own lock on the state file. A child appends what it claimed to a
  // common file and leaves by _exit, so it never runs the rest of the test or its cleanup.
  for (int runner = 0; runner < 3; ++runner) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::string mine;
      for (const auto& e : schedule::ClaimDueEntries(dat_, At(2027, 1, 4, 9, 55), minutes(10))) mine += e.text + "\n";
      fh::AppendToFile(results, mine);
      ::_exit(0);
    }
    children.push_back(pid);
  }
  // All children must have ended before the results are read; the status check shows one that
  // crashed.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::string> claimed = Utf8Lines(results);
  // Which child claims first varies, so both lists are sorted. Comparing them whole catches a lost
  // entry as well as one claimed twice.
  std::sort(claimed.begin(), claimed.end());
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) expected.push_back("10:00 予定" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(claimed, expected);
}

TEST_F(Reminders, TheLeadTimeOfTaloIni) {
  const auto ini = dir_ / "Talo.ini";
  // The file does not exist yet, which gives the default.
  EXPECT_EQ(schedule::ReadReminderLead(ini), minutes(10));
  struct Case {
    std::string line;
    minutes lead;
  } cases[] = {
      {"Reminder=5", minutes(5)},         {" reminder = 30 ", minutes(30)}, {"Reminder=0", minutes(0)},
      {"Reminder=-5", minutes(10)},       {"Reminder=十", minutes(10)},     {"Reminder=", minutes(10)},
      {"Reminder=99999", minutes(10080)},
  };
  // The lines before the key check that a section head and a foreign key are passed over. Blanks
  // and case around the key do not matter, values that are not plain digits give the default, and
  // 99999 is cut to a week.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Write(ini, {"[Talo]", "Calendar=現行", c.line});
    EXPECT_EQ(schedule::ReadReminderLead(ini), c.lead);
  }
}

}  // namespace
