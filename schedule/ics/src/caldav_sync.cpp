#include "schedule/caldav_sync.h"

#include <libical/ical.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <map>
#include <set>

#include "formshost/codepage.h"
#include "formshost/dav_client.h"
#include "formshost/dosname.h"
#include "formshost/runtime_error.h"
#include "formshost/secret.h"
#include "formshost/textfile.h"
#include "ics_entries.h"
#include "schedule/datafile.h"
#include "schedule/ics.h"
#include "sync_state.h"

namespace schedule::caldav {

namespace {

using ics::Entry;
using ics::EntryDate;
using ics::EntryUid;
using ics::ReadEntries;

// Events fetched per calendar-multiget.
constexpr std::size_t kFetchBatch = 200;
// An entry dated this many days before today or earlier may be one the
// clean-up moved to Talo.DON.
constexpr int kCleanUpDays = 30;

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::vector<fh::Line> AsLines(const std::vector<std::string>& raw) {
  std::vector<fh::Line> lines;
  for (const std::string& r : raw) lines.push_back(fh::Line{r});
  return lines;
}

std::vector<std::string> Decoded(const std::vector<std::string>& raw, fh::Encoding encoding) {
  std::vector<std::string> out;
  for (const std::string& r : raw) out.push_back(fh::Decode(r, encoding));
  return out;
}

// Raw lines of one encoding as another stores them (as they were when it cannot).
std::vector<std::string> Recoded(std::vector<std::string> raw, fh::Encoding from, fh::Encoding to) {
  if (from == to) return raw;
  for (std::string& r : raw)
    if (auto bytes = fh::TryEncode(fh::Decode(r, from), to)) r = std::move(*bytes);
  return raw;
}

// An ETag is a quoted string, weak or strong.
bool ValidEtag(const std::string& e) {
  const std::string_view v = e.starts_with("W/") ? std::string_view(e).substr(2) : std::string_view(e);
  return v.size() >= 2 && v.front() == '"' && v.back() == '"' &&
         v.substr(1, v.size() - 2).find_first_of("\"\r\n\t") == std::string_view::npos;
}

std::string EventUid(const std::string& icalendar) {
  icalcomponent* root = icalparser_parse_string(icalendar.c_str());
  if (!root) return "";
  icalcomponent* ev = icalcomponent_isa(root) == ICAL_VEVENT_COMPONENT
                          ? root
                          : icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
  const char* uid = ev ? icalcomponent_get_uid(ev) : nullptr;
  std::string out = uid ? uid : "";
  icalcomponent_free(root);
  return out;
}

// An entry of TALO.DAT now: its raw lines and what the sync decided for it.
struct LocalEntry {
  Entry entry;
  std::vector<std::string> raw;
  bool claimed = false;  // by a record, or by a new event with the same lines
};

// An event of the server converted for TALO.DAT.
struct Incoming {
  bool ok = false;
  std::vector<std::string> raw;  // CP932 lines
  int entries = 0;
};

class Syncer {
 public:
  Syncer(const fs::path& dataFile, const Account& account, fh::Date today)
      : data_(dataFile),
        client_(fh::dav::Account{account.url, account.user, account.password, account.timeout, account.deadline,
                                 account.maxResponseBytes}),
        today_(today) {}

  Result Run() {
    if (const std::string p = client_.problem(); !p.empty()) return Fail(p);
    ReadLocal();
    if (!ReadRemote()) return result_;
    MatchLocal();
    MatchNewEvents();
    for (Pending& p : pending_) Decide(p);
    UploadNew();
    Write();
    return result_;
  }

 private:
  enum class LocalState { kSame, kChanged, kGone, kArchived };
  // A record of the last sync and what became of it on either side.
  struct Pending {
    Record record;
    LocalState local = LocalState::kSame;
    LocalEntry* now = nullptr;                // kChanged: the entry it became
    std::vector<std::string> presentEntries;  // kIncoming: its entries still in TALO.DAT
    const fh::dav::Member* remote = nullptr;  // nothing: deleted on the server
  };

