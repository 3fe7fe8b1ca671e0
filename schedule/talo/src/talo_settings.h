// The settings file "Talo.ini" in the application directory: one key, the
// calendar mode, in CP932 with CR LF:
//   [Talo]
//   Calendar=現行
#pragma once

#include <filesystem>

#include "schedule/calendar_mode.h"

namespace talo {

// "Talo.ini" in the application directory (matched without regard to case).
std::filesystem::path SettingsFilePath(const std::filesystem::path& appDir);

// The stored mode; the original one when the file, the key or its value is missing or unknown.
schedule::CalendarMode ReadCalendarMode(const std::filesystem::path& iniFile);

// Replaces the file atomically (under its lock) with the one key.
void WriteCalendarMode(const std::filesystem::path& iniFile, schedule::CalendarMode mode);

}  // namespace talo
