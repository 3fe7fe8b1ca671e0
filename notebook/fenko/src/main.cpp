// The notebook program: `fenko [notebook]` opens the main window on that
// notebook ("FENKO.FKN" without one); `fenko --script FILE` runs headless.
// With windows it reminds of TALO.DAT's timed entries while it runs.
#include <iostream>

#include "formshost/command_line.h"
#include "formshost/desktop.h"
#include "formshost/format.h"
#include "formshost/forms.h"
#include "main_window.h"
#include "main_window_parts.h"
#include "outside_programs.h"
#ifdef FENKO_WITH_QT
#include "formshost/forms_qt/runner.h"
#endif

namespace {

const fh::CommandLineTable kCommandLine{
    "fenko",
    "[NOTEBOOK]",
    "The notebook: notebooks of memos, one tab each; opens NOTEBOOK (FENKO.FKN without one).",
    {{"--script", "FILE", "run the scripted run FILE without a display and end"},
     {"--real-window", "", "with --script: play its actions as real input in the program's windows"}}};

}  // namespace

int main(int argc, char** argv) {
  const fh::ParsedCommandLine command = fh::ParseCommandLine(kCommandLine, argc, argv);
  if (const auto code = fh::AnswerCommandLine(kCommandLine, command, std::cout, std::cerr)) return *code;
#ifdef FENKO_WITH_QT
  fh::forms_qt::RegisterRunner();
#endif
  // Scripted runs have one sound output unless FENKO_WAVE_OUTPUTS says otherwise.
  notebook::fenko::SetWaveOutputCheck(&notebook::fenko::HasWaveOutput);
  return fh::RunApplication(argc, argv, "Fenko", [] {
    notebook::fenko::Form1& w = fh::TheForm<notebook::fenko::Form1>();
    w.show();
    if (!w.isLoaded()) return;
    // The reminders (the session bus, a read of TALO.DAT) start once the
    // window shows. A click on a reminder opens the calendar on its day.
    fh::desktop::AfterFirstPaint([&w] {
      if (!w.isLoaded()) return;
      w.reminders = schedule::ReminderService::Start(
          {w.app_dir,
           [&w](fh::Date day) {
             fh::Dispatch(
                 [&] { notebook::fenko::OpenCalendar(w.app_dir, w.program_dir, fh::Format(day, "yy/mm/dd")); });
           }},
          std::cerr);
    });
  });
}
