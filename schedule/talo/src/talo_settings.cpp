#include "talo_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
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

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& appDir) {
  return fh::ResolveDosName(appDir, "Talo.ini");
}

schedule::CalendarMode ReadCalendarMode(const std::filesystem::path& iniFile) {
  if (const auto value = Value(iniFile, kKey))
    if (const auto mode = schedule::CalendarModeFromName(*value)) return *mode;
  return schedule::CalendarMode::Original;
}

void WriteCalendarMode(const std::filesystem::path& iniFile, schedule::CalendarMode mode) {
  const std::string line = fh::EncodeText(std::string(kKey) + "=" + std::string(schedule::CalendarModeName(mode)));
  const fh::FileLock lock(iniFile);
  std::vector<fh::Line> lines;
  if (fh::FileExists(iniFile)) lines = fh::ReadLines(iniFile);
  bool set = false;
  for (fh::Line& l : lines) {
    const std::string text = l.Text();
    const std::size_t eq = text.find('=');
    if (!set && eq != std::string::npos && SameKey(Trim(std::string_view(text).substr(0, eq)), kKey)) {
      l.raw = line;
      set = true;
    }
  }
  if (lines.empty()) lines.push_back(fh::Line{"[Talo]"});
  if (!set) lines.insert(lines.begin() + 1, fh::Line{line});
  fh::ReplaceFile(iniFile, fh::JoinCrLf(lines), &lock);
}

SyncSettings ReadSyncSettings(const std::filesystem::path& iniFile) {
  SyncSettings s;
  s.url = Value(iniFile, "SyncUrl").value_or("");
  s.user = Value(iniFile, "SyncUser").value_or("");
  s.passwordFile = Value(iniFile, "SyncPasswordFile").value_or("");
  if (const auto m = Value(iniFile, "SyncMinutes")) s.minutes = std::max(1, std::atoi(m->c_str()));
  return s;
}

}  // namespace talo
