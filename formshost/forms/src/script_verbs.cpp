#include "script_verbs.h"

#include <stdexcept>
#include <utility>

namespace fh {

namespace {

struct Registry {
  std::map<std::string, Verb> verbs;
  std::map<std::pair<Kind, std::string>, VerbHandler> kindVerbs;
};

// The runner's verbs come first, whoever uses the registry first (a kind's
// registration may run before them, at the start of the program).
Registry& TheRegistry() {
  static Registry registry;
  static bool runnerVerbsAdded = false;
  if (!runnerVerbsAdded) {
    runnerVerbsAdded = true;
    RegisterRunnerVerbs();
  }
  return registry;
}

}  // namespace

void RegisterVerb(const std::string& name, Verb verb) { TheRegistry().verbs[name] = std::move(verb); }

void RegisterVerbOf(Kind kind, const std::string& name, VerbHandler handler) {
  TheRegistry().kindVerbs[{kind, name}] = std::move(handler);
}

const Verb* FindVerb(const std::string& name) {
  const auto& verbs = TheRegistry().verbs;
  auto it = verbs.find(name);
  return it == verbs.end() ? nullptr : &it->second;
}

const VerbHandler* FindVerbOf(Kind kind, const std::string& name) {
  const auto& verbs = TheRegistry().kindVerbs;
  auto it = verbs.find(std::pair<Kind, std::string>{kind, name});
  return it == verbs.end() ? nullptr : &it->second;
}

int ScriptNumber(const std::string& word) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(word, &used);
    if (used == word.size()) return v;
  } catch (const std::logic_error&) {
  }
  throw std::invalid_argument("\"" + word + "\" is not a number");
}

void RegisterScriptVerb(std::string verb, int words, ScriptVerbHandler handler) {
  RegisterVerb(verb, Verb{{true, words, false, false},
                          VerbReach::kReachable,
                          [handler = std::move(handler)](ScriptRun&, const ScriptAction& a, Object* target) {
                            handler(*target, a.args);
                          }});
}

void RegisterScriptCommand(std::string verb, ScriptCommandHandler handler) {
  RegisterVerb(verb,
               Verb{{false, 0, true, true},
                    VerbReach::kStarted,
                    [handler = std::move(handler)](ScriptRun&, const ScriptAction& a, Object*) { handler(a.rest); }});
}

}  // namespace fh
