#include "talo_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "formshost/dosname.h"
#include "formshost/textfile.h"

namespace schedule::talo {

namespace {

constexpr std::string_view kKey = "Calendar";
constexpr std::string_view kSection = "[Talo]";
constexpr std::string_view kColoursKey = "Colors";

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

// The value of `key` in the file; nothing when it is missing.
std::optional<std::string> Value(const std::filesystem::path& iniFile, std::string_view key) {
  if (!fh::FileExists(iniFile)) return std::nullopt;
  for (const std::string& line : fh::ReadTextLines(iniFile)) {
    const std::string_view l = line;
    const std::size_t eq = l.find('=');
    if (eq != std::string_view::npos && SameKey(Trim(l.substr(0, eq)), key)) return std::string(Trim(l.substr(eq + 1)));
  }
  return std::nullopt;
}

// Whether a line sets `key` (the key without regard to case and spaces);
// `value` then holds what follows the "=".
bool SetsKey(std::string_view line, std::string_view key, std::string_view* value = nullptr) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || !SameKey(Trim(line.substr(0, eq)), key)) return false;
  if (value) *value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& appDir) {
  return fh::ResolveDosName(appDir, "Talo.ini");
}

schedule::CalendarMode ReadCalendarMode(const std::filesystem::path& iniFile) {
  if (!fh::FileExists(iniFile)) return schedule::CalendarMode::Current;
  for (const std::string& line : fh::ReadTextLines(iniFile)) {
    std::string_view value;
    if (!SetsKey(line, kKey, &value)) continue;
    if (const auto mode = schedule::CalendarModeFromName(value)) return *mode;
  }
  return schedule::CalendarMode::Current;
}

namespace {

// Sets `key` to `value` in the file: the key line in place of the first one,
// else just after the section line, else in a new section at the end.
void WriteKey(const std::filesystem::path& iniFile, std::string_view key, std::string_view value) {
  const std::string keyLine = fh::EncodeText(std::string(key) + "=" + std::string(value));
  fh::FileLock lock(iniFile);
  std::vector<fh::Line> lines;
  if (fh::FileExists(iniFile)) lines = fh::ReadLines(iniFile);
  std::optional<std::size_t> section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Key and section names are ASCII, so the raw bytes can be matched.
    if (SetsKey(lines[i].raw, key)) {
      lines[i].raw = keyLine;
      fh::ReplaceFile(iniFile, fh::JoinCrLf(lines), &lock);
      return;
    }
    if (!section && SameKey(Trim(lines[i].raw), kSection)) section = i;
  }
  if (!section) {
    lines.push_back({std::string(kSection)});
    section = lines.size() - 1;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*section + 1), fh::Line{keyLine});
  fh::ReplaceFile(iniFile, fh::JoinCrLf(lines), &lock);
}

}  // namespace

void WriteCalendarMode(const std::filesystem::path& iniFile, schedule::CalendarMode mode) {
  WriteKey(iniFile, kKey, schedule::CalendarModeName(mode));
}

bool ReadDesktopColours(const std::filesystem::path& iniFile) {
  const auto value = Value(iniFile, kColoursKey);
  return value && SameKey(*value, "Desktop");
}

void WriteDesktopColours(const std::filesystem::path& iniFile, bool on) {
  WriteKey(iniFile, kColoursKey, on ? "Desktop" : "Classic");
}

SyncSettings ReadSyncSettings(const std::filesystem::path& iniFile) {
  SyncSettings s;
  s.url = Value(iniFile, "SyncUrl").value_or("");
  s.user = Value(iniFile, "SyncUser").value_or("");
  s.passwordFile = Value(iniFile, "SyncPasswordFile").value_or("");
  if (const auto m = Value(iniFile, "SyncMinutes")) s.minutes = std::max(1, std::atoi(m->c_str()));
  return s;
}

}  // namespace schedule::talo