  Result Fail(const std::string& message) {
    result_.ok = false;
    result_.messages.push_back(message);
    return result_;
  }

  // Network failures after the first one skip what needs the server.
  bool Online() const { return !failed_; }
  void Failed(const fh::dav::Response& r) {
    if (failed_) return;
    failed_ = true;
    result_.ok = false;
    result_.messages.push_back(ResponseProblem(r) + "。同期は途中で止まりました（次の同期で続きます）");
  }

  static std::string ResponseProblem(const fh::dav::Response& r) {
    if (!r.error.empty()) return r.error;
    if (r.status == 401 || r.status == 403) return "ユーザー名かパスワードが違います";
    return "サーバーがエラーを返しました（状態 " + std::to_string(r.status) + "）";
  }

  void ReadLocal() {
    fh::FileLock lock(data_);
    ics::DataLines data = ics::ReadDataLines(data_);
    encoding_ = data.encoding;
    lines_ = std::move(data.lines);
    for (Entry& e : ReadEntries(lines_, fh::Year(today_), encoding_)) {
      LocalEntry l{std::move(e), {}, false};
      for (std::size_t i = 0; i < l.entry.count; ++i) l.raw.push_back(lines_[l.entry.first + i].raw);
      local_.push_back(std::move(l));
    }
    state_ = ReadState(StateFilePath(data_));
  }

  // Whether the server answered a report with a status that says it does
  // not offer it (or no longer knows the token), rather than a failure.
  static bool Declined(const fh::dav::Response& r) {
    return r.error.empty() && (r.status == 403 || r.status == 404 || r.status == 405 || r.status == 409 ||
                               r.status == 412 || r.status == 501);
  }

  // The server's events with their ETags: the changes since the last sync
  // applied to its records where the server keeps sync tokens, else the
  // whole collection.
  fh::dav::Listing ListRemote() {
    if (!state_.syncToken.empty()) {
      fh::FaultPoint("sync.request");
      fh::dav::Listing changes = client_.syncCollection(state_.syncToken);
      if (!Declined(changes.response)) {
        syncToken_ = changes.syncToken;
        return changes.response.ok() ? Applied(std::move(changes)) : changes;
      }
    }
    fh::FaultPoint("sync.request");
    fh::dav::Listing all = client_.syncCollection("");
    if (!Declined(all.response)) {
      syncToken_ = all.syncToken;
      return all;
    }
    fh::FaultPoint("sync.request");
    return client_.listEvents();
  }

  fh::dav::Listing Applied(fh::dav::Listing changes) const {
    std::map<std::string, std::string> etags;
    for (const Record& r : state_.records) etags[r.href] = r.etag;
    for (const fh::dav::Member& m : changes.members) etags[m.href] = m.etag;
    for (const std::string& href : changes.removed) etags.erase(href);
    changes.members.clear();
    for (const auto& [href, etag] : etags) changes.members.push_back(fh::dav::Member{href, etag, {}});
    return changes;
  }

