// The notebook program: `fenko [notebook]` opens the main window on that
// notebook ("FENKO.FKN" without one); `fenko --script FILE` runs headless.
#include <cstring>
#include <iostream>

#include "formshost/forms.h"
#include "formshost/media/sound.h"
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
  // Scripted runs have one sound output unless $FENKO_WAVE_OUTPUTS says
  // otherwise, so that they read the same on every machine; the sounds they
  // play are printed.
  fenko::SetWaveOutputCheck(scripted ? &fenko::ScriptedWaveOutput : &fenko::HasWaveOutput);
  if (scripted) {
    fh::media::SetSoundHook([](const fh::media::PlayedSound& s) {
      std::cout << "sound \"" << s.file.filename().string() << "\"" << (s.playable ? "" : " (not playable)") << "\n";
    });
  }
  return fh::RunApplication(argc, argv, "Fenko", [] { fh::form<fenko::Form1>().show(); });
}
