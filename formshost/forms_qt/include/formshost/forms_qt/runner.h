// Starting a program in the Qt front end, without Qt in the caller:
//
//   int main(int argc, char** argv) {
//     fh::forms_qt::RegisterRunner();
//     return fh::RunApplication(argc, argv, "Talo", [] { fh::TheForm<TaloFrm>().show(); });
//   }
//
// (with --script the program still runs headless; with --script and
// --real-window its actions are real input in real windows).
#pragma once

#include "formshost/forms/application.h"

namespace fh::forms_qt {

// Registers the Qt runner with fh::RegisterGuiRunner: it makes the
// QApplication (QT_QPA_PLATFORM=offscreen runs without a display), installs a
// QtFrontEnd, runs `start` and the event loop until the program ends.
void RegisterRunner();
// The runner itself.
int RunQt(int argc, char** argv, const StartFunction& start);
// Registers the real window of scripted runs (`--script FILE --real-window`);
// RegisterRunner does it too.
void RegisterScriptWindowOfQt();

}  // namespace fh::forms_qt