  bool ReadRemote() {
    fh::dav::Listing list = ListRemote();
    if (!list.response.ok()) {
      Fail(ResponseProblem(list.response) + "。何も変更しませんでした");
      return false;
    }
    for (const fh::dav::Member& m : list.members)
      if (!ValidEtag(m.etag)) {
        Fail("サーバーの応答が読めません（ETag の誤り：" + m.href + "）。何も変更しませんでした");
        return false;
      }
    std::set<std::string> known;
    for (const Record& r : state_.records) known.insert(r.href);
    std::map<std::string, std::string> etags;
    for (const fh::dav::Member& m : list.members) etags[m.href] = m.etag;
    std::vector<std::string> wanted;
    for (const Record& r : state_.records)
      if (etags.count(r.href) && etags[r.href] != r.etag) wanted.push_back(r.href);
    for (const fh::dav::Member& m : list.members)
      if (!known.count(m.href)) wanted.push_back(m.href);
    for (std::size_t i = 0; i < wanted.size(); i += kFetchBatch) {
      const std::vector<std::string> batch(wanted.begin() + i,
                                           wanted.begin() + std::min(wanted.size(), i + kFetchBatch));
      fh::FaultPoint("sync.request");
      fh::dav::Listing got = client_.fetchEvents(batch);
      if (!got.response.ok()) {
        Fail(ResponseProblem(got.response) + "。何も変更しませんでした");
        return false;
      }
      for (fh::dav::Member& m : got.members) fetched_[m.href] = std::move(m);
      for (const std::string& h : batch)
        if (!fetched_.count(h) || fetched_[h].calendarData.empty() || !ValidEtag(fetched_[h].etag)) {
          Fail("サーバーの応答が読めません（予定「" + h + "」が届きません）。何も変更しませんでした");
          return false;
        }
    }
    for (const fh::dav::Member& m : list.members) {
      remote_[m.href] = fetched_.count(m.href) ? fetched_[m.href] : m;
      if (!known.count(m.href)) newEvents_.push_back(m.href);
    }
    return true;
  }

  LocalEntry* Unclaimed(const std::string& raw) {
    auto it = byRaw_.find(raw);
    while (it != byRaw_.end() && !it->second.empty()) {
      LocalEntry* l = it->second.front();
      it->second.pop_front();
      if (!l->claimed) return l;
    }
    return nullptr;
  }

  bool Archived(const Entry& e) const {
    return e.date.form == EntryDate::kOneDay &&
           fh::MakeDate(e.date.year, e.date.month, e.date.day) < fh::AddDays(today_, -kCleanUpDays);
  }

  // Which records still have their entry, which changed (an entry of the
  // same date token that no record has), which are gone.
  void MatchLocal() {
    for (LocalEntry& l : local_) byRaw_[Join(l.raw)].push_back(&l);
    for (Record& r : state_.records) {
      Pending p{r, LocalState::kSame, nullptr, {}, nullptr};
      if (r.kind == Record::kIncoming) {
        for (const Entry& e : ReadEntries(AsLines(r.lines), fh::Year(today_), encoding_)) {
          const std::vector<std::string> raw(r.lines.begin() + e.first, r.lines.begin() + e.first + e.count);
          if (LocalEntry* l = Unclaimed(Join(raw))) {
            l->claimed = true;
            p.presentEntries.push_back(Join(raw));
          }
        }
      } else if (r.kind == Record::kArchived) {
        p.local = LocalState::kArchived;
      } else if (LocalEntry* l = Unclaimed(Join(r.lines))) {
        l->claimed = true;
      } else {
        p.local = LocalState::kGone;
      }
      pending_.push_back(std::move(p));
    }
    for (Pending& p : pending_) {
      if (p.local != LocalState::kGone) continue;
      const std::vector<Entry> was = ReadEntries(AsLines(p.record.lines), fh::Year(today_), encoding_);
      if (was.empty()) continue;
      for (LocalEntry& l : local_)
        if (!l.claimed && l.entry.token == was[0].token) {
          l.claimed = true;
          p.local = LocalState::kChanged;
          p.now = &l;
          break;
        }
      if (p.local == LocalState::kGone && Archived(was[0])) p.local = LocalState::kArchived;
    }
    for (Pending& p : pending_) {
      auto it = remote_.find(p.record.href);
      p.remote = it == remote_.end() ? nullptr : &it->second;
    }
  }

