// The exchange of TALO.DAT with other calendars through iCalendar files
// (RFC 5545, written and read by libical).
//
// Export: a "YY/MM/DD" entry is an all-day event (a time "HH:MM " at the start
// of its text is the event's start), "MM/DD" a yearly and "DD" a monthly
// recurring event; the text is the summary (without the " ▼" mark of an entry
// with notes), the notes lines are the description, the token as written is
// kept in X-TALO-TOKEN; a timed entry carries a display alarm (VALARM) of the
// reminder lead time of Talo.ini beside TALO.DAT (none when reminders are
// off). UIDs come from the entry's content, so a second export
// of the same entries updates the events in another calendar instead of
// duplicating them.
//
// Import: every event is appended to TALO.DAT in its own form: a yearly or
// monthly event that fits as "MM/DD" or "DD", else each occurrence as a dated
// entry, from the series' start to its end (UNTIL or COUNT) or, without an end,
// to two years after today; at most 1,000 per event; exceptions left out; each
// on its day and time in the series' own time zone. A single event's time is
// converted to local time. All whole entries are appended in one write under the
// lock of TALO.DAT; an event that cannot be stored is refused with a message
// naming it and its reason, and the rest go on.
// An event's alarms are not kept (TALO.DAT has no place for them): a message
// says so and the event is added.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "formshost/datetime.h"
#include "formshost/encoding.h"

namespace schedule::ics {

namespace fs = std::filesystem;

// The iCalendar text of the entries of TALO.DAT (two-digit years around
// `today`'s year); `events` receives the number of events.
std::string ExportCalendar(const fs::path& dataFile, fh::Date today, int* events = nullptr);

struct Report {
  bool ok = true;                     // false: nothing was done, or an event was refused (the messages say why)
  int entries = 0;                    // events exported, or entries appended
  int refused = 0;                    // events of an import not taken (each has its message)
  std::vector<std::string> messages;  // one line each, Japanese, for the user
};

// Writes the calendar to `icsFile` (replaced atomically).
Report ExportToFile(const fs::path& dataFile, const fs::path& icsFile, fh::Date today);

// The entries of an iCalendar text as TALO.DAT lines (UTF-8), with a message
// for every event that is refused (among them those with a text that a TALO.DAT
// of `encoding` cannot store).
struct Converted {
  bool ok = true;
  std::vector<std::string> lines;  // each entry line, then its notes lines
  int entries = 0;                 // entries in `lines`
  int events = 0;                  // events taken
  int expanded_events = 0;         // of them, series written as dated entries
  int dated_entries = 0;           // the entries those series became
  int refused = 0;                 // events not taken (each named in `messages`)
  std::vector<std::string> messages;
};
Converted ConvertCalendar(std::string_view icsText, fh::Date today, fh::Encoding encoding = fh::Encoding::kCp932);

// Appends the events of `icsFile` to TALO.DAT.
Report ImportFromFile(const fs::path& dataFile, const fs::path& icsFile, fh::Date today);

}  // namespace schedule::ics
