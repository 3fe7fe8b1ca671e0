/*
 * Checks both directions of the exchange between TALO.DAT and iCalendar, on real files in a
 * temporary folder and on calendar text in memory. Export tests write entries, export them and
 * look at the raw text, or let a separate Python parser read it. Import tests feed in events and
 * compare the resulting lines, counts and Japanese messages exactly, so a change of wording or
 * order fails them. Tests pass a fixed date as today, because the end of an open series is
 * reckoned from it. The round trip ties the halves together: what is exported must import to the
 * same bytes.
 */
#include "schedule/ics.h"

#include <gtest/gtest.h>
#include <libical/ical.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "test_support/temp_folder.h"

namespace schedule::ics {
namespace {

using fh::MakeDate;

// Turns the UTF-8 literals of the tests into the bytes of a CP932 file, ending every line, the
// last included, with CR LF. Text that CP932 cannot hold must be put together without it.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += fh::ToCp932(l) + "\r\n";
  return out;
}

// Binary mode keeps CR LF and the encoding as they are on disk, so comparisons are byte for byte.
// A file that cannot be opened yields an empty string, not an error.
std::string ReadText(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Collects the command's standard output until fread returns 0. The exit status is dropped and a
// failed popen gives an empty string, so a caller notices failure only by comparing the text.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// Googletest builds a new fixture for each test, so the files one test writes are not there for
// the next unless a path is shared by hand. Tests of whole files go through dat_; tests of the
// conversion alone use Convert and touch no file.
class Ics : public ::testing::Test {
 protected:
  // Replaces any earlier content. The temporary stream closes at the end of the statement, so the
  // bytes are on disk before the next call reads them.
  void Write(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }
  // Converts an iCalendar text of events (the lines between the calendar's
  // BEGIN and END) as if today were 2026-04-01.
  Converted Convert(const std::string& body) {
    return ConvertCalendar("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + body + "END:VCALENDAR\r\n",
                           MakeDate(2026, 4, 1));
  }
  // Must stay declared before dir_ and dat_: members are initialised in order of declaration, and
  // both paths are derived from it.
  fh::testing::TempFolder folder_{"talo_ics"};
  const fs::path dir_ = folder_.path();
  // Only a path at first. A test that does not write it beforehand imports into a TALO.DAT that
  // does not exist yet.
  const fs::path dat_ = dir_ / "TALO.DAT";
};

// One sample of each form: dated, timed, yearly "MM/DD", monthly "DD", loosely written dates,
// twins, and "▼" with and without notes. The note "10:00 資料を持参" looks like a time but must stay a
// note. Several tests depend on the order and the count, so a new line here means changing the 13,
// the index 14 and the parser's expected list.
const std::vector<std::string> kEntries = {
    "96/04/01 会議 ▼",
    "本館 3階",
    "10:00 資料を持参",
    "96/04/02 10:30 歯医者",
    "04/01 創立記念日",
    "02/29 閏日",
    "25 給料日",
    "31 月末の締め",
    "4/3 ゆるい書き方",
    "96-04-05 ハイフン",
    "96/04/06 *大事な日",
    "96/04/07 同じ予定",
    "96/04/07 同じ予定",
    "20/12/31 大晦日 ▼",
    "",
    "26/01/01 " + std::string(200, 'x') + " 長い行",
};

// Also proves that spelling survives: "4/3" and "96-04-05" must return as written, not in the
// normal form "04/03" or "96/04/05".
TEST_F(Ics, RoundTripKeepsEveryEntry) {
  Write(dat_, Crlf(kEntries));
  const fs::path ics = dir_ / "talo.ics";
  const Report out = ExportToFile(dat_, ics, MakeDate(2026, 4, 1));
  // 16 lines, less the two notes under the first entry and the blank line, make 13 entries.
  EXPECT_EQ(out.entries, 13);
  const fs::path back = dir_ / "BACK.DAT";
  const Report in = ImportFromFile(back, ics, MakeDate(2026, 4, 1));
  ASSERT_TRUE(in.ok);
  EXPECT_EQ(in.entries, 13);
  // Every entry with its notes comes back as it was; the blank line after the
  // last entry with notes is no entry and stays behind.
  std::vector<std::string> entries = kEntries;
  entries.erase(entries.begin() + 14);
  EXPECT_EQ(ReadText(back), Crlf(entries));
}

// A TALO.DAT that begins with the UTF-8 byte-order mark exports what CP932
// cannot hold, and an import into it keeps every character.
TEST_F(Ics, AUtf8TalodatExportsAndImportsEveryCharacter) {
  const std::string bom(fh::kUtf8Bom);
  const std::vector<std::string> texts = {"𠮷野家", "誕生日🎂️", "€50", "café", "회의"};
  // Built by hand instead of with Crlf, since each text holds a character that CP932 lacks.
  std::string bytes = bom;
  for (const std::string& t : texts) bytes += "96/04/01 " + t + " ▼\r\nメモ " + t + "\r\n";
  Write(dat_, bytes);
  const fs::path ics = dir_ / "talo.ics";
  ASSERT_EQ(ExportToFile(dat_, ics, MakeDate(2026, 4, 1)).entries, 5);
  const std::string exported = ReadText(ics);
  EXPECT_NE(exported.find("SUMMARY:𠮷野家\r\n"), std::string::npos);  // the first line, after the mark
  for (const std::string& t : texts) EXPECT_NE(exported.find("DESCRIPTION:メモ " + t), std::string::npos) << t;

  const fs::path back = dir_ / "BACK.DAT";
  // The mark alone makes the otherwise empty target a UTF-8 file. Without it the import would
  // treat the target as CP932, as the refusals further down show.
  Write(back, bom);
  const Report in = ImportFromFile(back, ics, MakeDate(2026, 4, 1));
  ASSERT_TRUE(in.ok);
  EXPECT_EQ(in.entries, 5);
  EXPECT_EQ(ReadText(back), bytes);
  // Into a CP932 TALO.DAT the same events are refused, one by one.
  const fs::path cp932 = dir_ / "CP932.DAT";
  const Report refused = ImportFromFile(cp932, ics, MakeDate(2026, 4, 1));
  EXPECT_EQ(refused.refused, 5);
  // When every event is refused, the target must not even be created.
  EXPECT_FALSE(fh::FileExists(cp932));
}

// Exporting twice from the same file must give the same UIDs, so they cannot depend on chance or
// on a running count kept between calls.
TEST_F(Ics, ExportIsFoldedUtf8WithStableUids) {
  Write(dat_, Crlf(kEntries));
  const std::string a = ExportCalendar(dat_, MakeDate(2026, 4, 1));
  const std::string b = ExportCalendar(dat_, MakeDate(2026, 4, 1));
  // Cuts each UID out up to its CR. The step of 4 moves past "UID:" so that the next search does
  // not find the same place again.
  auto uids = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t p = 0; (p = text.find("UID:", p)) != std::string::npos; p += 4)
      out.push_back(text.substr(p, text.find('\r', p) - p));
    return out;
  };
  EXPECT_EQ(uids(a), uids(b));
  const auto ids = uids(a);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());  // the twin entries differ too
  // Lines are at most 75 octets and CR LF ended.
  std::size_t start = 0;
  // Measures bytes without the CR LF. The long entry makes this matter: 200 letters, a space and
  // three characters of 3 bytes are 210 bytes, and "SUMMARY:" brings them to 218.
  for (std::size_t nl; (nl = a.find("\r\n", start)) != std::string::npos; start = nl + 2)
    EXPECT_LE(nl - start, 75u) << a.substr(start, nl - start);
  EXPECT_NE(a.find("\r\n "), std::string::npos);  // the long line is folded
  EXPECT_NE(a.find("DTSTART;VALUE=DATE:19960401"), std::string::npos);
  // No "Z" and no zone: the time is written as plain local time.
  EXPECT_NE(a.find("DTSTART:19960402T103000"), std::string::npos);
  EXPECT_NE(a.find("RRULE:FREQ=YEARLY"), std::string::npos);
  EXPECT_NE(a.find("RRULE:FREQ=MONTHLY;BYMONTHDAY=31"), std::string::npos);
  EXPECT_NE(a.find("SUMMARY:会議\r\n"), std::string::npos);  // without the notes mark
  // The doubled backslash stands for the two characters \n in the file, which is how iCalendar
  // writes a line break inside a text value.
  EXPECT_NE(a.find("DESCRIPTION:本館 3階\\n10:00 資料を持参"), std::string::npos);
}

