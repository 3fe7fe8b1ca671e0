// TALO's command line: the table of its options (another option joins it with
// a row here and a field below), and what a run takes from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formshost/command_line.h"
#include "schedule/calendar_mode.h"

namespace schedule::talo {

const fh::CommandLineTable& TaloCommandLine();

struct TaloCommand {
  std::string date;                                // the date to open on, or ""
  std::optional<schedule::CalendarMode> calendar;  // `--calendar`, for this run only
  std::string exportIcs, importIcs;                // the files of the exchange verbs
  bool sync = false;                               // `--sync`: one sync with the calendar server
  bool remind = false;                             // `--remind`: reminders without a window
  std::string problem;                             // a message for a bad option, else ""
};

TaloCommand ReadTaloCommand(const fh::ParsedCommandLine& parsed);
// The window's command line (App.command(), words split at spaces).
TaloCommand ParseTaloCommand(std::string_view command);

}  // namespace schedule::talo
