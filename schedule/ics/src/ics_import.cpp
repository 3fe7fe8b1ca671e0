#include <libical/ical.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <set>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "ics_entries.h"
#include "schedule/datetoken.h"
#include "schedule/ics.h"

namespace schedule::ics {

namespace {

// An event's text beyond this many CP932 bytes is refused: no entry of a
// schedule is that long, and TALO.DAT stays readable.
constexpr std::size_t kMaxEventBytes = 64 * 1024;
// A series that fits no entry form is written as dated entries, from its start
// to its end, or to this many years after today when it has none.
constexpr int kExpandYears = 2;
// A series is walked for at most this many steps and gives at most this many
// entries (three years of a daily event fit); a longer one is refused.
constexpr int kMaxSteps = 200000;
constexpr std::size_t kMaxOccurrences = 1000;
using days_t = std::chrono::days;
using std::chrono::year_month_day;

// One occurrence on the local clock. The hour and minute count only when `timed` is set.
struct Local {
  std::chrono::sys_days day;
  bool timed = false;
  int hour = 0, minute = 0;
  // The day number, with the minute of the day when there is a time: 2026-04-10 is "20553", and
  // 10:00 on that day "20553T600". Occurrences are matched with exceptions by comparing these
  // strings, so both sides must go through ToLocal.
  std::string Key() const {
    return std::to_string(day.time_since_epoch().count()) + (timed ? "T" + std::to_string(hour * 60 + minute) : "");
  }
};

// A start as the local wall clock: a floating time or date as it is, a time
// with a zone (or UTC) converted to this computer's zone.
Local ToLocal(icaltimetype t) {
  Local l;
  if (t.is_date || !t.zone) {
    l.day = std::chrono::sys_days{std::chrono::year{t.year} / t.month / t.day};
    l.timed = !t.is_date;
    l.hour = t.hour;
    l.minute = t.minute;
    return l;
  }
  // The day can change as well as the time: with the computer in Japan, 20:00 in New York on 10
  // April 2026 becomes 09:00 on 11 April.
  const std::time_t tt = icaltime_as_timet_with_zone(t, t.zone);
  std::tm tm{};
  localtime_r(&tt, &tm);
  // tm counts years from 1900 and months from 0, hence the two additions.
  l.day = std::chrono::sys_days{std::chrono::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
  l.timed = true;
  l.hour = tm.tm_hour;
  l.minute = tm.tm_min;
  return l;
}

// A time of a series as the wall clock of the series' own time zone (`zone`; a
// series in UTC or without a zone as ToLocal), so that every occurrence keeps
// the day and time the calendar gave it.
Local InZone(icaltimetype t, icaltimezone* zone) {
  if (t.is_date || !zone || zone == icaltimezone_get_utc_timezone()) return ToLocal(t);
  if (!t.zone) t.zone = zone;
  const icaltimetype wall = icaltime_convert_to_zone(t, zone);
  Local l;
  l.day = std::chrono::sys_days{std::chrono::year{wall.year} / wall.month / wall.day};
  l.timed = true;
  l.hour = wall.hour;
  l.minute = wall.minute;
  return l;
}

// The libical arrays end at the marker value, so a marker in the first place means the rule has no
// such part.
bool Empty(const short* array) { return array[0] == ICAL_RECURRENCE_ARRAY_MAX; }
bool Only(const short* array, int value) { return array[0] == value && array[1] == ICAL_RECURRENCE_ARRAY_MAX; }

// True when nothing in the rule but the frequency, the months and the days of the month can
// matter; Event checks those itself. An interval, an end or a weekday cannot be said by "MM/DD" or
// "DD".
bool PlainRule(const icalrecurrencetype& r) {
  return r.interval <= 1 && r.count == 0 && icaltime_is_null_time(r.until) && Empty(r.by_second) &&
         Empty(r.by_minute) && Empty(r.by_hour) && Empty(r.by_day) && Empty(r.by_year_day) && Empty(r.by_week_no) &&
         Empty(r.by_set_pos);
}

// An entry is a single line of TALO.DAT; a line break left in the summary would push the rest of
// it into the notes.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return s;
}

std::string Shown(const std::string& summary) {
  const std::string s = summary.size() > 60 ? summary.substr(0, 60) + "…" : summary;
  return "予定「" + s + "」";
}

class Converter {
 public:
  Converter(fh::Date today, fh::Encoding encoding) : today_(today), encoding_(encoding) {}