// A timed entry carries the reminder of Talo.ini as a display alarm; an
// entry without a time, or reminders turned off, none.
TEST_F(Ics, TimedEntriesAreExportedWithTheirReminder) {
  Write(dat_, Crlf({"27/01/04 10:00 会議 ▼", "資料", "27/01/05 終日の予定"}));
  // Exports afresh on each call, so a Talo.ini written between two calls takes effect. Each piece
  // runs from BEGIN:VALARM up to its END, which keeps the event's own DESCRIPTION out of the
  // checks.
  auto alarms = [&] {
    const std::string text = ExportCalendar(dat_, MakeDate(2027, 1, 1));
    std::vector<std::string> found;
    for (std::size_t p = 0; (p = text.find("BEGIN:VALARM", p)) != std::string::npos; ++p)
      found.push_back(text.substr(p, text.find("END:VALARM", p) - p));
    return found;
  };
  // There is no Talo.ini yet, so this is the built-in value of 10 minutes.
  const std::vector<std::string> by_default = alarms();
  ASSERT_EQ(by_default.size(), 1u);
  EXPECT_NE(by_default[0].find("ACTION:DISPLAY\r\n"), std::string::npos) << by_default[0];
  EXPECT_NE(by_default[0].find("TRIGGER:-PT10M\r\n"), std::string::npos) << by_default[0];
  EXPECT_NE(by_default[0].find("DESCRIPTION:会議\r\n"), std::string::npos) << by_default[0];
  // The settings are found beside TALO.DAT, as the export is given no other path. 90 minutes must
  // come out split into hours and minutes, as 1H30M.
  Write(dir_ / "Talo.ini", Crlf({"[Talo]", "Reminder=90"}));
  const std::vector<std::string> longer = alarms();
  ASSERT_EQ(longer.size(), 1u);
  EXPECT_NE(longer[0].find("TRIGGER:-PT1H30M\r\n"), std::string::npos) << longer[0];
  Write(dir_ / "Talo.ini", Crlf({"[Talo]", "Reminder=0"}));
  EXPECT_TRUE(alarms().empty());
}

