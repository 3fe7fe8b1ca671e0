/*
 * Reads and writes the calendar mode kept in the settings file. Reading goes line by line and
 * ignores section headings, so a matching key counts wherever it stands; writing puts a whole new
 * text in place of the old one.
 */
#include "talo_settings.h"

#include <cctype>
#include <string>

#include "formshost/dosname.h"
#include "formshost/textfile.h"

namespace talo {

namespace {

constexpr std::string_view kKey = "Calendar";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Compares without regard to ASCII case. The casts matter because tolower is undefined for
// negative char values, which bytes of Japanese text can be.
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& appDir) {
  return fh::ResolveDosName(appDir, "Talo.ini");
}

schedule::CalendarMode ReadCalendarMode(const std::filesystem::path& iniFile) {
  if (!fh::FileExists(iniFile)) return schedule::CalendarMode::Original;
  for (const std::string& line : fh::ReadTextLines(iniFile)) {
    const std::string_view l = line;
    const std::size_t eq = l.find('=');
    if (eq == std::string_view::npos || !SameKey(Trim(l.substr(0, eq)), kKey)) continue;
    // An unknown value does not end the search: the first matching line with a known mode wins.
    if (const auto mode = schedule::CalendarModeFromName(Trim(l.substr(eq + 1)))) return *mode;
  }
  return schedule::CalendarMode::Original;
}

void WriteCalendarMode(const std::filesystem::path& iniFile, schedule::CalendarMode mode) {
  const std::string text = "[Talo]\n" + std::string(kKey) + "=" + std::string(schedule::CalendarModeName(mode)) + "\n";
  fh::ReplaceFile(iniFile, fh::EncodeText(text));
}

}  // namespace talo
