// Reminders of the timed entries of TALO.DAT: an entry whose text starts with
// a time "hh:mm" and a space is due from `lead` minutes before that time until
// it starts. Every program that reminds (FENKO, TALO, `talo --remind`) claims
// the due entries under one lock and records them in a state file beside
// TALO.DAT, so each entry is notified once however many of them run.
//
// The lead time is the key "Reminder" of Talo.ini in minutes (default 10; 0
// turns reminders off). The state file "Talo.RMD" holds one line per notified
// entry, "YYYY/MM/DD " + the entry text (time included), UTF-8 with CR LF; an
// entry whose text or time changes is a new one. Lines of days before
// yesterday are dropped when the file is next written.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/datetime.h"

namespace schedule {

namespace fs = std::filesystem;

inline constexpr std::chrono::minutes kDefaultReminderLead{10};
// Longer leads are read as this one (a week).
inline constexpr std::chrono::minutes kLongestReminderLead{7 * 24 * 60};

// "Talo.RMD" beside TALO.DAT.
fs::path ReminderStatePath(const fs::path& data_file);

// The lead time stored in `ini_file` (Talo.ini): the default when the file,
// the key or a number is missing; 0 when reminders are off.
std::chrono::minutes ReadReminderLead(const fs::path& ini_file);

struct TimedEntry {
  fh::Date day;
  std::chrono::minutes time;  // from midnight
  std::string text;           // the entry text as in the file, time included (UTF-8)
  fh::DateTime Start() const { return fh::At(day, time); }
  std::string What() const;  // the text without the time and the notes mark " ▼"
  std::string Key() const;   // its line in the state file
};

// The time an entry text starts with ("hh:mm" and a space, or the whole text).
std::optional<std::chrono::minutes> EntryTime(std::string_view text);

// The timed entries that start from `now` to `now` + `lead`, in time order.
std::vector<TimedEntry> DueEntries(const fs::path& data_file, fh::DateTime now, std::chrono::minutes lead);

// The due entries no program has notified yet, recorded as notified in the
// state file (replaced atomically) under its lock before they are returned.
std::vector<TimedEntry> ClaimDueEntries(const fs::path& data_file, fh::DateTime now, std::chrono::minutes lead);

}  // namespace schedule
