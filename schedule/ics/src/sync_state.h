// The state file of the sync: per event its resource, ETag and UID and the
// raw lines (CP932) of its entries as last synced.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace schedule::caldav {

struct Record {
  std::string href, etag, uid;
  // kEntry: one entry of TALO.DAT that goes both ways. kIncoming: an event
  // TALO.DAT cannot hold as it is (its occurrences, or nothing when it was
  // refused): it comes down, local changes do not go up. kArchived: the
  // entry went to Talo.DON; the event stays on the server.
  enum Kind : char { kEntry = 'E', kIncoming = 'I', kArchived = 'A' } kind = kEntry;
  std::vector<std::string> lines;
};

struct State {
  std::vector<Record> records;
  // The server's sync token of the listing the records reflect (RFC 6578);
  // empty when the server has none or the last sync did not end.
  std::string syncToken;
};

// A missing file is an empty state; an unreadable one raises fh::RuntimeError.
State ReadState(const std::filesystem::path& file);
std::string StateText(const State& state);

}  // namespace schedule::caldav
