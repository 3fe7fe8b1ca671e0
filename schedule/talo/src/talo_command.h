// TALO's command line: `[--calendar current|original] [yy/mm/dd]`, and the
// exchange verbs `--export-ics FILE` and `--import-ics FILE`, which run
// without a window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "schedule/calendar_mode.h"

namespace talo {

struct TaloCommand {
  std::string date;                                // the rest of the line: a date, or ""
  std::optional<schedule::CalendarMode> calendar;  // `--calendar`, for this run only
  std::string exportIcs, importIcs;                // the files of the exchange verbs
  std::string problem;                             // a message for a bad option, else ""
};

TaloCommand ParseTaloCommand(std::string_view command);

}  // namespace talo
