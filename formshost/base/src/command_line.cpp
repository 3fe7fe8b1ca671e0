/*
 * Sorts a program's words into options and operands by its table, and writes the answers to help,
 * version and mistakes. Parsing neither prints nor ends the program: it keeps the first problem in
 * its result, which AnswerCommandLine then turns into output and an exit code. Two built-in
 * options are looked up beside the table's own, so parsing and usage treat them alike.
 */
#include "formshost/command_line.h"

#include <algorithm>

namespace fh {

namespace {

constexpr CommandOption kHelp{"--help", "", "show this text and end"};
constexpr CommandOption kVersion{"--version", "", "show the version and end"};

// The built-in options are compared first, so a table entry of the same name is never found. The
// pointer may lead into the caller's table.
const CommandOption* FindOption(const CommandLineTable& table, std::string_view name) {
  if (name == kHelp.name) return &kHelp;
  if (name == kVersion.name) return &kVersion;
  const auto it =
      std::find_if(table.options.begin(), table.options.end(), [&](const CommandOption& o) { return o.name == name; });
  return it == table.options.end() ? nullptr : &*it;
}

std::string Synopsis(const CommandOption& o) {
  return std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
}

}  // namespace

bool ParsedCommandLine::has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

std::string ParsedCommandLine::value(std::string_view name) const {
  std::string value;
  for (const auto& [n, v] : options)
    if (n == name) value = v;
  return value;
}

ParsedCommandLine ParseCommandLine(const CommandLineTable& table, const std::vector<std::string>& words) {
  ParsedCommandLine parsed;
  // Later problems are dropped: "--colour --script" reports only the unknown option, though
  // parsing goes on to the end.
  auto fail = [&](std::string problem) {
    if (parsed.problem.empty()) parsed.problem = std::move(problem);
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      parsed.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first '=' splits, so "--script=a=b" has the value "a=b"; without one, npos makes
    // the whole word the name.
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const CommandOption* option = FindOption(table, name);
    if (!option) {
      fail("unknown option " + name);
      continue;
    }
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string::npos) fail(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < words.size()) {
      // The next word is taken whatever it looks like, so "--script --help" makes "--help" the
      // value and asks for no usage.
      value = words[++i];
    }
    if (!option->value.empty() && value.empty()) fail(name + " needs " + std::string(option->value));
    parsed.options.emplace_back(name, value);
  }
  if (parsed.operands.size() > table.maxOperands) fail("too many arguments: " + parsed.operands.back());
  if (parsed.operands.size() < table.minOperands && !parsed.has(kHelp.name) && !parsed.has(kVersion.name))
    fail(std::string(table.operands) + " is missing");
  return parsed;
}

ParsedCommandLine ParseCommandLine(const CommandLineTable& table, int argc, char** argv) {
  // The min keeps the range valid for an argc of 0, where there is no program name to skip.
  return ParseCommandLine(table, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

std::string UsageText(const CommandLineTable& table) {
  std::string text = "usage: " + std::string(table.program) + " [OPTION]...";
  if (!table.operands.empty()) text += " " + std::string(table.operands);
  text += "\n" + std::string(table.about) + "\n\n";
  std::vector<const CommandOption*> all;
  for (const CommandOption& o : table.options) all.push_back(&o);
  all.push_back(&kHelp);
  all.push_back(&kVersion);
  std::size_t width = 0;
  for (const CommandOption* o : all) width = std::max(width, Synopsis(*o).size());
  for (const CommandOption* o : all) {
    const std::string synopsis = Synopsis(*o);
    // The width is that of the longest synopsis, so the subtraction cannot wrap: beside
    // "--calendar MODE" (15 characters), "--help" (6) gets 11 spaces.
    text += "  " + synopsis + std::string(width - synopsis.size() + 2, ' ') + std::string(o->help) + "\n";
  }
  return text;
}

const char* ProjectVersion() { return FENKO_VERSION; }

std::optional<int> AnswerCommandLine(const CommandLineTable& table, const ParsedCommandLine& parsed, std::ostream& out,
                                     std::ostream& err) {
  // Tested before help and version, so a faulty line ends with 2 even when it also asks for one of
  // them.
  if (!parsed.problem.empty()) {
    err << table.program << ": " << parsed.problem << "\n" << UsageText(table);
    return 2;
  }
  if (parsed.has(kHelp.name)) {
    out << UsageText(table);
    return 0;
  }
  if (parsed.has(kVersion.name)) {
    out << table.program << " " << ProjectVersion() << "\n";
    return 0;
  }
  return std::nullopt;
}

}  // namespace fh
