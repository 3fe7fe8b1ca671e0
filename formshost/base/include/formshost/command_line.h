// A program's command line: a table of its options, parsed in any order, with
// the usage and version texts every program answers in the same way.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fh {

struct CommandOption {
  std::string_view name;   // "--calendar"
  std::string_view value;  // the name of its value in the usage ("FILE"); empty for a flag
  std::string_view help;   // its line in the usage
};

// What a program takes. "--help" and "--version" join every table.
struct CommandLineTable {
  std::string_view program;   // "talo"
  std::string_view operands;  // what follows the options in the usage: "[yy/mm/dd]"
  std::string_view about;     // a line saying what the program does
  std::vector<CommandOption> options;
  std::size_t maxOperands = 1;
  std::size_t minOperands = 0;  // not asked of --help and --version
};

struct ParsedCommandLine {
  std::vector<std::pair<std::string, std::string>> options;  // name and value, in the order given
  std::vector<std::string> operands;
  std::string problem;  // why the line is not understood; empty when it is

  bool has(std::string_view name) const;
  std::string value(std::string_view name) const;  // the last value given, else ""
};

// Options may come in any order, as "--name value" or "--name=value"; "--"
// ends them. Anything else beginning with "-" is an unknown option.
ParsedCommandLine ParseCommandLine(const CommandLineTable& table, const std::vector<std::string>& words);
ParsedCommandLine ParseCommandLine(const CommandLineTable& table, int argc, char** argv);

std::string UsageText(const CommandLineTable& table);
const char* ProjectVersion();

// "--help" prints the usage on `out` and "--version" the version (exit 0); a
// problem prints it and the usage on `err` (exit 2). Nullopt: the program runs.
std::optional<int> AnswerCommandLine(const CommandLineTable& table, const ParsedCommandLine& parsed, std::ostream& out,
                                     std::ostream& err);

}  // namespace fh
