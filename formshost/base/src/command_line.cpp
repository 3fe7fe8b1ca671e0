#include "formshost/command_line.h"

#include <algorithm>

namespace fh {

namespace {

constexpr CommandOption kHelp{"--help", "", "show this text and end"};
constexpr CommandOption kVersion{"--version", "", "show the version and end"};

const CommandOption* FindOption(const CommandLineSpec& spec, std::string_view name) {
  if (name == kHelp.name) return &kHelp;
  if (name == kVersion.name) return &kVersion;
  const auto it =
      std::find_if(spec.options.begin(), spec.options.end(), [&](const CommandOption& o) { return o.name == name; });
  return it == spec.options.end() ? nullptr : &*it;
}

std::string Synopsis(const CommandOption& o) {
  return std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
}

}  // namespace

bool ParsedCommandLine::Has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

std::string ParsedCommandLine::Value(std::string_view name) const {
  std::string value;
  for (const auto& [n, v] : options)
    if (n == name) value = v;
  return value;
}

ParsedCommandLine ParseCommandLine(const CommandLineSpec& spec, const std::vector<std::string>& words) {
  ParsedCommandLine parsed;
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
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const CommandOption* option = FindOption(spec, name);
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
      value = words[++i];
    }
    if (!option->value.empty() && value.empty()) fail(name + " needs " + std::string(option->value));
    parsed.options.emplace_back(name, value);
  }
  if (parsed.operands.size() > spec.maxOperands) fail("too many arguments: " + parsed.operands.back());
  if (parsed.operands.size() < spec.minOperands && !parsed.Has(kHelp.name) && !parsed.Has(kVersion.name))
    fail(std::string(spec.operands) + " is missing");
  return parsed;
}

ParsedCommandLine ParseCommandLine(const CommandLineSpec& spec, int argc, char** argv) {
  return ParseCommandLine(spec, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

std::string UsageText(const CommandLineSpec& spec) {
  std::string text = "usage: " + std::string(spec.program) + " [OPTION]...";
  if (!spec.operands.empty()) text += " " + std::string(spec.operands);
  text += "\n" + std::string(spec.about) + "\n\n";
  std::vector<const CommandOption*> all;
  for (const CommandOption& o : spec.options) all.push_back(&o);
  all.push_back(&kHelp);
  all.push_back(&kVersion);
  std::size_t width = 0;
  for (const CommandOption* o : all) width = std::max(width, Synopsis(*o).size());
  for (const CommandOption* o : all) {
    const std::string synopsis = Synopsis(*o);
    text += "  " + synopsis + std::string(width - synopsis.size() + 2, ' ') + std::string(o->help) + "\n";
  }
  return text;
}

const char* ProjectVersion() { return FENKO_VERSION; }

std::optional<int> AnswerCommandLine(const CommandLineSpec& spec, const ParsedCommandLine& parsed, std::ostream& out,
                                     std::ostream& err) {
  if (!parsed.problem.empty()) {
    err << spec.program << ": " << parsed.problem << "\n" << UsageText(spec);
    return 2;
  }
  if (parsed.Has(kHelp.name)) {
    out << UsageText(spec);
    return 0;
  }
  if (parsed.Has(kVersion.name)) {
    out << spec.program << " " << ProjectVersion() << "\n";
    return 0;
  }
  return std::nullopt;
}

}  // namespace fh
