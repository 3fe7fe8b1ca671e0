// Two-way sync of TALO.DAT with one calendar collection of a CalDAV server.
//
// Each entry is one event, mapped as the iCalendar export maps it. A state
// file "Talo.SYN" beside TALO.DAT remembers, per event, its resource, its
// ETag and the entry's lines as last synced, so a sync tells what changed on
// either side. Up: new entries are put where no event exists yet, changed
// ones only over the ETag last seen, deleted ones are deleted only when
// unchanged on the server. Down: new, changed and deleted events change
// TALO.DAT. When both sides changed the same entry, both versions are kept
// (the server's becomes a second entry); nothing is overwritten. An entry
// moved to Talo.DON by the clean-up stays on the server.
//
// TALO.DAT is rewritten once, at the end, under its lock, from the file as
// it is then (lines written meanwhile stay); lines not changed keep their
// bytes. The state file is replaced atomically under the same lock.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formshost/datetime.h"

namespace schedule::caldav {

namespace fs = std::filesystem;

struct Account {
  std::string url;  // the calendar collection
  std::string user;
  std::string password;
  std::chrono::milliseconds timeout{30000};    // no byte for this long ends a request
  std::chrono::milliseconds deadline{300000};  // nor does one last longer than this
  std::size_t maxResponseBytes = 64u << 20;    // a longer answer is refused
};

struct Result {
  bool ok = true;
  int sent = 0, received = 0, deleted = 0, conflicts = 0;
  std::vector<std::string> messages;  // one line each, for the user
  // "同期しました：送信 N 件、受信 N 件、削除 N 件、競合 N 件"
  std::string Summary() const;
};

// "Talo.SYN" beside TALO.DAT.
fs::path StateFilePath(const fs::path& dataFile);

Result Sync(const fs::path& dataFile, const Account& account, fh::Date today);

// The password of the account: the desktop's secret service (service "talo",
// the user and URL as attributes), else the first line of `passwordFile`,
// which must be the user's own and readable by no one else (mode 0600).
// Nothing, with a message in `problem`, when neither gives one.
std::optional<std::string> FindPassword(const Account& account, const fs::path& passwordFile, std::string& problem);

}  // namespace schedule::caldav
