/*
 * Starts a forms program: it names the application from the command line, then plays a script or
 * runs the program itself. A scripted run returns RunScript's result. A normal run goes to the
 * registered GUI runner or, without one, runs the start function as an input event and returns 0.
 * Command lines that cannot be used return 2.
 */
#include <fstream>
#include <iostream>

#include "formshost/forms/application.h"
#include "formshost/forms/script.h"
#include "runtime.h"

namespace fh {

namespace {

// The command line after the program name, joined by spaces, without the
// scripted run's "--script FILE" and "--real-window" (which may stand anywhere on it).
std::string CommandWithout(int argc, char** argv, int scriptAt) {
  std::string command;
  for (int i = 1; i < argc; ++i) {
    // scriptAt is 0 when there is no script, since argv[0] is the program. For "prog a --script f
    // b" it is 2, and the result is "a b".
    if (scriptAt && (i == scriptAt || i == scriptAt + 1)) continue;
    if (std::string(argv[i]) == "--real-window") continue;
    if (!command.empty()) command += ' ';
    command += argv[i];
  }
  return command;
}

}  // namespace

int RunApplication(int argc, char** argv, const std::string& title, const StartFunction& start) {
  App.setTitle(title);
  if (argc > 0 && argv[0]) {
    std::string exe = argv[0];
    std::size_t slash = exe.find_last_of('/');
    App.setExeName(slash == std::string::npos ? exe : exe.substr(slash + 1));
  }
  int scriptAt = 0;
  for (int i = 1; i < argc && !scriptAt; ++i)
    if (std::string(argv[i]) == "--script") scriptAt = i;
  const std::string command = CommandWithout(argc, argv, scriptAt);
  bool realWindow = false;
  // The word after --script is the script's file name, even if it reads --real-window.
  for (int i = 1; i < argc; ++i)
    if ((!scriptAt || i != scriptAt + 1) && std::string(argv[i]) == "--real-window") realWindow = true;
  if (realWindow && !scriptAt) {
    std::cerr << App.exeName() << ": --real-window plays a script: it needs --script FILE\n";
    return 2;
  }
  if (scriptAt) {
    if (scriptAt + 1 >= argc) {
      std::cerr << "usage: " << App.exeName() << " --script FILE\n";
      return 2;
    }
    std::ifstream in(argv[scriptAt + 1]);
    if (!in) {
      std::cerr << App.exeName() << ": cannot read " << argv[scriptAt + 1] << "\n";
      return 2;
    }
    return RunScript(in, std::cout, title, start, command, realWindow);
  }
  App.setCommand(command);
  // Without a program name the title names the lock.
  App.setPrevInstance(!ClaimInstanceLock(App.exeName().empty() ? title : App.exeName()));
  if (HasGuiRunner()) return FormsRuntime::get().gui(argc, argv, start);
  DispatchInput(start);
  return 0;
}

}  // namespace fh
