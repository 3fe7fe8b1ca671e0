// The notebook program: `fenko [notebook]` opens the main window on that
// notebook ("FENKO.FKN" without one); `fenko --script FILE` runs headless.
#include <cstring>

#include "formshost/forms.h"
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
  // Scripted runs always have a sound output, so that they read the same on every machine.
  if (!scripted) fenko::SetWaveOutputCheck(&fenko::HasWaveOutput);
  return fh::RunApplication(argc, argv, "Fenko", [] { fh::form<fenko::Form1>().show(); });
}