// Losing the alarm does not refuse the event: both lines are there, and only the event that had an
// alarm gets a message.
TEST_F(Ics, AnImportedAlarmIsReportedAsNotKept) {
  const Converted c = Convert(
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20260410T100000\r\nSUMMARY:会議\r\n"
      "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:会議\r\nEND:VALARM\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20260411T100000\r\nSUMMARY:来客\r\nEND:VEVENT\r\n");
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.lines, (std::vector<std::string>{"26/04/10 10:00 会議", "26/04/11 10:00 来客"}));
  ASSERT_EQ(c.messages.size(), 1u);
  EXPECT_NE(c.messages[0].find("会議"), std::string::npos) << c.messages[0];
  EXPECT_NE(c.messages[0].find("通知は取り込みません"), std::string::npos) << c.messages[0];
}

TEST_F(Ics, AnIndependentParserReadsTheExport) {
  Write(dat_, Crlf(kEntries));
  const fs::path ics = dir_ / "talo.ics";
  ExportToFile(dat_, ics, MakeDate(2026, 4, 1));
  // The interpreter and the script come in as macros. 2>&1 mixes the script's errors into the
  // output, so a failed run shows its reason in the failure text below.
  const std::string out = RunCommand(std::string(SYSTEM_PYTHON3) + " " + PYTHON_CHECK + " " + ics.string() + " 2>&1");
  std::vector<std::string> lines;
  std::istringstream s(out);
  // Cuts at the last separator, because the UID is the last field. A line without a separator,
  // such as an error message, is kept whole.
  for (std::string l; std::getline(s, l);) lines.push_back(l.substr(0, l.rfind(" | ")));  // without the UID
  // Entries without a year are given a start in 2000, whatever today is. That is a leap year, so
  // 02/29 has a real first day. The fields are summary, start, rule and notes.
  const std::vector<std::string> expected = {
      "会議 | 1996-04-01 |  | 本館 3階\\n10:00 資料を持参",
      "歯医者 | 1996-04-02T10:30:00 |  | ",
      "創立記念日 | 2000-04-01 | FREQ=YEARLY | ",
      "閏日 | 2000-02-29 | FREQ=YEARLY | ",
      "給料日 | 2000-01-25 | FREQ=MONTHLY;BYMONTHDAY=25 | ",
      "月末の締め | 2000-01-31 | FREQ=MONTHLY;BYMONTHDAY=31 | ",
      "ゆるい書き方 | 2000-04-03 | FREQ=YEARLY | ",
      "ハイフン | 1996-04-05 |  | ",
      "*大事な日 | 1996-04-06 |  | ",
      "同じ予定 | 1996-04-07 |  | ",
      "同じ予定 | 1996-04-07 |  | ",
      "大晦日 ▼ | 2020-12-31 |  | ",  // no notes after it: the mark stays
      std::string(200, 'x') + " 長い行 | 2026-01-01 |  | ",
  };
  EXPECT_EQ(lines, expected) << out;
}

