// The settings file "Talo.ini" in the application directory, in CP932 with
// CR LF: the calendar mode and the sync with a calendar server.
//   [Talo]
//   Calendar=現行
//   SyncUrl=https://example.org/dav/user/calendar/
//   SyncUser=user
//   SyncPasswordFile=/home/user/.talo-password   (mode 0600; else the secret service)
//   SyncMinutes=5
//   Colors=Desktop     (the windows in the desktop's palette; else Classic)
// Lines the program does not write (other keys, comments) are kept.
#pragma once

#include <filesystem>
#include <string>

#include "schedule/calendar_mode.h"

namespace schedule::talo {

// "Talo.ini" in the application directory (matched without regard to case).
std::filesystem::path SettingsFilePath(const std::filesystem::path& appDir);

// The stored mode; the current one when the file, the key or its value is
// missing or unknown (no choice was made).
schedule::CalendarMode ReadCalendarMode(const std::filesystem::path& iniFile);

// Stores the mode: replaces the file atomically (under its lock), with the
// calendar key changed in place or added, every other line as it was.
void WriteCalendarMode(const std::filesystem::path& iniFile, schedule::CalendarMode mode);

// Whether the windows show the desktop's colours (Colors=Desktop; classic
// colours otherwise), and storing the choice as WriteCalendarMode does.
bool ReadDesktopColours(const std::filesystem::path& iniFile);
void WriteDesktopColours(const std::filesystem::path& iniFile, bool on);

// The sync settings; no URL: no sync.
struct SyncSettings {
  std::string url, user;
  std::filesystem::path passwordFile;
  int minutes = 5;  // between syncs while TALO runs
};
SyncSettings ReadSyncSettings(const std::filesystem::path& iniFile);

}  // namespace schedule::talo
