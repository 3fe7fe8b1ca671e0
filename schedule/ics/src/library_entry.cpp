// The entry point of libschedule_ics.so: the table of what it does.
#include "library.h"

extern "C" __attribute__((visibility("default"))) const schedule::IcsLibrary* ScheduleIcsLibrary() {
  static const schedule::IcsLibrary library{
      schedule::ics::ExportCalendar, schedule::ics::ExportToFile, schedule::ics::ConvertCalendar,
      schedule::ics::ImportFromFile, schedule::caldav::Sync,      schedule::caldav::FindPassword,
  };
  return &library;
}
