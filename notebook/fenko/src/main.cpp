// The notebook program: `fenko [notebook]` opens the main window on that
// notebook ("FENKO.FKN" without one); `fenko --script FILE` runs headless.
#include <cstring>
#include <filesystem>
#include <iostream>

#include "formshost/forms.h"
#include "formshost/pictures/run_time.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "outside_programs.h"
#ifdef FENKO_WITH_QT
#include "formshost/qtforms/runner.h"
#endif

int main(int argc, char** argv) {
  bool scripted = false;
  for (int i = 1; i < argc; ++i) scripted = scripted || std::strcmp(argv[i], "--script") == 0;
#ifdef FENKO_WITH_QT
  fh::qtforms::RegisterRunner();
#endif
  if (!scripted) fenko::SetWaveOutputCheck(&fenko::HasWaveOutput);
  const int rc = fh::RunApplication(argc, argv, "Fenko", [scripted] {
    if (scripted) {
      fh::UseScriptedServices([](const std::string& line) { std::cout << line << "\n"; },
                              std::filesystem::current_path());
    } else {
      fh::UseDesktopServices();
    }
    fh::form<fenko::Form1>().show();
  });
  fh::FinishRunTime();
  return rc;
}