// Times in another zone move to Japan time: 01:00 UTC becomes 10:00, and 20:00 in New York on 10
// April (UTC-4) is 00:00 UTC and so 09:00 on the 11th. The cancelled event leaves neither a line
// nor a message.
TEST_F(Ics, EventsImportInTheirOwnForms) {
  const Converted c = Convert(
      // all-day, and a time in UTC and in New York (converted to Japan time)
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260410\r\nSUMMARY:終日\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20260410T010000Z\r\nSUMMARY:世界標準時\r\nEND:VEVENT\r\n"
      "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\n"
      "DTSTART:20070311T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
      "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nDTSTART:20071104T020000\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nTZNAME:EST\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
      "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;TZID=America/New_York:20260410T200000\r\nSUMMARY:NY\r\nEND:VEVENT\r\n"
      // yearly and monthly series that fit "MM/DD" and "DD"
      "BEGIN:VEVENT\r\nUID:d\r\nDTSTART;VALUE=DATE:19900505\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:誕生日\r\n"
      "DESCRIPTION:一行目\\n12/24 に集合\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20260125T090000\r\nRRULE:FREQ=MONTHLY\r\nSUMMARY:月例\r\nEND:VEVENT\r\n"
      // a weekly series with an excluded day and a moved occurrence: each occurrence
      "BEGIN:VEVENT\r\nUID:f\r\nDTSTART;VALUE=DATE:20260406\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
      "EXDATE;VALUE=DATE:20260413\r\nSUMMARY:週例\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:f\r\nRECURRENCE-ID;VALUE=DATE:20260420\r\nDTSTART;VALUE=DATE:20260421\r\n"
      "SUMMARY:週例（変更）\r\nEND:VEVENT\r\n"
      // a yearly series with an exception no longer fits "MM/DD"
      "BEGIN:VEVENT\r\nUID:g\r\nDTSTART;VALUE=DATE:20200601\r\nRRULE:FREQ=YEARLY\r\n"
      "EXDATE;VALUE=DATE:20260601\r\nSUMMARY:例外つき\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:h\r\nDTSTART;VALUE=DATE:20260402\r\nSTATUS:CANCELLED\r\nSUMMARY:中止\r\nEND:VEVENT\r\n");
  ASSERT_TRUE(c.ok);
  EXPECT_TRUE(c.messages.empty());
  // The weekly series counts 6, 13, 20 and 27 April; the 13th is excluded and the 20th is replaced
  // by the 21st, which follows the series because it is an event of its own. The note "12/24 に集合"
  // gets a full-width space in front, or it would read as a yearly entry. The yearly series with
  // an exception stops at 2027, since 1 June 2028 lies more than two years after today.
  const std::vector<std::string> expected = {
      "26/04/10 終日",
      "26/04/10 10:00 世界標準時",
      "26/04/11 09:00 NY",
      "05/05 誕生日 ▼",
      "一行目",
      "　12/24 に集合",  // kept a notes line
      "25 09:00 月例",
      "26/04/06 週例",
      "26/04/27 週例",
      "26/04/21 週例（変更）",
      // from the series' start, not from today
      "20/06/01 例外つき",
      "21/06/01 例外つき",
      "22/06/01 例外つき",
      "23/06/01 例外つき",
      "24/06/01 例外つき",
      "25/06/01 例外つき",
      "27/06/01 例外つき",
  };
  EXPECT_EQ(c.lines, expected);
}

