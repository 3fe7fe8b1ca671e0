// The schedule program: `talo [--calendar current|original] [yy/mm/dd]` opens
// the calendar window on that date (today without one); `talo --export-ics
// FILE` and `talo --import-ics FILE` exchange TALO.DAT with iCalendar files
// and end without a window, as do `talo --sync` (talo_sync.h) and `talo
// --remind`, the reminders without a window (remind_mode.h); the options are
// those of talo_command.h. A calendar with windows closes when FENKO asks it
// to (close_on_request.h) and reminds while it runs.
#include <iostream>
#include <memory>
#include <string>

#include "calendar_window.h"
#include "close_on_request.h"
#include "formshost/appdir.h"
#include "formshost/datetime.h"
#include "formshost/forms.h"
#include "formshost/runtime_error.h"
#include "remind_mode.h"
#include "schedule/datafile.h"
#include "schedule/day_range_read_ahead.h"
#include "schedule/ics.h"
#include "schedule/talo_link.h"
#include "talo_command.h"
#include "talo_sync.h"
#ifdef TALO_WITH_QT
#include "formshost/forms_qt/runner.h"
#endif

namespace {

// Runs the exchange verb of the command line.
int RunExchange(const schedule::talo::TaloCommand& command) {
  const std::filesystem::path data = schedule::DataFilePath(fh::ApplicationDirectory());
  try {
    const schedule::ics::Report report =
        !command.exportIcs.empty() ? schedule::ics::ExportToFile(data, command.exportIcs, fh::Clock::today())
                                   : schedule::ics::ImportFromFile(data, command.importIcs, fh::Clock::today());
    for (const std::string& m : report.messages) std::cout << m << "\n";
    return report.ok && report.refused == 0 ? 0 : 1;
  } catch (const fh::RuntimeError& e) {
    std::cout << "実行時エラー '" << e.number << "':\n" << e.text << "\n";
    return 1;
  }
}

// A bad option or a date that is no date: the usage on stderr, status 2.
int Refuse(const std::string& problem) {
  std::cerr << "talo: " << problem << "\n" << fh::UsageText(schedule::talo::TaloCommandLine());
  return 2;
}

// The days the window will show first (today's two weeks, or the date's),
// read while the window system and the window start.
schedule::DayRangeReadAhead StartFirstViewRead(const schedule::talo::TaloCommand& command) {
  const fh::Date base = command.date.empty() ? fh::Clock::today() : fh::ParseDate(command.date);
  return schedule::DayRangeReadAhead::Start(schedule::DataFilePath(fh::ApplicationDirectory()),
                                            schedule::talo::FirstCellOf(base), schedule::talo::kDayCells);
}

}  // namespace

int main(int argc, char** argv) {
  const fh::ParsedCommandLine parsed = fh::ParseCommandLine(schedule::talo::TaloCommandLine(), argc, argv);
  if (const auto code = fh::AnswerCommandLine(schedule::talo::TaloCommandLine(), parsed, std::cout, std::cerr))
    return *code;
  const schedule::talo::TaloCommand command = schedule::talo::ReadTaloCommand(parsed);
  if (!command.problem.empty()) return Refuse(command.problem);
  if (!command.date.empty()) {
    try {
      fh::ParseDate(command.date);
    } catch (const fh::RuntimeError&) {
      return Refuse(command.date + " is no date");
    }
  }
  if (!command.exportIcs.empty() || !command.importIcs.empty()) return RunExchange(command);
  if (command.remind) return schedule::talo::RunRemindMode(argc, argv);
  if (command.sync) return schedule::talo::RunSyncCommand(fh::ApplicationDirectory());
#ifdef TALO_WITH_QT
  fh::forms_qt::RegisterRunner();
#endif
  // Scripted runs are alone: they neither listen nor take the socket over.
  const bool scripted = parsed.has("--script");
  std::unique_ptr<schedule::CloseRequests> requests;
  schedule::DayRangeReadAhead first_view;
  if (!scripted) {
    requests = schedule::CloseRequests::Listen(schedule::TaloSocketPath(fh::ApplicationDirectory()));
    first_view = StartFirstViewRead(command);
  }
  return fh::RunApplication(argc, argv, "Talo", [&] {
    schedule::talo::TaloFrm& calendar = fh::TheForm<schedule::talo::TaloFrm>();
    calendar.FirstViewDays = std::move(first_view);
    if (requests) schedule::talo::CloseOnRequest(calendar, *requests);
    calendar.show();
    if (!scripted) schedule::talo::StartReminders(calendar);
  });
}
