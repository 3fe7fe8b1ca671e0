// The one registry of script verbs, inside the forms library: each verb's
// syntax (what the parser takes after it), how far the program must be
// before it runs (started, its target reachable) and its handler. The
// runner's own verbs register in script_runner.cpp, a kind's in the kind's
// file (a grid's cell clicks in grid.cpp); libraries beyond the model use
// RegisterScriptVerb and RegisterScriptCommand (formshost/forms/script.h).
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "formshost/forms/object.h"
#include "formshost/forms/script.h"

namespace fh {

class Form;
class HeadlessFrontEnd;
class ScriptedDialogs;

// What follows a verb: a target, a number of words, free text.
struct VerbSyntax {
  bool target = false;
  int words = 0;      // words after the target
  bool rest = false;  // free text follows
  bool restNeeded = false;
};

// What must hold before a verb runs, checked in this order.
enum class VerbReach {
  kAnyTime,    // also before the program starts
  kStarted,    // the program is started first
  kReachable,  // and the target is loaded, visible, enabled, not behind a modal form
  kControl,    // and the target is a control, not a form
};

// What a verb's handler may ask of the run that plays it.
class ScriptRun {
 public:
  virtual ~ScriptRun() = default;
  virtual std::ostream& out() = 0;
  virtual HeadlessFrontEnd& frontEnd() = 0;
  virtual ScriptedDialogs& dialogs() = 0;
  // Starts the program with `command`; an error when it runs already.
  virtual void launch(const std::string& command, int line) = 0;
  // The form or control `target` names, when the user could reach it.
  virtual Object& reachable(const std::string& target) = 0;
  // The control `target` names, reachable or not.
  virtual Control& controlOnly(const std::string& target) = 0;
  // The form `target` (one part) names, when no modal form is in front of it.
  virtual Form& formInFront(const std::string& target) = 0;
  // Raises the error of a form behind a modal form.
  virtual void notBehindModal(Form& form, const std::string& target) = 0;
};

// `target` is the reached object for kReachable and kControl, null before.
using VerbHandler = std::function<void(ScriptRun& run, const ScriptAction& action, Object* target)>;

struct Verb {
  VerbSyntax syntax;
  VerbReach reach = VerbReach::kReachable;
  VerbHandler handler;
};

void RegisterVerb(const std::string& name, Verb verb);
// A kind's own meaning of `name` (same syntax): it runs instead of the
// general handler when the reached target is of that kind.
void RegisterVerbOf(Kind kind, const std::string& name, VerbHandler handler);
const Verb* FindVerb(const std::string& name);
const VerbHandler* FindVerbOf(Kind kind, const std::string& name);

// The runner's own verbs (script_runner.cpp), registered with the registry's first use.
void RegisterRunnerVerbs();

// A script's number word; std::invalid_argument (a mistake of the script) when it is none.
int ScriptNumber(const std::string& word);

}  // namespace fh