// Series in the shape web calendars export them: each occurrence from the start,
// on its day and time in the series' own zone (here New York, this machine being
// in Japan), without the excluded days.
const char kNewYork[] =
    "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\n"
    "DTSTART:20070311T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nDTSTART:20071104T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nTZNAME:EST\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// Unlike a single event in a foreign zone, a series keeps its own clock time: 20:00 in New York
// stays 20:00 before and after the change of 8 March. UNTIL is in UTC, and 03:59:59 on the 24th is
// 23:59:59 on the 23rd there, so the 23rd is still included.
TEST_F(Ics, RecurringEventsOfWebCalendarsBecomeDatedEntries) {
  const Converted c =
      Convert(std::string(kNewYork) +
              // weekly by weekday across the change to summer time, with an excluded day
              "BEGIN:VEVENT\r\nUID:w\r\nDTSTART;TZID=America/New_York:20260302T200000\r\n"
              "RRULE:FREQ=WEEKLY;BYDAY=MO;UNTIL=20260324T035959Z\r\n"
              "EXDATE;TZID=America/New_York:20260316T200000\r\nSUMMARY:週次\r\nEND:VEVENT\r\n"
              // daily with a count, partly before today
              "BEGIN:VEVENT\r\nUID:d\r\nDTSTART;VALUE=DATE:20260330\r\nRRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:研修\r\n"
              "END:VEVENT\r\n"
              // monthly by weekday (the second Tuesday)
              "BEGIN:VEVENT\r\nUID:m\r\nDTSTART:20260310T190000\r\nRRULE:FREQ=MONTHLY;BYDAY=2TU;COUNT=3\r\n"
              "SUMMARY:読書会\r\nEND:VEVENT\r\n"
              // every other Monday without an end: to two years after today
              "BEGIN:VEVENT\r\nUID:o\r\nDTSTART;VALUE=DATE:20260105\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO\r\n"
              "SUMMARY:ゴミ出し\r\nEND:VEVENT\r\n");
  ASSERT_TRUE(c.ok);
  EXPECT_TRUE(c.messages.empty()) << ::testing::PrintToString(c.messages);
  const std::vector<std::string> first(c.lines.begin(), c.lines.begin() + 9);
  const std::vector<std::string> expected = {
      "26/03/02 20:00 週次", "26/03/09 20:00 週次",   "26/03/23 20:00 週次",   "26/03/30 研修",         "26/03/31 研修",
      "26/04/01 研修",       "26/03/10 19:00 読書会", "26/04/14 19:00 読書会", "26/05/12 19:00 読書会",
  };
  EXPECT_EQ(first, expected);
  // The first three series give 3 lines each. The fortnightly one runs from 2026-01-05 to
  // 2028-03-27, 812 days or 58 steps of 14, hence 59 lines; the next date, 10 April 2028, is past
  // the two years.
  ASSERT_EQ(c.lines.size(), 9u + 59);
  EXPECT_EQ(c.lines[9], "26/01/05 ゴミ出し");
  EXPECT_EQ(c.lines.back(), "28/03/27 ゴミ出し");
  EXPECT_EQ(c.events, 4);
  EXPECT_EQ(c.expanded_events, 4);
  EXPECT_EQ(c.dated_entries, 68);
}

