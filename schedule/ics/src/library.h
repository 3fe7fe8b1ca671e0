// iCalendar and the CalDAV sync live in a private shared library,
// libschedule_ics.so (libical, Qt Network, libsecret), loaded on first use so
// that TALO starts without loading those libraries.
#pragma once

#include "schedule/caldav_sync.h"
#include "schedule/ics.h"

namespace schedule {

struct IcsLibrary {
  decltype(&ics::ExportCalendar) export_calendar;
  decltype(&ics::ExportToFile) export_to_file;
  decltype(&ics::ConvertCalendar) convert_calendar;
  decltype(&ics::ImportFromFile) import_from_file;
  decltype(&caldav::Sync) sync;
  decltype(&caldav::FindPassword) find_password;
};

inline constexpr const char* kIcsLibrary = "libschedule_ics.so";
inline constexpr const char* kIcsLibraryEntry = "ScheduleIcsLibrary";
using IcsLibraryEntry = const IcsLibrary* (*)();

}  // namespace schedule
