/*
 * Finds the timed entries that start within the lead time and lets one program claim each of them.
 * DueEntries reads the days the lead time touches and only selects; ClaimDueEntries takes that
 * selection, drops what the state file already lists and records the rest. The state file is
 * shared between programs, so it is read and replaced under one lock. The key line of an entry,
 * its day plus its text, is what decides whether two entries are the same.
 */
#include "schedule/reminders.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "formshost/dosname.h"
#include "formshost/format.h"
#include "formshost/textfile.h"
#include "schedule/datafile.h"

namespace schedule {

namespace {

using std::chrono::minutes;

constexpr std::string_view kNotesMark = " ▼";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Ignores case for ASCII key names. The cast matters because tolower is undefined for the negative
// char values that non-ASCII bytes can have.
bool SameKey(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string DayKey(fh::Date day) { return fh::Format(day, "yyyy/mm/dd"); }

// The day of a state line, when it has one.
std::optional<fh::Date> StateLineDay(std::string_view line) {
  if (line.size() < 10) return std::nullopt;
  return fh::TryParseDate(line.substr(0, 10), 2000);
}

}  // namespace

fs::path ReminderStatePath(const fs::path& data_file) {
  return fh::ResolveDosName(data_file.parent_path(), "Talo.RMD");
}

// The first line with a usable value wins, whatever section it stands in. A line with a bad value
// is passed over and the search goes on, so "Reminder=-5" alone ends at the default.
minutes ReadReminderLead(const fs::path& ini_file) {
  if (!fh::FileExists(ini_file)) return kDefaultReminderLead;
  for (const fh::Line& line : fh::ReadLines(ini_file)) {
    const std::string_view l = line.raw;
    const std::size_t eq = l.find('=');
    if (eq == std::string_view::npos || !SameKey(Trim(l.substr(0, eq)), "Reminder")) continue;
    const std::string_view value = Trim(l.substr(eq + 1));
    // At most six digits, so stoi cannot overflow; 99999 passes here and is then cut to 10080.
    if (value.empty() || value.size() > 6 || !std::all_of(value.begin(), value.end(), Digit)) continue;
    return std::min(minutes(std::stoi(std::string(value))), kLongestReminderLead);
  }
  return kDefaultReminderLead;
}

std::optional<minutes> EntryTime(std::string_view text) {
  if (text.size() < 5 || !Digit(text[0]) || !Digit(text[1]) || text[2] != ':' || !Digit(text[3]) || !Digit(text[4]))
    return std::nullopt;
  if (text.size() > 5 && text[5] != ' ') return std::nullopt;
  const int hours = (text[0] - '0') * 10 + (text[1] - '0');
  const int mins = (text[3] - '0') * 10 + (text[4] - '0');
  if (hours > 23 || mins > 59) return std::nullopt;
  return minutes(hours * 60 + mins);
}

std::string TimedEntry::What() const {
  // The time takes five characters; min keeps substr from throwing on a shorter text. "10:00 会議 ▼"
  // becomes "会議 ▼" here and "会議" once the mark is gone.
  std::string_view what = Trim(std::string_view(text).substr(std::min<std::size_t>(text.size(), 5)));
  if (what.size() >= kNotesMark.size() && what.substr(what.size() - kNotesMark.size()) == kNotesMark)
    what.remove_suffix(kNotesMark.size());
  return std::string(Trim(what));
}

std::string TimedEntry::Key() const { return DayKey(day) + " " + text; }

std::vector<TimedEntry> DueEntries(const fs::path& data_file, fh::DateTime now, minutes lead) {
  std::vector<TimedEntry> due;
  if (lead <= minutes(0)) return due;
  const fh::DateTime last = now + lead;
  const fh::Date first_day = fh::DateOf(now);
  // From 23:55 with a lead of 10 minutes the range ends at 00:05, so two days are read.
  const int days = static_cast<int>((fh::DateOf(last) - first_day).count()) + 1;
  const DayEntries entries = ReadDayRange(data_file, first_day, days);
  for (int i = 0; i < days; ++i) {
    for (const std::string& text : entries.days[static_cast<std::size_t>(i)]) {
      const std::optional<minutes> time = EntryTime(text);
      if (!time) continue;
      TimedEntry entry{fh::AddDays(first_day, i), *time, text};
      if (entry.Start() >= now && entry.Start() <= last) due.push_back(std::move(entry));
    }
  }
  // Stable, so entries with the same start keep the order they were read in.
  std::stable_sort(due.begin(), due.end(),
                   [](const TimedEntry& a, const TimedEntry& b) { return a.Start() < b.Start(); });
  return due;
}

std::vector<TimedEntry> ClaimDueEntries(const fs::path& data_file, fh::DateTime now, minutes lead) {
  std::vector<TimedEntry> due = DueEntries(data_file, now, lead);
  if (due.empty()) return due;
  const fs::path state = ReminderStatePath(data_file);
  // Taken before the state is read: otherwise two programs could both miss the same entry there
  // and both claim it.
  fh::FileLock lock(state);
  std::vector<std::string> kept;
  std::set<std::string> notified;
  if (fh::FileExists(state)) {
    // Yesterday's lines stay, so a clock set back across midnight does not bring its entries up
    // again.
    const fh::Date oldest = fh::AddDays(fh::DateOf(now), -1);
    for (const fh::Line& line : fh::ReadLines(state)) {
      const std::optional<fh::Date> day = StateLineDay(line.raw);
      if (!day || *day < oldest) continue;
      notified.insert(line.raw);
      kept.push_back(line.raw);
    }
  }
  // Notified before, or the same entry twice in the file: once is enough.
  std::erase_if(due, [&](const TimedEntry& e) { return !notified.insert(e.Key()).second; });
  if (due.empty()) return due;
  std::string content;
  for (const std::string& line : kept) content += line + "\r\n";
  for (const TimedEntry& e : due) content += e.Key() + "\r\n";
  // Written before the entries are returned: if this throws, the caller gets none of them to
  // notify.
  fh::ReplaceFile(state, content, &lock);
  return due;
}

}  // namespace schedule