// The summary names events and dated entries; a refused event is named with its
// reason, the others are added, and the import reports the failure.
TEST_F(Ics, TheImportSaysWhatWasAddedAndFailsWhenAnEventWasRefused) {
  const std::string head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  const std::string series =
      "BEGIN:VEVENT\r\nUID:d\r\nDTSTART;VALUE=DATE:20260330\r\nRRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:研修\r\n"
      "END:VEVENT\r\n";
  const std::string single = "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260410\r\nSUMMARY:一回\r\nEND:VEVENT\r\n";
  const std::string endless =
      "BEGIN:VEVENT\r\nUID:e\r\nDTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=DAILY\r\nSUMMARY:毎日\r\nEND:VEVENT\r\n";
  Write(dir_ / "good.ics", head + series + single + "END:VCALENDAR\r\n");
  Report r = ImportFromFile(dat_, dir_ / "good.ics", MakeDate(2026, 4, 1));
  EXPECT_TRUE(r.ok);
  // The 2 counts events, not lines: the series is one event although it adds three dated entries.
  EXPECT_EQ(r.messages,
            std::vector<std::string>{"2件の予定を TALO.DAT に追加しました（繰り返しの予定 1件を日付ごとに 3件）"});
  // Removes the result of the first import, so the final comparison sees only what the mixed file
  // added.
  fs::remove(dat_);
  Write(dir_ / "mixed.ics", head + endless + single + "END:VCALENDAR\r\n");
  r = ImportFromFile(dat_, dir_ / "mixed.ics", MakeDate(2026, 4, 1));
  EXPECT_FALSE(r.ok);
  // Reasons come first, then the number added, then the number refused. Daily since 2000 is far
  // beyond 1000 occurrences, so the whole event is refused instead of being cut short.
  const std::vector<std::string> messages = {
      "予定「毎日」は繰り返しが1000回を超えるため取り込めません",
      "1件の予定を TALO.DAT に追加しました",
      "1件の予定は取り込めませんでした",
  };
  EXPECT_EQ(r.messages, messages);
  EXPECT_EQ(ReadText(dat_), Crlf({"26/04/10 一回"}));
}

// Five events fail for different causes and the sixth must still arrive, so one bad event may not
// end the conversion. Every second since 1990 would be over a billion occurrences, so the limit
// has to take effect while counting, not after a full expansion.
TEST_F(Ics, UnstorableOrHugeEventsAreRefusedOneByOne) {
  const std::string huge(3 * 1024 * 1024, 'a');
  const Converted c = Convert(
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260410\r\nSUMMARY:𠮷野家\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20260411\r\nSUMMARY:大きい\r\nDESCRIPTION:" +
      huge +
      "\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:日付なし\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:s\r\nDTSTART:19900101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nSUMMARY:毎秒\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:h\r\nDTSTART:19900101T000000\r\nRRULE:FREQ=DAILY;BYHOUR=9,18\r\nSUMMARY:朝夕\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:d\r\nDTSTART;VALUE=DATE:20260412\r\nSUMMARY:残る\r\nEND:VEVENT\r\n");
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.lines, std::vector<std::string>{"26/04/12 残る"});
  const std::vector<std::string> messages = {
      "予定「𠮷野家」は取り込めません：Shift-JIS で保存できない文字が含まれています：「𠮷」",
      "予定「大きい」は長すぎるため取り込めません",
      "予定「日付なし」は日付がないため取り込めません",
      "予定「毎秒」は繰り返しが1000回を超えるため取り込めません",
      "予定「朝夕」は繰り返しが1000回を超えるため取り込めません",  // twice a day since 1990
  };
  EXPECT_EQ(c.messages, messages);
  // Refused events do not make the conversion fail: ok stays true here, and it is ImportFromFile
  // that turns refusals into a failed report.
  EXPECT_EQ(c.refused, 5);
}

