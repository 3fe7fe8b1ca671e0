/*
 * Turns the text of a script into a list of actions, one for each usable line. ParseScript looks
 * up a line's first word among the built-in verbs and the registered verbs and commands, which
 * tells it what must follow, then cuts the line into target, words and free text. A bad line is
 * reported and left out, and parsing goes on with the next. Verbs and commands have to be
 * registered before the script that uses them is parsed.
 */
#include <istream>
#include <map>
#include <sstream>

#include "formshost/forms/script.h"

namespace fh {

namespace {

// What follows each verb: a target, a number of words, free text.
struct Syntax {
  bool target;
  int words;  // words after the target
  bool rest;  // free text follows
  bool restNeeded;
};

const std::map<std::string, Syntax>& Verbs() {
  static const std::map<std::string, Syntax> verbs = {
      {"clock", {false, 0, true, true}},      {"start", {false, 0, true, false}},
      {"click", {true, 0, true, false}},      {"dblclick", {true, 0, true, false}},
      {"press", {true, 3, false, false}},     {"release", {true, 3, false, false}},
      {"move", {true, 3, false, false}},      {"type", {true, 0, true, true}},
      {"key", {true, 1, false, false}},       {"select", {true, 1, false, false}},
      {"scroll", {true, 1, false, false}},    {"focus", {true, 0, false, false}},
      {"menu", {true, 0, false, false}},      {"answer", {false, 0, true, true}},
      {"advance", {false, 1, false, false}},  {"print", {true, 0, false, false}},
      {"close", {true, 0, false, false}},     {"echo", {false, 0, true, false}},
      {"file", {false, 1, false, false}},     {"drag", {true, 3, true, false}},
      {"dialog", {false, 0, true, true}},     {"dropfiles", {true, 0, true, true}},
      {"clipboard", {false, 0, true, false}}, {"ime", {true, 1, true, false}},
  };
  return verbs;
}

std::map<std::string, std::pair<int, ScriptVerbHandler>>& ExtraVerbs() {
  // Made on first use, so a verb can be registered even while another file's statics are being set
  // up.
  static std::map<std::string, std::pair<int, ScriptVerbHandler>> verbs;
  return verbs;
}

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
  // Drops just one space after the word, so free text keeps further spaces in front: after "echo"
  // in "echo  a" there remains " a".
  s = b == std::string::npos ? "" : s.substr(b + 1);
  return w;
}

std::map<std::string, ScriptCommandHandler>& Commands() {
  static std::map<std::string, ScriptCommandHandler> commands;
  return commands;
}

}  // namespace

void RegisterScriptCommand(std::string verb, ScriptCommandHandler handler) {
  Commands()[std::move(verb)] = std::move(handler);
}

// The pointer stays good when more commands are registered, since std::map does not move its
// entries; registering the same verb again changes the handler it points to.
const ScriptCommandHandler* FindScriptCommand(const std::string& verb) {
  auto it = Commands().find(verb);
  return it == Commands().end() ? nullptr : &it->second;
}

void RegisterScriptVerb(std::string verb, int words, ScriptVerbHandler handler) {
  ExtraVerbs()[std::move(verb)] = {words, std::move(handler)};
}

const ScriptVerbHandler* FindScriptVerb(const std::string& verb) {
  auto it = ExtraVerbs().find(verb);
  return it == ExtraVerbs().end() ? nullptr : &it->second.second;
}

std::vector<ScriptAction> ParseScript(std::istream& in, std::vector<std::string>* errors) {
  std::vector<ScriptAction> out;
  std::string raw;
  int number = 0;
  auto fail = [&](const std::string& message) {
    // Without an error list the bad line is still skipped, but nobody is told.
    if (errors) errors->push_back("line " + std::to_string(number) + ": " + message);
  };
  while (std::getline(in, raw)) {
    // Blank lines and comments are counted too, so messages and actions carry the line number an
    // editor shows.
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptAction a;
    a.line = number;
    std::string s = line;
    a.verb = Word(s);
    auto it = Verbs().find(a.verb);
    auto extra = ExtraVerbs().find(a.verb);
    const bool command = Commands().count(a.verb) > 0;
    if (it == Verbs().end() && extra == ExtraVerbs().end() && !command) {
      fail("unknown action \"" + a.verb + "\"");
      continue;
    }
    // A built-in verb keeps its own syntax even if the same word is registered. A command takes
    // free text, which it must have; a registered verb takes a target and its stated number of
    // words.
    const Syntax syn = it != Verbs().end() ? it->second
                       : command           ? Syntax{false, 0, true, true}
                                           : Syntax{true, extra->second.first, false, false};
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
      // A missing word is stored as empty to keep the loop simple; ok is then false and the action
      // is dropped below.
      a.args.push_back(w);
    }
    if (syn.rest) {
      a.rest = s;
      // "type Form1.Text1" fails here, as type needs text, while a bare "echo" passes.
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