  Incoming Convert(const fh::dav::Member& m) {
    Incoming in;
    const ics::Converted c = ics::ConvertCalendar(m.calendarData, today_, encoding_);
    for (const std::string& msg : c.messages) result_.messages.push_back(msg);
    if (!c.ok || c.entries == 0) return in;  // refused, with its message
    for (const std::string& line : c.lines) {
      const auto bytes = fh::TryEncode(line, encoding_);
      if (!bytes) {
        result_.messages.push_back("予定「" + c.lines[0] +
                                   "」は取り込めません：Shift-JIS で保存できない文字が含まれています");
        return in;
      }
      in.raw.push_back(*bytes);
    }
    in.ok = true;
    in.entries = c.entries;
    if (c.entries > 1)
      result_.messages.push_back("予定「" + fh::Decode(in.raw[0], encoding_) +
                                 "」ほかは TALO.DAT の形にならない繰り返しのため、" + std::to_string(c.entries) +
                                 "件の予定として取り込みました");
    return in;
  }

  Record RecordOf(const fh::dav::Member& m, const Incoming& in) const {
    return Record{m.href, m.etag, EventUid(m.calendarData), in.entries == 1 ? Record::kEntry : Record::kIncoming,
                  in.raw};
  }

  // A new event with the lines of a new entry, or its UID, is that entry
  // (the same schedule on two machines, or an upload whose record was lost).
  void MatchNewEvents() {
    for (const std::string& href : newEvents_) {
      const fh::dav::Member& m = remote_[href];
      const Incoming in = Convert(m);
      if (!in.ok) {
        // Refused: remembered without lines, so it is read again only when it changes.
        done_.push_back(Record{m.href, m.etag, EventUid(m.calendarData), Record::kIncoming, {}});
        continue;
      }
      const std::string uid = EventUid(m.calendarData);
      LocalEntry* same = nullptr;
      for (LocalEntry& l : local_)
        if (!l.claimed && (Decoded(l.raw, encoding_) == Decoded(in.raw, encoding_) || uid == EntryUid(l.entry, 0))) {
          same = &l;
          break;
        }
      if (same && in.entries == 1) {
        same->claimed = true;
        done_.push_back(Record{m.href, m.etag, uid, Record::kEntry, same->raw});
        continue;
      }
      done_.push_back(RecordOf(m, in));
      appended_.push_back(in.raw);
      ++result_.received;
    }
  }

  // Brings the server's version in beside the local one.
  void KeepServerVersion(const fh::dav::Member& m) {
    const Incoming in = Convert(m);
    if (!in.ok) return done_.push_back(Record{m.href, m.etag, EventUid(m.calendarData), Record::kIncoming, {}});
    done_.push_back(RecordOf(m, in));
    appended_.push_back(in.raw);
    ++result_.received;
  }

  void Decide(Pending& p) {
    const Record& r = p.record;
    const bool remoteChanged = p.remote && p.remote->etag != r.etag;
    if (p.local == LocalState::kArchived) {
      if (p.remote) done_.push_back(Record{r.href, p.remote->etag, r.uid, Record::kArchived, {}});
      return;
    }
    if (r.kind == Record::kIncoming) return DecideIncoming(p, remoteChanged);
    if (p.local == LocalState::kSame) {
      if (!p.remote) {
        replaced_[Join(r.lines)].push_back({});
        ++result_.deleted;
      } else if (remoteChanged) {
        const Incoming in = Convert(*p.remote);
        if (!in.ok) return done_.push_back(r);  // the entry stays as it is; the server's change is refused
        if (in.raw != r.lines) {
          replaced_[Join(r.lines)].push_back(in.raw);
          ++result_.received;
        }
        done_.push_back(RecordOf(*p.remote, in));
      } else {
        done_.push_back(r);
      }
      return;
    }
    if (!Online()) return done_.push_back(r);
    if (p.local == LocalState::kGone) return DecideDeleted(p, remoteChanged);
    DecideChanged(p, remoteChanged);
  }