// An import that fails as a whole must not write at all. The old content lacks a final line end on
// purpose, so even a CR LF added in preparation would show.
TEST_F(Ics, BadFilesLeaveTalodatUnchanged) {
  const std::string before = Crlf({"96/04/01 前からの予定"}) + "last line without line end";
  Write(dat_, before);
  const struct {
    const char* name;
    std::string content;
    std::string message;
  } cases[] = {
      {"not.ics", "96/04/01 これは TALO.DAT\r\n", "iCalendar のファイルではありません"},
      {"empty.ics", "", "iCalendar のファイルではありません"},
      {"cut.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:2026",
       "ファイルが途中で終わっています（END:VCALENDAR がありません）。何も追加しませんでした"},
      {"binary.ics", std::string("BEGIN:VCALENDAR\r\n\x00\x01\xff", 20) + "\r\n",
       "ファイルが途中で終わっています（END:VCALENDAR がありません）。何も追加しませんでした"},
  };
  // The binary case gives its length, 17 bytes of header and 3 more, because the text contains a
  // zero byte that would otherwise end it.
  for (const auto& c : cases) {
    Write(dir_ / c.name, c.content);
    const Report r = ImportFromFile(dat_, dir_ / c.name, MakeDate(2026, 4, 1));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.messages, std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(ReadText(dat_), before) << c.name;
  }
  const Report missing = ImportFromFile(dat_, dir_ / "none.ics", MakeDate(2026, 4, 1));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(ReadText(dat_), before);
}

// The missing CR LF must be supplied before the new entry, or the two would run together as
// "96/04/01 a26/04/10 b".
TEST_F(Ics, AppendsWholeEntriesAfterALastLineWithoutLineEnd) {
  Write(dat_, "96/04/01 a");
  Write(dir_ / "one.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260410\r\nSUMMARY:b\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n");
  const Report r = ImportFromFile(dat_, dir_ / "one.ics", MakeDate(2026, 4, 1));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.messages, std::vector<std::string>{"1件の予定を TALO.DAT に追加しました"});
  EXPECT_EQ(ReadText(dat_), "96/04/01 a\r\n26/04/10 b\r\n");
}

// Under AddressSanitizer's strict string checks every string search of the
// calendar parser reads the rest of the file, so that run imports fewer events.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kManyEvents = 2000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in a nested #if, since a compiler without __has_feature could not parse the call in the
// same condition as the defined() test.
constexpr int kManyEvents = 2000;
#else
constexpr int kManyEvents = 100000;
#endif
#else
constexpr int kManyEvents = 100000;
#endif

// Guards against work that grows with the square of the number of events, which would make a file
// of this size take far too long.
TEST_F(Ics, AHundredThousandEventsImport) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
  for (int i = 0; i < kManyEvents; ++i) {
    char day[16];
    // Days stop at 28, so each date exists in every month: i = 0 gives 20260101, i = 12 gives
    // 20260113.
    std::snprintf(day, sizeof day, "2026%02d%02d", 1 + i % 12, 1 + i % 28);
    text += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "\r\nDTSTART;VALUE=DATE:" + day + "\r\nSUMMARY:予定" +
            std::to_string(i) + "\r\nEND:VEVENT\r\n";
  }
  text += "END:VCALENDAR\r\n";
  Write(dir_ / "many.ics", text);
  const Report r = ImportFromFile(dat_, dir_ / "many.ics", MakeDate(2026, 4, 1));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.entries, kManyEvents);
  // None of the events has notes or repeats, so each one is exactly one line of the file.
  EXPECT_EQ(fh::ReadLines(dat_).size(), static_cast<std::size_t>(kManyEvents));
}

}  // namespace
}  // namespace schedule::ics