  void Calendar(icalcomponent* cal) {
    // Moved or changed occurrences of a series (RECURRENCE-ID) come as events
    // of their own; the series leaves those occurrences out.
    for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
      if (icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY) && icalcomponent_get_uid(ev))
        overridden_[icalcomponent_get_uid(ev)].push_back(icalcomponent_get_recurrenceid(ev));
    }
    for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
      Event(ev);
  }

  Converted result;

 private:
  void Event(icalcomponent* ev) {
    if (icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED) return;
    const char* s = icalcomponent_get_summary(ev);
    const std::string summary = OneLine(s && *s ? s : "無題");
    const char* d = icalcomponent_get_description(ev);
    const std::string description = d ? d : "";
    const icaltimetype start = icalcomponent_get_dtstart(ev);
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start)) {
      Refuse(summary, "は日付がないため取り込めません");
      return;
    }
    if (summary.size() + description.size() > kMaxEventBytes) {
      Refuse(summary, "は長すぎるため取り込めません");
      return;
    }
    const std::string text_check = summary + description;
    if (!fh::IsStorable(text_check, encoding_)) {
      Refuse(summary, "は取り込めません：Shift-JIS で保存できない文字が含まれています：「" +
                          fh::FirstUnstorableCharacter(text_check, encoding_) + "」");
      return;
    }
    const char* token_prop = nullptr;
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_X_PROPERTY))
      if (std::string_view(icalproperty_get_x_name(p)) == "X-TALO-TOKEN") token_prop = icalproperty_get_x(p);

    if (icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT))
      result.messages.push_back(Shown(summary) + "の通知は取り込みません：TALO.DAT には通知を保存できません");

    const Local first = ToLocal(start);
    icalproperty* rrule = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
    if (!rrule) {
      Add(first, EntryDate{EntryDate::kOneDay, Year(first.day), Month(first.day), Day(first.day)}, token_prop, summary,
          description);
      ++result.events;
      return;
    }
    const icalrecurrencetype r = icalproperty_get_rrule(rrule);
    const char* uid = icalcomponent_get_uid(ev);
    const bool exceptions = icalcomponent_get_first_property(ev, ICAL_EXDATE_PROPERTY) ||
                            icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY) ||
                            (uid && overridden_.count(uid));
    if (!exceptions && PlainRule(r)) {
      const unsigned m = Month(first.day), dd = Day(first.day);
      if (r.freq == ICAL_YEARLY_RECURRENCE && (Empty(r.by_month) || Only(r.by_month, int(m))) &&
          (Empty(r.by_month_day) || Only(r.by_month_day, int(dd)))) {
        Add(first, EntryDate{EntryDate::kYearly, 0, m, dd}, token_prop, summary, description);
        ++result.events;
        return;
      }
      if (r.freq == ICAL_MONTHLY_RECURRENCE && Empty(r.by_month) &&
          (Empty(r.by_month_day) || Only(r.by_month_day, int(dd)))) {
        Add(first, EntryDate{EntryDate::kMonthly, 0, 0, dd}, token_prop, summary, description);
        ++result.events;
        return;
      }
    }
    Expand(ev, r, start, summary, description, uid);
  }

  // Each occurrence from the series' start to its end (or to two years after
  // today), on its day in the series' time zone, without the excluded and the
  // overridden ones.
  void Expand(icalcomponent* ev, const icalrecurrencetype& r, icaltimetype start, const std::string& summary,
              const std::string& description, const char* uid) {
    icaltimezone* const zone = start.is_date ? nullptr : const_cast<icaltimezone*>(start.zone);
    auto at = [&](icaltimetype t) {
      if (!t.zone && !t.is_date) t.zone = start.zone;
      return InZone(t, zone);
    };
    auto day_key = [](const Local& l) { return std::to_string(l.day.time_since_epoch().count()); };
    std::set<std::string> skip;
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype x = icalproperty_get_exdate(p);
      skip.insert(x.is_date ? day_key(at(x)) : at(x).Key());  // a date excludes the day
    }
    if (uid && overridden_.count(uid)) {
      for (const icaltimetype& t : overridden_[uid]) skip.insert(t.is_date ? day_key(at(t)) : at(t).Key());
    }
    const bool ends = r.count > 0 || !icaltime_is_null_time(r.until);
    const std::chrono::sys_days until = fh::AddMonths(today_, 12 * kExpandYears);
    std::vector<Local> days;
    icalrecur_iterator* it = icalrecur_iterator_new(r, start);
    if (!it) {
      Refuse(summary, "は繰り返しの規則が読めないため取り込めません");
      return;
    }
    int steps = 0;
    bool tooMany = false;
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
      if (++steps > kMaxSteps) {
        tooMany = true;
        break;
      }
      t.zone = start.zone;
      const Local l = at(t);
      if (!ends && l.day >= until) break;
      if (skip.count(l.Key()) || skip.count(day_key(l))) continue;
      if (days.size() >= kMaxOccurrences) {
        tooMany = true;
        break;
      }
      days.push_back(l);
    }
    icalrecur_iterator_free(it);
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RDATE_PROPERTY)) {
      const icaltimetype t = icalproperty_get_rdate(p).time;
      if (icaltime_is_null_time(t)) continue;
      days.push_back(at(t));
    }
    if (tooMany || days.size() > kMaxOccurrences) {
      Refuse(summary, "は繰り返しが" + std::to_string(kMaxOccurrences) + "回を超えるため取り込めません");
      return;
    }
    for (const Local& l : days)
      Add(l, EntryDate{EntryDate::kOneDay, Year(l.day), Month(l.day), Day(l.day)}, nullptr, summary, description);
    ++result.events;
    ++result.expanded_events;
    result.dated_entries += static_cast<int>(days.size());
  }

  void Refuse(const std::string& summary, const std::string& reason) {
    result.messages.push_back(Shown(summary) + reason);
    ++result.refused;
  }

  // Writes one entry: its line, then its notes. Expand passes no written token, because one token
  // cannot name each of its days.
  void Add(const Local& when, const EntryDate& date, const char* tokenAsWritten, const std::string& summary,
           const std::string& description) {
    std::string token = EntryToken(date);
    // The token as TALO wrote it, when it still names the same date.
    if (tokenAsWritten) {
      // The comparison covers all fields, so the callers set the year to 0 for a yearly date and
      // the month too for a monthly one, as ReadEntryDate does. "4/3" is kept while the event is
      // on 3 April; moved to 5 April in the other calendar it becomes "04/05".
      if (const auto d = ReadEntryDate(tokenAsWritten, fh::Year(today_)); d && *d == date) token = tokenAsWritten;
    }
    std::string text = summary;
    if (when.timed) {
      char hhmm[8];
      std::snprintf(hhmm, sizeof hhmm, "%02d:%02d ", when.hour, when.minute);
      text = hhmm + text;
    }
    std::vector<std::string> notes;
    if (!description.empty()) {
      std::size_t startPos = 0;
      const std::string desc = description;
      // Runs once more after the last line break, so empty lines inside the description are kept
      // as empty notes lines.
      while (true) {
        const std::size_t nl = desc.find('\n', startPos);
        std::string line = desc.substr(startPos, nl == std::string::npos ? std::string::npos : nl - startPos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A notes line that starts like an entry ("12/24 ...") would be read
        // as one; a full-width space in front keeps it a notes line.
        if (const SplitLine split = Split(line); split.space && ReadEntryDate(split.token, fh::Year(today_)))
          line = "　" + line;
        notes.push_back(line);
        if (nl == std::string::npos) break;
        startPos = nl + 1;
      }
      // Puts back the mark that the export takes off; a summary that still has it does not get a
      // second one.
      if (!text.ends_with(kNotesMark)) text += kNotesMark;
    }
    // The entry line must come before its notes, because ReadEntries gives a notes line to the
    // entry above it.
    result.lines.push_back(token + " " + text);
    for (std::string& n : notes) result.lines.push_back(std::move(n));
    ++result.entries;
  }

  static int Year(std::chrono::sys_days d) { return static_cast<int>(std::chrono::year_month_day{d}.year()); }
  static unsigned Month(std::chrono::sys_days d) {
    return static_cast<unsigned>(std::chrono::year_month_day{d}.month());
  }
  static unsigned Day(std::chrono::sys_days d) { return static_cast<unsigned>(std::chrono::year_month_day{d}.day()); }

  fh::Date today_;
  fh::Encoding encoding_;  // TALO.DAT's: what it cannot store is refused
  std::map<std::string, std::vector<icaltimetype>> overridden_;
};

