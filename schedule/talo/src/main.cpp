// The schedule program: `talo [--calendar current|original] [yy/mm/dd]` opens
// the calendar window on that date (today without one); `talo --export-ics
// FILE` and `talo --import-ics FILE` exchange TALO.DAT with iCalendar files
// and end without a window, as does `talo --sync` (talo_sync.h). A calendar with windows closes when FENKO asks
// it to (close_on_request.h).
#include <iostream>
#include <memory>
#include <string>

#include "calendar_window.h"
#include "close_on_request.h"
#include "formshost/appdir.h"
#include "formshost/forms.h"
#include "formshost/runtime_error.h"
#include "schedule/datafile.h"
#include "schedule/ics.h"
#include "schedule/talo_link.h"
#include "talo_sync.h"
#ifdef TALO_WITH_QT
#include "formshost/qtforms/runner.h"
#endif

namespace {

// Runs an exchange verb when the command line has one; -1 when it has none.
int RunExchange(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string verb = argv[i];
    if (verb != "--export-ics" && verb != "--import-ics") continue;
    if (i + 1 >= argc) {
      std::cout << verb << " にはファイル名を指定してください\n";
      return 2;
    }
    const std::filesystem::path data = schedule::DataFilePath(fh::ApplicationDirectory());
    try {
      const schedule::ics::Report report = verb == "--export-ics"
                                               ? schedule::ics::ExportToFile(data, argv[i + 1], fh::Clock::Today())
                                               : schedule::ics::ImportFromFile(data, argv[i + 1], fh::Clock::Today());
      for (const std::string& m : report.messages) std::cout << m << "\n";
      return report.ok ? 0 : 1;
    } catch (const fh::RuntimeError& e) {
      std::cout << "実行時エラー '" << e.number << "':\n" << e.text << "\n";
      return 1;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--sync") return talo::RunSyncCommand(fh::ApplicationDirectory());
  if (const int code = RunExchange(argc, argv); code >= 0) return code;
#ifdef TALO_WITH_QT
  fh::qtforms::RegisterRunner();
#endif
  // Scripted runs are alone: they neither listen nor take the socket over.
  const bool scripted = argc >= 2 && std::string(argv[1]) == "--script";
  std::unique_ptr<schedule::CloseRequests> requests;
  if (!scripted) requests = schedule::CloseRequests::Listen(schedule::TaloSocketPath(fh::ApplicationDirectory()));
  return fh::RunApplication(argc, argv, "Talo", [&] {
    talo::TaloFrm& calendar = fh::form<talo::TaloFrm>();
    if (requests) talo::CloseOnRequest(calendar, *requests);
    calendar.show();
  });
}
