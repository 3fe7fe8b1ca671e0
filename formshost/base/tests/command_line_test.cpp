// The command line of every program: options in any order, values joined or
// apart, "--" ending the options, and each line that is not understood named.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formshost/command_line.h"

namespace fh {
namespace {

// maxOperands stays at its default of 1 and minOperands at 0, so one date or none is accepted and
// a second is a problem.
const CommandLineTable kTable{"talo",
                              "[yy/mm/dd]",
                              "The schedule.",
                              {{"--calendar", "MODE", "the calendar"}, {"--script", "FILE", "a scripted run"}}};

// Flattens a parse into one string to compare: options in the order given, operands in brackets,
// then "ok" or the problem. What was parsed shows beside a problem too, so "--script" alone gives
// "--script=" before its complaint.
std::string Show(const ParsedCommandLine& p) {
  std::string s;
  for (const auto& [name, value] : p.options) s += name + "=" + value + " ";
  for (const auto& operand : p.operands) s += "[" + operand + "] ";
  return s + (p.problem.empty() ? "ok" : "problem: " + p.problem);
}

// The pairs to compare: "-x" after --script is its value, while "-v" by itself is unknown; a
// repeated option is kept twice; of two problems the first is named.
TEST(CommandLineTest, OptionsInAnyOrderAndEachProblemNamed) {
  struct Case {
    std::vector<std::string> words;
    std::string parsed;
  } cases[] = {
      {{}, "ok"},
      {{"--calendar", "current", "--script", "F"}, "--calendar=current --script=F ok"},
      {{"--script", "F", "--calendar=current"}, "--script=F --calendar=current ok"},
      {{"96/04/01", "--script", "F"}, "--script=F [96/04/01] ok"},
      {{"--", "--script"}, "[--script] ok"},
      {{"-"}, "[-] ok"},
      {{"--script", "-x"}, "--script=-x ok"},
      {{"--calendar", "a", "--calendar", "b"}, "--calendar=a --calendar=b ok"},
      {{"--colour"}, "problem: unknown option --colour"},
      {{"-v"}, "problem: unknown option -v"},
      {{"--script"}, "--script= problem: --script needs FILE"},
      {{"--script="}, "--script= problem: --script needs FILE"},
      {{"--help=yes"}, "--help= problem: --help takes no value"},
      {{"96/04/01", "96/04/02"}, "[96/04/01] [96/04/02] problem: too many arguments: 96/04/02"},
      {{"--colour", "--script"}, "--script= problem: unknown option --colour"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& w : c.words) line += w + " ";
    // The joined words label a failure, since all cases share this one check.
    EXPECT_EQ(Show(ParseCommandLine(kTable, c.words)), c.parsed) << line;
  }
}

// A problem outranks --version, an operand beside --version does not hinder it, and a line that
// lets the program run leaves both streams empty.
TEST(CommandLineTest, HelpAndVersionOnStdoutProblemsWithTheUsageOnStderr) {
  struct Case {
    std::vector<std::string> words;
    std::optional<int> status;
    std::string out, err;
  } cases[] = {
      {{"--help"}, 0, UsageText(kTable), ""},
      {{"96/04/01", "--version"}, 0, std::string("talo ") + ProjectVersion() + "\n", ""},
      {{"--version", "--colour"}, 2, "", "talo: unknown option --colour\n" + UsageText(kTable)},
      {{"--script", "F"}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    // The label reads the first word, so each case here needs at least one.
    EXPECT_EQ(AnswerCommandLine(kTable, ParseCommandLine(kTable, c.words), out, err), c.status) << c.words[0];
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

// "--calendar MODE" is the longest synopsis and sets the column; the built-in options follow the
// table's own.
TEST(CommandLineTest, TheUsageListsEveryOptionInAColumn) {
  EXPECT_EQ(UsageText(kTable),
            "usage: talo [OPTION]... [yy/mm/dd]\n"
            "The schedule.\n"
            "\n"
            "  --calendar MODE  the calendar\n"
            "  --script FILE    a scripted run\n"
            "  --help           show this text and end\n"
            "  --version        show the version and end\n");
}

}  // namespace
}  // namespace fh