// Runs before the parser, so a file cut off in the middle is refused as a whole instead of giving
// the events before the cut.
bool EndsTheCalendar(std::string_view text) {
  // The last non-blank line must close the calendar (unfolded, any case).
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n' || text[end - 1] == ' ')) --end;
  // The character before `end` is no line break, so the search finds the break in front of the
  // last line; with none the text is a single line.
  const std::size_t start = text.rfind('\n', end ? end - 1 : 0);
  std::string last(text.substr(start == std::string_view::npos ? 0 : start + 1,
                               end - (start == std::string_view::npos ? 0 : start + 1)));
  // toupper is undefined for negative values, which bytes of UTF-8 text can be where char is
  // signed.
  for (char& c : last) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return last == "END:VCALENDAR";
}

}  // namespace

Converted ConvertCalendar(std::string_view icsText, fh::Date today, fh::Encoding encoding) {
  Converted out;
  const std::string text(icsText);
  if (text.find("BEGIN:VCALENDAR") == std::string::npos && text.find("begin:vcalendar") == std::string::npos) {
    out.ok = false;
    out.messages.push_back("iCalendar のファイルではありません");
    return out;
  }
  if (!EndsTheCalendar(text)) {
    out.ok = false;
    out.messages.push_back("ファイルが途中で終わっています（END:VCALENDAR がありません）。何も追加しませんでした");
    return out;
  }
  icalcomponent* root = icalparser_parse_string(text.c_str());
  if (!root) {
    out.ok = false;
    out.messages.push_back("iCalendar のファイルとして読めません");
    return out;
  }
  Converter c(today, encoding);
  if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
    c.Calendar(root);
  } else {
    for (icalcomponent* cal = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); cal;
         cal = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
      c.Calendar(cal);
  }
  icalcomponent_free(root);
  out.lines = std::move(c.result.lines);
  out.entries = c.result.entries;
  out.events = c.result.events;
  out.expanded_events = c.result.expanded_events;
  out.dated_entries = c.result.dated_entries;
  out.refused = c.result.refused;
  out.messages = std::move(c.result.messages);
  return out;
}

