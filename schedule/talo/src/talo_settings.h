// The settings file "Talo.ini" in the application directory, in CP932 with
// CR LF: the calendar mode and the sync with a calendar server.
//   [Talo]
//   Calendar=現行
//   SyncUrl=https://example.org/dav/user/calendar/
//   SyncUser=user
//   SyncPasswordFile=/home/user/.talo-password   (mode 0600; else the secret service)
//   SyncMinutes=5
#pragma once

#include <filesystem>
#include <string>

#include "schedule/calendar_mode.h"

namespace talo {

// "Talo.ini" in the application directory (matched without regard to case).
std::filesystem::path SettingsFilePath(const std::filesystem::path& appDir);

// The stored mode; the original one when the file, the key or its value is missing or unknown.
schedule::CalendarMode ReadCalendarMode(const std::filesystem::path& iniFile);

// Sets the key in the file (replaced atomically under its lock); its other
// lines stay as they are.
void WriteCalendarMode(const std::filesystem::path& iniFile, schedule::CalendarMode mode);

// The sync settings; no URL: no sync.
struct SyncSettings {
  std::string url, user;
  std::filesystem::path passwordFile;
  int minutes = 5;  // between syncs while TALO runs
};
SyncSettings ReadSyncSettings(const std::filesystem::path& iniFile);

}  // namespace talo
