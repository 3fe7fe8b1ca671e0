/*
 * Builds iCalendar text from the entries with libical. ExportToFile calls ExportCalendar, which
 * reads the entries, has EventOf make one event for each and gathers them in a calendar from
 * NewCalendar; EntryCalendar does the same for a single entry. Each event belongs to the calendar
 * once added, and TextOf turns the whole tree into text and frees it, so it must come last.
 */
#include <libical/ical.h>

#include <ctime>
#include <map>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "ics_entries.h"
#include "schedule/ics.h"

namespace schedule::ics {

namespace {

// Recurring entries start in 2000, a leap year, so "02/29" is a day of it.
constexpr int kRecurringFirstYear = 2000;

std::uint64_t Fnv1a(std::string_view s) {
  std::uint64_t h = 1469598103934665603ull;
  // Unsigned char keeps UTF-8 bytes above 0x7F from being sign-extended into the upper bits of the
  // hash. EntryUid depends on this result, so any change here gives every entry a new UID.
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The null date already has is_date set, so the result is an all-day date until EventOf clears the
// flag.
icaltimetype DateOf(int y, unsigned m, unsigned d) {
  icaltimetype t = icaltime_null_date();
  t.year = y;
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  return t;
}

icalproperty* XProperty(const char* name, const std::string& value) {
  icalproperty* p = icalproperty_new_x(value.c_str());
  icalproperty_set_x_name(p, name);
  return p;
}

// The notes lines joined by LF; empty lines at the end are no notes (TALO's
// rewrites drop them), so an entry followed by blank lines has none.
std::string Description(const Entry& e) {
  // Only trailing blanks go: the notes "a", "", "b", "" become "a\n\nb".
  std::size_t n = e.notes.size();
  while (n > 0 && e.notes[n - 1].empty()) --n;
  std::string description;
  for (std::size_t i = 0; i < n; ++i) description += (i ? "\n" : "") + e.notes[i];
  return description;
}

icalcomponent* EventOf(const Entry& e, const std::string& uid, icaltimetype stamp) {
  icalcomponent* ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(ev, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(ev, icalproperty_new_dtstamp(stamp));

  // A monthly entry starts in January because that month has 31 days, so each day from 1 to 31 is
  // a real date there.
  icaltimetype start = e.date.form == EntryDate::kOneDay   ? DateOf(e.date.year, e.date.month, e.date.day)
                       : e.date.form == EntryDate::kYearly ? DateOf(kRecurringFirstYear, e.date.month, e.date.day)
                                                           : DateOf(kRecurringFirstYear, 1, e.date.day);
  std::string summary = e.text;
  if (const auto time = ReadLeadingTime(summary)) {
    start.is_date = 0;
    start.hour = time->hour;
    start.minute = time->minute;
    start.second = 0;
    summary = time->rest;  // floating local time, as the entry means it
  }
  // The mark only signals notes, which travel as the description; import appends it again when a
  // description is present.
  if (!Description(e).empty() && summary.ends_with(kNotesMark)) summary.resize(summary.size() - kNotesMark.size());
  icalcomponent_add_property(ev, icalproperty_new_dtstart(start));
  if (start.is_date) {
    icaltimetype end = start;
    // The end of an all-day event is exclusive, so it is the next day; the adjustment carries over
    // months and years, 12/31 to 01/01.
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent_add_property(ev, icalproperty_new_dtend(end));
  }
  if (e.date.form != EntryDate::kOneDay) {
    icalrecurrencetype r;
    // Marks every by-part as unused; otherwise their uninitialised contents would count as parts
    // of the rule.
    icalrecurrencetype_clear(&r);
    if (e.date.form == EntryDate::kYearly) {
      // No by-part is needed, since the start date supplies the month and day.
      r.freq = ICAL_YEARLY_RECURRENCE;
    } else {
      // A day the month lacks is skipped, as "31" is not shown in April.
      r.freq = ICAL_MONTHLY_RECURRENCE;
      r.by_month_day[0] = static_cast<short>(e.date.day);
      // Ends the list after its single value.
      r.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    icalcomponent_add_property(ev, icalproperty_new_rrule(r));
  }
  icalcomponent_add_property(ev, icalproperty_new_summary(summary.c_str()));
  if (const std::string description = Description(e); !description.empty())
    icalcomponent_add_property(ev, icalproperty_new_description(description.c_str()));
  // Lets import restore the token's own spelling, such as an unpadded one, if it still names the
  // same date.
  icalcomponent_add_property(ev, XProperty("X-TALO-TOKEN", e.token));
  return ev;
}

icalcomponent* NewCalendar() {
  icalcomponent* cal = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
  icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
  icalcomponent_add_property(cal, icalproperty_new_prodid("-//TALO//TALO.DAT//JA"));
  icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
  return cal;
}

icaltimetype Now() { return icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone()); }

// Takes ownership of cal, which must not be used afterwards. The _r call returns a buffer the
// caller has to free, hence the copy first.
std::string TextOf(icalcomponent* cal) {
  char* text = icalcomponent_as_ical_string_r(cal);
  std::string out = text ? text : "";
  icalmemory_free_buffer(text);
  icalcomponent_free(cal);
  return out;
}

}  // namespace

// Editing any line of an entry, its notes included, changes the hash and so the UID.
std::string EntryUid(const Entry& e, int nth) {
  char uid[64];
  std::snprintf(uid, sizeof uid, "%016llx-%d@talo", static_cast<unsigned long long>(Fnv1a(e.raw)), nth);
  return uid;
}

std::string EntryCalendar(const Entry& e, const std::string& uid) {
  icalcomponent* cal = NewCalendar();
  icalcomponent_add_component(cal, EventOf(e, uid, Now()));
  return TextOf(cal);
}

std::string ExportCalendar(const fs::path& dataFile, fh::Date today, int* events) {
  const std::vector<Entry> entries = ReadEntries(dataFile, fh::Year(today));
  icalcomponent* cal = NewCalendar();
  const icaltimetype stamp = Now();
  // The same entry twice gets a counter, so each keeps its UID between exports.
  std::map<std::string, int> seen;
  // The post-increment passes 0 for the first entry with these lines and 1 for the next identical
  // one.
  for (const Entry& e : entries) icalcomponent_add_component(cal, EventOf(e, EntryUid(e, seen[e.raw]++), stamp));
  if (events) *events = static_cast<int>(entries.size());
  return TextOf(cal);
}

Report ExportToFile(const fs::path& dataFile, const fs::path& icsFile, fh::Date today) {
  Report r;
  // The text is complete before the target file is touched. A missing data file gives a calendar
  // without events and a count of 0.
  const std::string text = ExportCalendar(dataFile, today, &r.entries);
  fh::ReplaceFile(icsFile, text);
  r.messages.push_back(std::to_string(r.entries) + "件の予定を書き出しました：" + icsFile.string());
  return r;
}

}  // namespace schedule::ics
