// The system's beep.
#pragma once

#include <functional>

namespace fh {

// Sounds the beep: through the installed hook (the Qt front end rings the
// desktop's bell, scripted runs print "(beep)"), else a BEL on the terminal
// when standard error is one.
void Beep();

// Installs `hook` (empty: the terminal's bell) and returns the one it replaces.
std::function<void()> SetBeepHook(std::function<void()> hook);

}  // namespace fh
