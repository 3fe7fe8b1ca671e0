#include <istream>
#include <map>
#include <sstream>

#include "formshost/forms/script.h"
#include "script_verbs.h"

namespace fh {

namespace {

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Takes the next word off `s` (spaces separate words).
std::string Word(std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) {
    s.clear();
    return "";
  }
  std::size_t b = s.find(' ', a);
  std::string w = s.substr(a, b == std::string::npos ? std::string::npos : b - a);
  s = b == std::string::npos ? "" : s.substr(b + 1);
  return w;
}

}  // namespace

std::vector<ScriptAction> ParseScript(std::istream& in, std::vector<std::string>* errors) {
  std::vector<ScriptAction> out;
  std::string raw;
  int number = 0;
  auto fail = [&](const std::string& message) {
    if (errors) errors->push_back("line " + std::to_string(number) + ": " + message);
  };
  while (std::getline(in, raw)) {
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptAction a;
    a.line = number;
    std::string s = line;
    a.verb = Word(s);
    const Verb* verb = FindVerb(a.verb);
    if (verb == nullptr) {
      fail("unknown action \"" + a.verb + "\"");
      continue;
    }
    const VerbSyntax& syn = verb->syntax;
    if (syn.target) {
      a.target = Word(s);
      if (a.target.empty()) {
        fail(a.verb + " needs a form or control");
        continue;
      }
    }
    bool ok = true;
    for (int i = 0; i < syn.words; ++i) {
      std::string w = Word(s);
      if (w.empty()) ok = false;
      a.args.push_back(w);
    }
    if (syn.rest) {
      a.rest = s;
      if (syn.restNeeded && a.rest.empty()) ok = false;
    } else if (!Trim(s).empty()) {
      fail("too many words after " + a.verb);
      continue;
    }
    if (!ok) {
      fail(a.verb + " needs more words");
      continue;
    }
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace fh
