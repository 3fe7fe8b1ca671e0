/*
 * Splits the command line at spaces and sorts the words into options and a date text. "--calendar
 * current 96/04/01" gives the mode Current and the date "96/04/01".
 */
#include "talo_command.h"

#include <vector>

namespace talo {

namespace {

// Runs of spaces count as one separator. There is no quoting, so a file name with a space becomes
// several words.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

}  // namespace

TaloCommand ParseTaloCommand(std::string_view command) {
  TaloCommand c;
  const std::vector<std::string> words = Words(command);
  std::string rest;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool hasValue = i + 1 < words.size();
    if (w == "--calendar") {
      // The next word is consumed as the value even when it is unknown; a later problem replaces
      // an earlier message.
      const std::string value = hasValue ? words[++i] : "";
      if (value == "current")
        c.calendar = schedule::CalendarMode::Current;
      else if (value == "original")
        c.calendar = schedule::CalendarMode::Original;
      else
        c.problem = "--calendar には current か original を指定してください";
    } else if (w == "--export-ics" || w == "--import-ics") {
      if (!hasValue) {
        c.problem = w + " にはファイル名を指定してください";
        continue;
      }
      (w == "--export-ics" ? c.exportIcs : c.importIcs) = words[++i];
    } else {
      // Unrecognised words, unknown options included, end up in the date text, joined by single
      // spaces.
      rest += (rest.empty() ? "" : " ") + w;
    }
  }
  c.date = rest;
  return c;
}

}  // namespace talo
