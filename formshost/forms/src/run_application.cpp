/*
 * Starts the program in one of three ways: from a script file, through a registered GUI runner, or
 * by running the start function directly as one input action. A bad script argument returns 2.
 */
#include <fstream>
#include <iostream>

#include "formshost/forms/application.h"
#include "formshost/forms/script.h"
#include "runtime.h"

namespace fh {

int RunApplication(int argc, char** argv, const std::string& title, const StartFunction& start) {
  App.setTitle(title);
  if (argc > 0 && argv[0]) {
    std::string exe = argv[0];
    std::size_t slash = exe.find_last_of('/');
    // "/opt/demo/app" becomes "app"; a name without a slash is kept whole.
    App.setExeName(slash == std::string::npos ? exe : exe.substr(slash + 1));
  }
  if (argc >= 2 && std::string(argv[1]) == "--script") {
    if (argc < 3) {
      std::cerr << "usage: " << App.exeName() << " --script FILE\n";
      return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
      std::cerr << App.exeName() << ": cannot read " << argv[2] << "\n";
      return 2;
    }
    return RunScript(in, std::cout, title, start);
  }
  std::string command;
  // Arguments are joined with single spaces, so the bounds of one that itself contains spaces are
  // lost.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command += ' ';
    command += argv[i];
  }
  App.setCommand(command);
  // The lock is named after the program, so the executable name must be set before this. A failed
  // claim means another instance holds it.
  App.setPrevInstance(!ClaimInstanceLock(App.exeName().empty() ? title : App.exeName()));
  if (HasGuiRunner()) return FormsRuntime::get().gui(argc, argv, start);
  DispatchInput(start);
  return 0;
}

}  // namespace fh