  void DecideIncoming(Pending& p, bool remoteChanged) {
    const Record& r = p.record;
    if (p.remote && !remoteChanged) return done_.push_back(r);
    for (const std::string& raw : p.presentEntries) replaced_[raw].push_back({});
    if (!p.remote) {
      result_.deleted += static_cast<int>(p.presentEntries.size());
      return;
    }
    const Incoming in = Convert(*p.remote);
    done_.push_back(in.ok ? RecordOf(*p.remote, in) : Record{r.href, p.remote->etag, r.uid, Record::kIncoming, {}});
    if (!in.ok) return;
    appended_.push_back(in.raw);
    ++result_.received;
  }

  void DecideDeleted(Pending& p, bool remoteChanged) {
    const Record& r = p.record;
    if (!p.remote) return;  // deleted on both sides
    if (!remoteChanged) {
      fh::FaultPoint("sync.request");
      const fh::dav::Response d = client_.deleteResource(r.href, r.etag);
      if (d.ok() || d.status == 404) {
        ++result_.deleted;
        return;
      }
      if (d.status != 412) {
        Failed(d);
        return done_.push_back(r);
      }
      // Changed on the server meanwhile: its version stays.
      const auto fresh = Refetch(r.href);
      if (!fresh) return done_.push_back(r);
      ++result_.conflicts;
      return KeepServerVersion(*fresh);
    }
    // Deleted here, changed there: the change is not lost.
    ++result_.conflicts;
    KeepServerVersion(*p.remote);
  }

  void DecideChanged(Pending& p, bool remoteChanged) {
    const Record& r = p.record;
    LocalEntry& now = *p.now;
    if (!p.remote) {  // deleted on the server, changed here: the entry goes up again
      newEntries_.push_back(&now);
      return;
    }
    std::optional<fh::dav::Member> server;
    if (!remoteChanged) {
      fh::FaultPoint("sync.request");
      const fh::dav::Response put = client_.put(r.href, ics::EntryCalendar(now.entry, r.uid), r.etag);
      if (put.ok()) {
        ++result_.sent;
        return done_.push_back(Record{r.href, put.etag, r.uid, Record::kEntry, now.raw});
      }
      if (put.status != 412) {
        Failed(put);
        return done_.push_back(r);
      }
      server = Refetch(r.href);
      if (!server) return done_.push_back(r);
    } else {
      server = *p.remote;
    }
    const Incoming in = Convert(*server);
    if (in.ok && in.entries == 1 && Decoded(in.raw, encoding_) == Decoded(now.raw, encoding_)) {
      // Both sides made the same change.
      return done_.push_back(Record{r.href, server->etag, r.uid, Record::kEntry, now.raw});
    }
    // Both changed: the server's version comes in as a second entry, the
    // local one goes up as an event of its own.
    ++result_.conflicts;
    KeepServerVersion(*server);
    newEntries_.push_back(&now);
  }

  std::optional<fh::dav::Member> Refetch(const std::string& href) {
    fh::FaultPoint("sync.request");
    fh::dav::Listing got = client_.fetchEvents({href});
    if (!got.response.ok() || got.members.empty() || got.members[0].calendarData.empty()) {
      Failed(got.response);
      return std::nullopt;
    }
    return got.members[0];
  }

  void UploadNew() {
    for (LocalEntry& l : local_)
      if (!l.claimed) newEntries_.push_back(&l);
    std::set<std::string> used;
    for (const Record& r : state_.records) used.insert(r.href);
    for (const auto& [href, m] : remote_) used.insert(href);
    for (LocalEntry* l : newEntries_) {
      if (!Online()) return;
      for (int nth = 0;; ++nth) {
        const std::string uid = EntryUid(l->entry, nth);
        const std::string href = client_.hrefFor(uid);
        if (used.count(href)) continue;
        used.insert(href);
        fh::FaultPoint("sync.request");
        const fh::dav::Response put = client_.put(href, ics::EntryCalendar(l->entry, uid), "");
        if (put.status == 412) continue;  // taken meanwhile: the next UID
        if (!put.ok()) {
          Failed(put);
          break;
        }
        ++result_.sent;
        done_.push_back(Record{href, put.etag, uid, Record::kEntry, l->raw});
        break;
      }
    }
  }

