/*
 * Turns a command line into a TaloCommand. The option table drives the parser, and ReadTaloCommand
 * picks the fields out of the parsed result. ParseTaloCommand does both for a single string, which
 * it first splits into words.
 */
#include "talo_command.h"

#include <vector>

namespace schedule::talo {

namespace {

// Only spaces separate words, runs of them count as one, and quotes have no meaning: " 96/04/01
// --sync" gives two words, while a file name with a space falls into two.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    // At trailing spaces start equals i, so no empty word is added.
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

}  // namespace

const fh::CommandLineTable& TaloCommandLine() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const fh::CommandLineTable table{
      "talo",
      "[yy/mm/dd]",
      "The schedule: two weeks of day cells from the given date (today without one).",
      {{"--calendar", "current|original", "the calendar of holidays and rokuyo for this run only"},
       {"--export-ics", "FILE", "write TALO.DAT as an iCalendar file and end"},
       {"--import-ics", "FILE", "add the events of an iCalendar file to TALO.DAT and end"},
       {"--script", "FILE", "run the scripted run FILE without a display and end"},
       {"--real-window", "", "with --script: play its actions as real input in the program's windows"},
       {"--sync", "", "sync TALO.DAT once with the calendar server of Talo.ini and end"},
       {"--remind", "", "remind of timed entries without a window until the session ends"}}};
  return table;
}

TaloCommand ReadTaloCommand(const fh::ParsedCommandLine& parsed) {
  TaloCommand c;
  c.problem = parsed.problem;
  // Only the first operand is taken, and its form is not checked here.
  c.date = parsed.operands.empty() ? "" : parsed.operands.front();
  c.exportIcs = parsed.value("--export-ics");
  c.importIcs = parsed.value("--import-ics");
  c.sync = parsed.has("--sync");
  c.remind = parsed.has("--remind");
  // The match is exact, so "Current" is refused. A refused value leaves calendar unset and its
  // message replaces one from the parser.
  if (parsed.has("--calendar")) {
    const std::string value = parsed.value("--calendar");
    if (value == "current")
      c.calendar = schedule::CalendarMode::Current;
    else if (value == "original")
      c.calendar = schedule::CalendarMode::Original;
    else
      c.problem = "--calendar には current か original を指定してください";
  }
  return c;
}

TaloCommand ParseTaloCommand(std::string_view command) {
  return ReadTaloCommand(fh::ParseCommandLine(TaloCommandLine(), Words(command)));
}

}  // namespace schedule::talo
