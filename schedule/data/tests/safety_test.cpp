// TALO.DAT under bad input, concurrent writers and crashes: no line is ever lost.
#include <sys/wait.h>

#include <algorithm>
#include <map>

#include "talo_fixture.h"

using fh::MakeDate;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The non-empty raw lines of some files, counted.
std::map<std::string, int> LineCounts(const std::vector<fs::path>& files) {
  // Keyed by undecoded bytes, so a line that was re-encoded on the way counts as a different line.
  // Files that do not exist are skipped, which lets callers name the archive before a clean-up has
  // made one.
  std::map<std::string, int> counts;
  for (const auto& f : files) {
    if (!fh::FileExists(f)) continue;
    for (const auto& l : fh::ReadLines(f))
      if (!l.raw.empty()) ++counts[l.raw];
  }
  return counts;
}

std::map<std::string, int> LineCounts(std::string_view bytes) {
  std::map<std::string, int> counts;
  for (const auto l : fh::SplitLines(bytes))
    if (!l.empty()) ++counts[std::string(l)];
  return counts;
}

// Whether `have` holds every line of `want` at least as often.
bool Holds(const std::map<std::string, int>& have, const std::map<std::string, int>& want) {
  // Extra lines and higher counts pass, so a line found both in TALO.DAT and in the archive is
  // accepted; only a missing or rarer one fails.
  return std::all_of(want.begin(), want.end(), [&](const auto& w) {
    const auto it = have.find(w.first);
    return it != have.end() && it->second >= w.second;
  });
}

int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no exit code can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(TaloFile, BadInputSurvivesEveryRewriteByteForByte) {
  const std::string long_line = "96/04/01 " + std::string(4 << 20, 'x');
  // The s suffix covers the whole joined literal and keeps its length; as a plain C string it
  // would end at the first NUL.
  const std::string bytes =
      "96/04/01 ok\r\n"
      "\0\x01\xFF junk\0\n"s             // NUL bytes, LF-only line end
      "96/04/01 \x80\x81 bad CP932\r\n"  // no valid CP932
      "lone\rCR in a line\r\n" +
      long_line + "\r\n" +
      "\r\n"  // an empty line: dropped
      "96/04/02 \x82\xA0 no final line end";
  WriteBytes(bytes);

  const auto range = schedule::ReadDayRange(dat_, MakeDate(1996, 4, 1));
  // The three are "ok", the bad CP932 line and the long line. The junk and lone-CR lines have no
  // date, and the CR alone does not split its line.
  EXPECT_EQ(range.days[0].size(), 3u);
  EXPECT_EQ(range.days[0][2].size(), long_line.size() - 9);
  EXPECT_EQ(range.days[1], std::vector<std::string>{"あ no final line end"});
  EXPECT_EQ(schedule::Search(dat_, "junk").size(), 1u);
  EXPECT_EQ(schedule::ScanReminders(dat_, MakeDate(1996, 4, 1)).today.size(), 3u);

  // Committing the text as extracted must bring back the original bytes, although the invalid ones
  // cannot be recovered from the decoded text.
  for (const fh::Date day : {MakeDate(1996, 4, 1), MakeDate(1996, 4, 2)}) {
    const auto ex = schedule::ExtractDay(dat_, day);
    schedule::CommitEdit(dat_, ex, ex.text);
  }
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 4, 10)), 0);
  EXPECT_EQ(LineCounts({dat_}), LineCounts(bytes));
  // By 1 June all four dated entries are old enough to move. The undated lines are not in that
  // number, but the count over both files below proves that they were kept.
  EXPECT_EQ(schedule::CleanUp(dat_, MakeDate(1996, 6, 1)), 4);
  EXPECT_EQ(LineCounts({dat_, schedule::ArchiveFilePath(dat_)}), LineCounts(bytes));
}

// Program 1 opens a day in the edit form; program 2 appends an entry of that day;
// program 3 edits another day (a rewrite); program 1 commits. The appended entry
// was never in program 1's extraction, so it stays.
TEST_F(TaloFile, CommitAfterAnotherRewriteKeepsAnEntryAppendedMeanwhile) {
  WriteLines({"20 家賃", "96/04/03 歯医者 ▼", "10:00 駅前", "96/04/05 会議"});
  // Runs a step in a process of its own, as another program would. The child leaves by _exit, so
  // neither the destructors of the fixture nor the end of the gtest run happen twice.
  const auto in_child = [](const std::function<void()>& run) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      run();
      ::_exit(0);
    }
    return WaitFor(pid);
  };
  const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 3));  // program 1
  ASSERT_EQ(in_child([&] { schedule::AppendEntry(dat_, "96/04/03", "他者の追加", "メモ"); }), 0);
  ASSERT_EQ(in_child([&] {
              const auto other = schedule::ExtractDay(dat_, MakeDate(1996, 4, 5));
              schedule::CommitEdit(dat_, other, "96/04/05 会議 2F");
            }),
            0);
  // The committed text ends in CR LF and the commit adds a line end of its own, hence the empty
  // line expected below. The day's entries move to the end of the file, the edited one before the
  // one appended meanwhile.
  schedule::CommitEdit(dat_, ex, "96/04/03 歯医者 14:00 ▼\r\n10:00 駅前\r\n");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"20 家賃", "96/04/05 会議 2F", "96/04/03 歯医者 14:00 ▼", "10:00 駅前",
                                               "", "96/04/03 他者の追加 ▼", "メモ"}));
  EXPECT_FALSE(fs::exists(schedule::ArchiveFilePath(dat_)));
}

