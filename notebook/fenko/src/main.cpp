// The notebook program: `fenko [notebook]` opens the main window on that
// notebook ("FENKO.FKN" without one); `fenko --script FILE` runs headless.
#include "formshost/forms.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "outside_programs.h"
#ifdef FENKO_WITH_QT
#include "formshost/qtforms/runner.h"
#endif

int main(int argc, char** argv) {
#ifdef FENKO_WITH_QT
  fh::qtforms::RegisterRunner();
#endif
  // Scripted runs have one sound output unless FENKO_WAVE_OUTPUTS says otherwise.
  fenko::SetWaveOutputCheck(&fenko::HasWaveOutput);
  return fh::RunApplication(argc, argv, "Fenko", [] { fh::form<fenko::Form1>().show(); });
}
