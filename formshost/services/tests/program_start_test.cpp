/*
 * Checks how a command line is split into a program and its arguments, how such a request is
 * described as text, and how programs are started and waited for. The process tests write small
 * shell scripts into a temporary folder, run them and look at the exit code or the output. A hook
 * can take the place of real starts; it is global, as is the current folder, so the tests that
 * change them restore them.
 */
#include "formshost/program_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "formshost/runtime_error.h"
#include "test_support/error_of.h"
#include "test_support/temp_folder.h"

namespace fh {
namespace {

namespace fs = std::filesystem;
using fh::testing::ErrorOf;

// Quotes group characters but do not end a word, so a"b c"d is the single argument "ab cd". Inside
// quotes a doubled quote stands for one, and "" alone is an empty argument that must not get lost.
// Backslashes are ordinary characters, which keeps DOS paths whole.
TEST(SplitCommandLine, WordsAndQuotes) {
  struct Case {
    const char* line;
    StartRequest want;
  } cases[] = {
      {"talo 96/04/01", {"talo", {"96/04/01"}}},
      {"  notepad \t  a.txt   ", {"notepad", {"a.txt"}}},
      {"\"/opt/my tools/edit\" \"memo 1.txt\" x", {"/opt/my tools/edit", {"memo 1.txt", "x"}}},
      {"C:\\FENKO\\TALO.EXE", {"C:\\FENKO\\TALO.EXE", {}}},
      {"say \"he said \"\"hi\"\"\" a\"b c\"d", {"say", {"he said \"hi\"", "ab cd"}}},
      {"prog \"\" end", {"prog", {"", "end"}}},
      {"編集 日本語.txt", {"編集", {"日本語.txt"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.want) << c.line;
  // A blank line names no program, so it is an error and not an empty request.
  EXPECT_EQ(ErrorOf([] { SplitCommandLine(" \t "); }), kErrInvalidArgument);
}

TEST(DescribeStart, QuotesEachWord) {
  EXPECT_EQ(DescribeStart({"talo", {"96/04/01", "a \"b\""}}), R"(start "talo" "96/04/01" "a \"b\"")");
  // The third field marks the opening of a document; the description then leaves out the program
  // that does it.
  EXPECT_EQ(DescribeStart({"xdg-open", {"/home/u/メモ.txt"}, true}), R"(open "/home/u/メモ.txt")");
  EXPECT_EQ(DescribeStart({"edit", {"two\nlines"}}), R"(start "edit" "two\nlines")") << "one line of output";
}

class StartProgramTest : public ::testing::Test {
 protected:
  fh::testing::TempFolder folder_{"program_start"};
  const fs::path root_ = folder_.path();
};

TEST_F(StartProgramTest, RunsWithoutShellAndIsReaped) {
  const fs::path dir = root_ / "dir with space" / "日本語";
  fs::create_directories(dir);
  const fs::path prog = dir / "prog 名前";
  {
    // The block closes the script before it is started, since Linux refuses to run a file that is
    // still open for writing.
    std::ofstream out(prog);
    // Writes its arguments, one a line, and what its standard input is.
    out << "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/args.tmp\"\n"
           "readlink /proc/$$/fd/0 >> \"$d/args.tmp\"\nmv \"$d/args.tmp\" \"$d/args.txt\"\nexit 3\n";
  }
  fs::permissions(prog, fs::perms::owner_all);
  // A shell would strip the single quotes, expand $HOME and cut the line at the semicolon. All of
  // them must reach the script unchanged.
  const int pid = StartProgram("\"" + prog.string() + "\" \"with space\" 日本語 'single' $HOME;x");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForProgram(pid, std::chrono::seconds(20)), 3);
  std::ifstream in(dir / "args.txt");
  std::stringstream got;
  got << in.rdbuf();
  // The last line is the script's standard input: /dev/null, so a started program cannot read the
  // input of this process.
  EXPECT_EQ(got.str(), "with space\n日本語\n'single'\n$HOME;x\n/dev/null\n");
  // An ended child keeps its /proc entry until its parent has collected the exit status.
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(pid))) << "not reaped";
}

TEST_F(StartProgramTest, DosNameOfTheProgramIsResolvedInTheCurrentFolder) {
  fs::create_directories(root_ / "Tools");
  const fs::path prog = root_ / "Tools" / "Run.sh";
  std::ofstream(prog) << "#!/bin/sh\nexit 7\n";
  fs::permissions(prog, fs::perms::owner_all);
  const fs::path before = fs::current_path();
  // The relative name is looked up from here, with backslashes as separators and without regard to
  // case: TOOLS\RUN.SH finds Tools/Run.sh. The old folder is restored before anything is checked.
  fs::current_path(root_);
  const int pid = StartProgram("TOOLS\\RUN.SH");
  fs::current_path(before);
  EXPECT_EQ(WaitForProgram(pid, std::chrono::seconds(20)), 7);
}

TEST_F(StartProgramTest, MissingProgramIsFileNotFound) {
  const std::string missing = (root_ / "nothing here").string();
  EXPECT_EQ(ErrorOf([&] { StartProgram("\"" + missing + "\""); }), kErrFileNotFound);
  EXPECT_EQ(ErrorOf([] { StartProgram("no-such-program-anywhere-4711"); }), kErrFileNotFound);
  EXPECT_EQ(ErrorOf([&] { OpenDocument(missing); }), kErrFileNotFound);
}

TEST_F(StartProgramTest, HookSeesEveryStartInsteadOfRunning) {
  std::vector<std::string> seen;
  // The hook's result is returned in place of a process id. It is asked before the program is
  // looked up, so even a name that does not exist gets 42.
  SetStartHook([&](const StartRequest& r) {
    seen.push_back(DescribeStart(r));
    return 42;
  });
  const fs::path doc = root_ / "メモ 1.txt";
  std::ofstream(doc) << "x";
  EXPECT_EQ(StartProgram("talo 96/04/01"), 42);
  EXPECT_EQ(StartProgram("no-such-program-anywhere-4711 \"a b\""), 42);
  EXPECT_EQ(OpenDocument(doc), 42);
  // The hook refers to the local vector, so it must be gone before this test returns.
  SetStartHook(nullptr);
  EXPECT_EQ(seen,
            (std::vector<std::string>{R"(start "talo" "96/04/01")", R"(start "no-such-program-anywhere-4711" "a b")",
                                      "open \"" + doc.string() + "\""}));
}

TEST(AppActivate, NotAvailableOnThisDesktop) {
  EXPECT_EQ(ErrorOf([] { AppActivate("Talo"); }), kErrInvalidArgument);
  EXPECT_EQ(ErrorOf([] { SendKeys("{ENTER}"); }), kErrInvalidArgument);
}

}  // namespace
}  // namespace fh
