// A sync of TALO.DAT with the calendar server named in Talo.ini.
#pragma once

#include <filesystem>

#include "formshost/datetime.h"
#include "schedule/caldav_sync.h"

namespace schedule::talo {

// Whether Talo.ini names a server.
bool SyncConfigured(const std::filesystem::path& appDir);

// One sync of the application directory's TALO.DAT; a missing setting or
// password is a failed result with its message.
schedule::caldav::Result SyncOnce(const std::filesystem::path& appDir, fh::Date today);

// `talo --sync`: syncs, prints the messages and the summary; the exit status.
int RunSyncCommand(const std::filesystem::path& appDir);

}  // namespace schedule::talo
