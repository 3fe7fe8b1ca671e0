// Scripted runs: a line-based script of user actions played against a program
// with the headless front end and a simulated clock. Language: README.md, "Scripted runs".
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "formshost/forms/application.h"

namespace fh {

// One line of a script, split into its verb and arguments.
struct ScriptAction {
  int line = 0;                   // 1-based line number in the script
  std::string verb;               // "clock", "start", "click", ...
  std::string target;             // "Form.Control(3)" or "Form.Control.Property", when the verb takes one
  std::vector<std::string> args;  // the remaining words
  std::string rest;               // everything after the verb (and target), spaces kept: texts, command lines
};

// An action that a library beyond the forms model adds (a custom control's
// `tab`): its verb is followed by a target and `words` words. The handler
// runs on the reachable target; a std::invalid_argument it throws is a
// mistake of the script (its what() is the message).
using ScriptVerbHandler = std::function<void(Object& target, const std::vector<std::string>& words)>;
void RegisterScriptVerb(std::string verb, int words, ScriptVerbHandler handler);
// An action without a target (the screen capture's `capture`): the handler
// gets the rest of the line, which must not be empty; std::invalid_argument
// as above.
using ScriptCommandHandler = std::function<void(const std::string& rest)>;
void RegisterScriptCommand(std::string verb, ScriptCommandHandler handler);

// Parses a script; a line with an unknown verb or missing arguments is reported
// in `errors` as "line N: <message>" and left out.
std::vector<ScriptAction> ParseScript(std::istream& in, std::vector<std::string>* errors = nullptr);

// Runs a script against a program whose start is `start`, printing message
// boxes, input boxes, `print` results and errors to `out`. Returns 0, or 1
// when the script had errors. A `start` without a command line, and the start
// before the first action that needs the program, take `command`. With
// `realWindow` the actions are real input in the program's windows
// (script_input.h).
int RunScript(std::istream& script, std::ostream& out, const std::string& title, const StartFunction& start,
              const std::string& command = "", bool realWindow = false);

// What a scripted run offers the services a program links (sound, CD): a line
// to print and the milliseconds its timers run on.
struct ScriptedRun {
  std::function<void(const std::string& line)> print;
  std::function<long long()> elapsedMs;
};
// A set-up called at the start of every scripted run; the function it returns
// is called at the run's end to undo it.
using ScriptedRunSetup = std::function<std::function<void()>(const ScriptedRun& run)>;
void AddScriptedRunSetup(ScriptedRunSetup setup);

}  // namespace fh