namespace {
// "N件の予定を TALO.DAT に追加しました", and how many dated entries the recurring
// events that fit no rule of TALO.DAT became.
std::string Summary(const Converted& c) {
  std::string line = std::to_string(c.events) + "件の予定を TALO.DAT に追加しました";
  if (c.expanded_events > 0) {
    line += "（繰り返しの予定 " + std::to_string(c.expanded_events) + "件を日付ごとに " +
            std::to_string(c.dated_entries) + "件）";
  }
  return line;
}
}  // namespace

Report ImportFromFile(const fs::path& dataFile, const fs::path& icsFile, fh::Date today) {
  Report r;
  if (!fh::FileExists(icsFile)) {
    r.ok = false;
    r.messages.push_back("ファイルが見つかりません：" + icsFile.string());
    return r;
  }
  const fh::Encoding encoding = fh::EncodingOfFile(dataFile);
  const Converted c = ConvertCalendar(fh::ReadFileBytes(icsFile), today, encoding);
  r.messages = c.messages;
  if (!c.ok) {
    r.ok = false;
    return r;
  }
  std::string bytes;
  for (const std::string& line : c.lines) bytes += fh::Encode(line, encoding) + "\r\n";
  if (!bytes.empty()) {
    // One write under the lock of TALO.DAT; a last line without line end is
    // ended first, so the first entry does not join it.
    const fh::FileLock lock(dataFile);
    // Only a regular file is opened here: a FIFO under the name would block the
    // open (the append below refuses it with error 75).
    if (std::ifstream in;
        fh::FileExists(dataFile) && (in.open(dataFile, std::ios::binary | std::ios::ate), in) &&
        in.tellg() > static_cast<std::streamoff>(fh::MarkOf(encoding).size())) {  // the mark alone is no line
      in.seekg(-1, std::ios::end);
      if (in.get() != '\n') bytes = "\r\n" + bytes;
    }
    fh::AppendToFile(dataFile, bytes, &lock);
  }
  r.entries = c.entries;
  r.refused = c.refused;
  r.messages.push_back(Summary(c));
  if (c.refused > 0) {
    // The events taken are in TALO.DAT; the run still fails, so that a script sees it.
    r.ok = false;
    r.messages.push_back(std::to_string(c.refused) + "件の予定は取り込めませんでした");
  }
  return r;
}

}  // namespace schedule::ics