  // The file as it is now, with the decided entries replaced or removed (each
  // found by its lines) and the incoming ones appended; then the new state.
  void Write() {
    fh::FileLock lock(data_);
    if (!replaced_.empty() || !appended_.empty()) {
      const ics::DataLines data = ics::ReadDataLines(data_);
      const std::vector<fh::Line>& now = data.lines;
      const std::vector<Entry> entries = ReadEntries(now, fh::Year(today_), data.encoding);
      // The lines decided on were read in the encoding of the file then; a file
      // converted since gets them in its own.
      const auto in_file = [&](const std::vector<std::string>& lines) {
        return Join(Recoded(lines, encoding_, data.encoding));
      };
      std::string out(fh::MarkOf(data.encoding));
      std::size_t next = 0;
      for (const Entry& e : entries) {
        for (; next < e.first; ++next) out += now[next].raw + "\r\n";
        std::vector<std::string> raw;
        for (std::size_t i = 0; i < e.count; ++i) raw.push_back(now[e.first + i].raw);
        next = e.first + e.count;
        auto it = replaced_.find(Join(Recoded(raw, data.encoding, encoding_)));
        if (it == replaced_.end() || it->second.empty()) {
          out += Join(raw);
          continue;
        }
        out += in_file(it->second.front());
        it->second.pop_front();
      }
      for (; next < now.size(); ++next) out += now[next].raw + "\r\n";
      // An entry changed meanwhile keeps its lines; the server's version of it still comes in.
      for (auto& [raw, left] : replaced_)
        for (const auto& lines : left) out += in_file(lines);
      for (const auto& lines : appended_) out += in_file(lines);
      fh::ReplaceFile(data_, out, &lock, TempFilePath(data_));
    }
    // The token stands for this listing only when every event of it is in the records.
    fh::ReplaceFile(StateFilePath(data_), StateText(State{done_, failed_ ? "" : syncToken_}));
  }

  fs::path data_;
  fh::dav::Client client_;
  fh::Date today_;
  Result result_;
  bool failed_ = false;
  std::string syncToken_;  // of this sync's listing

  std::vector<fh::Line> lines_;  // TALO.DAT's, the byte-order mark taken off
  fh::Encoding encoding_ = fh::Encoding::kCp932;
  std::deque<LocalEntry> local_;
  State state_;
  std::map<std::string, std::deque<LocalEntry*>> byRaw_;
  std::map<std::string, fh::dav::Member> fetched_, remote_;
  std::vector<std::string> newEvents_;
  std::vector<Pending> pending_;
  std::vector<LocalEntry*> newEntries_;

  std::vector<Record> done_;  // the state after this sync
  std::map<std::string, std::deque<std::vector<std::string>>> replaced_;
  std::vector<std::vector<std::string>> appended_;
};

}  // namespace

Result Sync(const fs::path& dataFile, const Account& account, fh::Date today) {
  return Syncer(dataFile, account, today).Run();
}

std::optional<std::string> FindPassword(const Account& account, const fs::path& passwordFile, std::string& problem) {
  if (auto p = fh::LookupPassword("talo", account.user, account.url)) return p;
  if (passwordFile.empty()) {
    problem = "同期のパスワードがありません（秘密の保管庫にも Talo.ini の SyncPasswordFile にもありません）";
    return std::nullopt;
  }
  struct stat st {};
  if (::stat(passwordFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "パスワードのファイルが見つかりません：" + passwordFile.string();
    return std::nullopt;
  }
  if (st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
    problem = "パスワードのファイルはほかの人が読めないように（chmod 600）してください：" + passwordFile.string();
    return std::nullopt;
  }
  std::ifstream in(passwordFile, std::ios::binary);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace schedule::caldav
