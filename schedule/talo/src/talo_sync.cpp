/*
 * Syncs TALO.DAT once with the configured server. SyncOnce reads the settings afresh, finds the
 * password, then hands the account to the CalDAV sync; each step that fails ends it with a failed
 * result carrying a message. RunSyncCommand prints that result and turns it into an exit status.
 */
#include "talo_sync.h"

#include <iostream>

#include "formshost/runtime_error.h"
#include "schedule/datafile.h"
#include "talo_settings.h"

namespace schedule::talo {

bool SyncConfigured(const std::filesystem::path& appDir) {
  return !ReadSyncSettings(SettingsFilePath(appDir)).url.empty();
}

schedule::caldav::Result SyncOnce(const std::filesystem::path& appDir, fh::Date today) {
  schedule::caldav::Result failed;
  failed.ok = false;
  const SyncSettings settings = ReadSyncSettings(SettingsFilePath(appDir));
  if (settings.url.empty()) {
    failed.messages.push_back("同期先が設定されていません（Talo.ini の SyncUrl）");
    return failed;
  }
  schedule::caldav::Account account;
  account.url = settings.url;
  account.user = settings.user;
  std::string problem;
  const auto password = schedule::caldav::FindPassword(account, settings.passwordFile, problem);
  if (!password) {
    failed.messages.push_back(problem);
    return failed;
  }
  account.password = *password;
  // Only a RuntimeError becomes a failed result; other exceptions reach the caller.
  try {
    return schedule::caldav::Sync(schedule::DataFilePath(appDir), account, today);
  } catch (const fh::RuntimeError& e) {
    failed.messages.push_back("実行時エラー '" + std::to_string(e.number) + "': " + e.text);
    return failed;
  }
}

int RunSyncCommand(const std::filesystem::path& appDir) {
  const schedule::caldav::Result r = SyncOnce(appDir, fh::Clock::today());
  for (const std::string& m : r.messages) std::cout << m << "\n";
  // A failed sync that still counted something, say two received, also prints its summary, yet
  // returns 1.
  if (r.ok || r.sent + r.received + r.deleted + r.conflicts > 0) std::cout << r.Summary() << "\n";
  return r.ok ? 0 : 1;
}

}  // namespace schedule::talo