TEST_F(TaloFile, ConcurrentAppendsDuringRewritesLoseNoLine) {
  std::vector<std::string> initial;
  // The base lines are spread over 1 to 3 April, so the rewrites below find lines to move as well
  // as lines to leave in place.
  for (int i = 0; i < 50; ++i) initial.push_back("96/04/0" + std::to_string(1 + i % 3) + " base " + std::to_string(i));
  WriteLines(initial);
  constexpr int kWriters = 3, kAppends = 150;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int j = 0; j < kAppends; ++j) {
        const std::string tag = std::to_string(w) + "-" + std::to_string(j);
        if (j % 2)
          schedule::AppendEntry(dat_, "96/04/01", "writer " + tag, "notes " + tag);
        else
          schedule::AppendNotebookEntry(dat_, "96/04/02 10:00", "〆memo " + tag, "page " + tag);
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  // Runs while the children are still appending. The commits alternate between 1 and 2 April, the
  // two days the children write to, and put back unchanged text, so only the order of lines may
  // change.
  for (int round = 0; round < 40; ++round) {
    const auto ex = schedule::ExtractDay(dat_, MakeDate(1996, 4, 1 + round % 2));
    schedule::CommitEdit(dat_, ex, ex.text);
    schedule::CleanUp(dat_, MakeDate(1996, 4, 10));
  }
  // All writers must have ended before the file is counted.
  for (const pid_t pid : children) EXPECT_EQ(WaitFor(pid), 0);

  auto expected = LineCounts(Crlf(initial));
  for (int w = 0; w < kWriters; ++w) {
    for (int j = 0; j < kAppends; ++j) {
      const std::string tag = std::to_string(w) + "-" + std::to_string(j);
      if (j % 2) {
        // The keys are raw CP932 bytes. ASCII text is the same in both encodings, so only the
        // notes mark needs converting.
        ++expected["96/04/01 writer " + tag + " " + fh::ToCp932("▼")];
        ++expected["notes " + tag];
      } else {
        // The notebook append drops the leading "〆" of the title and keeps the time.
        ++expected["96/04/02 10:00 memo " + tag + " " + fh::ToCp932("▼")];
        ++expected["page " + tag];
      }
    }
  }
  // Equality finds doubled lines as well as lost ones: 50 base lines and 3 * 150 * 2 appended
  // ones, 950 in all. The archive is left out because a clean-up for 10 April moves none of these
  // days.
  EXPECT_EQ(LineCounts({dat_}), expected);
}

TEST_F(TaloFile, CrashAtAnyStepOfARewriteLosesNoLine) {
  const std::vector<std::string> initial = {"96/01/01 old ▼", "old notes", "96/04/01 a", "96/04/02 b", "04/01 yearly"};
  const struct {
    const char* what;
    std::function<void(const fs::path&)> run;
  } ops[] = {
      {"commit",
       [](const fs::path& f) {
         const auto ex = schedule::ExtractDay(f, MakeDate(1996, 4, 1));
         schedule::CommitEdit(f, ex, "96/04/01 edited");
       }},
      {"clean-up", [](const fs::path& f) { schedule::CleanUp(f, MakeDate(1996, 4, 10)); }},
      {"append", [](const fs::path& f) { schedule::AppendEntry(f, "96/04/03", "c", "n"); }},
      {"convert to UTF-8", [](const fs::path& f) { schedule::ConvertToUtf8(f); }},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.what);
    // A stopped run can leave an archive or a temporary file behind, which would spoil the next
    // run's counts.
    auto reset = [&] {
      fs::remove(schedule::ArchiveFilePath(dat_));
      fs::remove(schedule::TempFilePath(dat_));
      WriteLines(initial);
    };
    reset();
    const std::string old_bytes = Bytes();
    // One undisturbed run gives the bytes and lines that a finished operation must leave.
    op.run(dat_);
    const std::string new_bytes = Bytes();
    const auto all_lines = LineCounts({dat_, schedule::ArchiveFilePath(dat_)});

    // Each pass stops the operation one fault point later, until a pass gets through without
    // reaching its stop.
    for (int stop_at = 1;; ++stop_at) {
      reset();
      const pid_t pid = ::fork();
      if (pid == 0) {
        int point = 0;
        // The hook is set after the fork, so it acts in the child only and the parent's own file
        // calls never stop.
        fh::SetFaultHook([&](std::string_view) {
          if (++point == stop_at) ::_exit(42);  // the process dies here
        });
        op.run(dat_);
        ::_exit(0);
      }
      const int code = WaitFor(pid);
      ASSERT_TRUE(code == 0 || code == 42) << code;
      const std::string now = Bytes();
      // Nothing between the two states is allowed: a half-written TALO.DAT equals neither.
      EXPECT_TRUE(now == old_bytes || now == new_bytes) << "stopped at point " << stop_at;
      // Every line is still in TALO.DAT or in the archive: the old ones, or the new
      // ones once the new file is in place.
      const auto have = LineCounts({dat_, schedule::ArchiveFilePath(dat_)});
      // The commit replaces "96/04/01 a" on purpose, so the old lines can be demanded only while
      // the old file is in place.
      EXPECT_TRUE(Holds(have, now == old_bytes ? LineCounts(old_bytes) : all_lines)) << "stopped at point " << stop_at;
      if (code == 0) {
        EXPECT_EQ(now, new_bytes);
        EXPECT_EQ(have, all_lines);
        break;
      }
      // Ends the loop if an operation never completes; one may pass at most 49 fault points.
      ASSERT_LT(stop_at, 50);
    }
  }
}
