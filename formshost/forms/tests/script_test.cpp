// The script language and scripted runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "counter_demo_form.h"
#include "formshost/forms/script.h"

namespace fh {
namespace {

TEST(ScriptParser, SplitsEachActionAndReportsBadLines) {
  struct Case {
    const char* line;
    const char* verb;  // nullptr: an error
    const char* target;
    std::vector<std::string> args;
    // args holds the split words of verbs with fixed arguments, rest the free text of the others.
    // After the target of type only one space is dropped, so a second one is text, and \n is still
    // two characters.
    const char* rest;
  } cases[] = {
      {"clock 1996-04-01 09:00", "clock", "", {}, "1996-04-01 09:00"},
      {"start", "start", "", {}, ""},
      {"start 96/04/01", "start", "", {}, "96/04/01"},
      {"click TaloFrm.Label1(3)", "click", "TaloFrm.Label1(3)", {}, ""},
      {"press Form1.Picture2 right 120 45", "press", "Form1.Picture2", {"right", "120", "45"}, ""},
      {"type Form1.Text1  two  spaces\\n", "type", "Form1.Text1", {}, " two  spaces\\n"},
      {"key Form1.Text1 ctrl+X", "key", "Form1.Text1", {"ctrl+X"}, ""},
      {"answer 見出し 二", "answer", "", {}, "見出し 二"},
      {"   advance 1500  ", "advance", "", {"1500"}, ""},
      {"# a comment", nullptr, nullptr, {}, nullptr},
      {"jump Form1", nullptr, nullptr, {}, nullptr},
      {"press Form1.Picture2 left 10", nullptr, nullptr, {}, nullptr},
      {"click", nullptr, nullptr, {}, nullptr},
      {"close Form1 now", nullptr, nullptr, {}, nullptr},
      {"answer", nullptr, nullptr, {}, nullptr},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.line);
    std::vector<std::string> errors;
    auto actions = ParseScript(in, &errors);
    if (!c.verb) {
      EXPECT_TRUE(actions.empty()) << c.line;
      // A comment gives neither action nor error; each other bad row gives exactly one error.
      EXPECT_EQ(errors.size(), std::string(c.line)[0] == '#' ? 0u : 1u) << c.line;
      // These rows hold null pointers and have no actions[0], so they must not reach the checks
      // below.
      continue;
    }
    ASSERT_EQ(actions.size(), 1u) << c.line;
    EXPECT_TRUE(errors.empty()) << c.line;
    EXPECT_EQ(actions[0].verb, c.verb);
    EXPECT_EQ(actions[0].target, c.target);
    EXPECT_EQ(actions[0].args, c.args) << c.line;
    EXPECT_EQ(actions[0].rest, c.rest) << c.line;
  }
}

// Each call gets its own streams and starts the demo program through demo::Start. Printed values
// and error messages come back in one text, in the order they were written, so a test can compare
// both at once. rc may be left out when only the text matters.
std::string Play(const std::string& script, int* rc = nullptr) {
  std::istringstream in(script);
  std::ostringstream out;
  int code = RunScript(in, out, "Demo", demo::Start);
  if (rc) *rc = code;
  return out.str();
}

TEST(ScriptRun, ModalFormRunsTheFollowingActionsAndIsClosedAtTheEnd) {
  // Starts at -1 so that the 0 expected below can only come from RunScript.
  int rc = -1;
  // The actions after the click run while Question is open, so a modal form must not hold up the
  // script. The second click leaves it open at the end, which is noted in the output but is no
  // error: rc is 0.
  EXPECT_EQ(Play("click Main.Ask\n"
                 "print Question.Visible\n"
                 "close Question\n"
                 "print Main.Label1.Caption\n"
                 "click Main.Ask\n",
                 &rc),
            "Question.Visible = True\n"
            "Main.Label1.Caption = \"answer closed\"\n"
            "(script ended while a modal form is open)\n");
  EXPECT_EQ(rc, 0);
}

TEST(ScriptRun, FormsBehindAModalFormTakeNoInput) {
  int rc = 0;
  // A refused action doesn't stop the run. The second click and the close of Main are reported and
  // the caption is still "-"; once Question is closed, Main shows its answer. The refusals make
  // the exit code 1.
  EXPECT_EQ(Play("click Main.Ask\n"
                 "click Main.Ask\n"
                 "close Main\n"
                 "print Main.Label1.Caption\n"
                 "close Question\n"
                 "print Main.Label1.Caption\n",
                 &rc),
            "error: line 2: Main.Ask is behind the modal form Question\n"
            "error: line 3: Main is behind the modal form Question\n"
            "Main.Label1.Caption = \"-\"\n"
            "Main.Label1.Caption = \"answer closed\"\n");
  EXPECT_EQ(rc, 1);
}

TEST(ScriptRun, FileReadsOnlyTheApplicationDirectory) {
  int rc = 0;
  // The last path starts inside, but one step down and two up end above the directory.
  EXPECT_EQ(Play("file ../../etc/hostname\n"
                 "file /etc/hostname\n"
                 "file ..\\x\n"
                 "file sub/../../x\n",
                 &rc),
            "error: line 1: file ../../etc/hostname is not in the application directory\n"
            "error: line 2: file /etc/hostname is not in the application directory\n"
            "error: line 3: file ..\\x is not in the application directory\n"
            "error: line 4: file sub/../../x is not in the application directory\n");
  EXPECT_EQ(rc, 1);
}

// Symbolic links in the application directory: one to a file inside is read, one
// that leads out of it (to a file or through a folder) is refused.
TEST(ScriptRun, FileFollowsNoLinkOutOfTheApplicationDirectory) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / ("script_links_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "home");
  fs::create_directories(root / "outside");
  // The temporary stream closes at the end of the statement, so the file is complete before Play
  // reads it.
  std::ofstream(root / "home" / "NOTE.TXT") << "inside\r\n";
  std::ofstream(root / "outside" / "SECRET.TXT") << "secret\r\n";
  fs::create_symlink(root / "outside" / "SECRET.TXT", root / "home" / "OUT.TXT");
  // A relative target is resolved from the link's own folder, here home.
  fs::create_symlink("NOTE.TXT", root / "home" / "IN.TXT");
  fs::create_directory_symlink(root / "outside", root / "home" / "SUB");
  const char* saved = std::getenv("FENKO_HOME");
  const std::string old = saved ? saved : "";
  ::setenv("FENKO_HOME", (root / "home").c_str(), 1);
  int rc = 0;
  const std::string out = Play("file IN.TXT\nfile OUT.TXT\nfile SUB/SECRET.TXT\n", &rc);
  // The variable is put back and the folder removed before the checks, which need only out and rc.
  if (saved) {
    ::setenv("FENKO_HOME", old.c_str(), 1);
  } else {
    ::unsetenv("FENKO_HOME");
  }
  fs::remove_all(root);
  EXPECT_EQ(out,
            "file IN.TXT: 1 line\n| inside\n"
            "error: line 2: file OUT.TXT is not in the application directory\n"
            "error: line 3: file SUB/SECRET.TXT is not in the application directory\n");
  EXPECT_EQ(rc, 1);
}

TEST(ScriptRun, MistakesAreReportedWithTheirLineAndFailTheRun) {
  int rc = 0;
  // The unknown action bogus stands last but is reported first, because the whole script is parsed
  // before the first action runs; the errors of the run follow in script order.
  EXPECT_EQ(Play("print Main.Nothing.Caption\n"
                 "print Main.Label1.Colour\n"
                 "click Other.Button\n"
                 "select Main.List1 4\n"
                 "bogus\n",
                 &rc),
            "error: line 5: unknown action \"bogus\"\n"
            "error: line 1: no control Main.Nothing.Caption\n"
            "error: line 2: no property Colour in Main.Label1.Colour\n"
            "error: line 3: form Other is not loaded\n"
            "error: line 4: Main.List1 has no item 4\n");
  EXPECT_EQ(rc, 1);
}

TEST(ScriptRun, KeysAndTimersFollowTheScript) {
  // After abc the caret is at 3, Left moves it to 2 and Back removes the b, leaving ac with the
  // caret at 1. The two advances add up: at 999 the caption is still empty, at 1000 the timer has
  // fired once.
  EXPECT_EQ(Play("type Main.Text1 abc\n"
                 "key Main.Text1 Left\n"
                 "key Main.Text1 Back\n"
                 "advance 999\n"
                 "print Main.Seconds.Caption\n"
                 "advance 1\n"
                 "print Main.Seconds.Caption\n"
                 "print Main.Text1.Text\n"
                 "print Main.Text1.SelStart\n"),
            "Main.Seconds.Caption = \"\"\n"
            "Main.Seconds.Caption = \"1\"\n"
            "Main.Text1.Text = \"ac\"\n"
            "Main.Text1.SelStart = 1\n");
}

}  // namespace
}  // namespace fh
