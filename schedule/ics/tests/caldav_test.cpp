// The sync of TALO.DAT against a real CalDAV server (Radicale) on loopback:
// two application directories stand for two machines sharing one calendar.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "formshost/codepage.h"
#include "formshost/textfile.h"
#include "schedule/caldav_sync.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using schedule::caldav::Account;
using schedule::caldav::Result;

const fh::Date kToday = fh::MakeDate(2026, 12, 1);

int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);
  return ntohs(a.sin_port);
}

// Whether process `pid` itself listens on `port` of the loopback address: the
// listening socket of /proc/net/tcp is one of the process's descriptors. A
// port that merely answers may be another test's server that took it first.
bool ListensOn(pid_t pid, int port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  char wanted[16];
  std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
  std::string inode;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, node;
    fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> node;
    if (local == wanted && state == "0A") inode = node;
  }
  if (inode.empty()) return false;
  const std::string socket = "socket:[" + inode + "]";
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code unreadable;
    if (fs::read_symlink(fd.path(), unreadable).string() == socket) return true;
  }
  return false;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = std::min(rest.find(':'), rest.size());
    if (::access((std::string(rest.substr(0, colon)) + "/" + program).c_str(), X_OK) == 0) return true;
    rest.remove_prefix(std::min(colon + 1, rest.size()));
  }
  return false;
}

// Radicale with a fresh storage folder, htpasswd users and the calendar
// "alice/cal".
class Radicale {
 public:
  explicit Radicale(const fs::path& dir) : dir_(dir) {
    fs::create_directories(dir / "store/collection-root/alice/cal");
    std::ofstream(dir / "store/collection-root/alice/cal/.Radicale.props") << R"({"tag": "VCALENDAR"})";
    std::ofstream(dir / "users") << "alice:secret\n";
    Start();
  }
  ~Radicale() { Stop(); }

  // Starts on a free port (a new one when another program took it first)
  // and returns once this server listens there.
  void Start() {
    for (int attempt = 0; attempt < 10 && pid_ <= 0; ++attempt) {
      port_ = port_ ? port_ : FreePort();
      WriteConfig();
      const std::string config = (dir_ / "config").string();
      const char* argv[] = {"radicale", "--config", config.c_str(), nullptr};
      if (::posix_spawnp(&pid_, "radicale", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) break;
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!ListensOn(pid_, port_)) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {  // it could not listen there
          pid_ = 0;
          port_ = 0;
          break;
        }
        if (std::chrono::steady_clock::now() > giveUp) {
          Stop();
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }
  bool Running() const { return pid_ > 0; }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/alice/cal/"; }
  // The calendar's folder in the server's storage, where a test puts an
  // event another client wrote.
  fs::path Folder() const { return dir_ / "store/collection-root/alice/cal"; }
  int Events() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "store/collection-root/alice/cal"))
      n += e.path().extension() == ".ics";
    return n;
  }

 private:
  void WriteConfig() {
    std::ofstream(dir_ / "config") << "[server]\nhosts = 127.0.0.1:" << port_
                                   << "\n[auth]\ntype = htpasswd\nhtpasswd_filename = " << (dir_ / "users").string()
                                   << "\nhtpasswd_encryption = plain\n[storage]\nfilesystem_folder = "
                                   << (dir_ / "store").string() << "\n[rights]\ntype = owner_only\n"
                                   << "[logging]\nlevel = warning\n";
  }
  fs::path dir_;
  int port_ = 0;
  pid_t pid_ = 0;
};

class CalDavSync : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("caldav_test_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "a");
    fs::create_directories(root_ / "b");
    ASSERT_TRUE(OnPath("radicale"))
        << "radicale (the CalDAV server of these tests) is not installed: run scripts/setup";
    server_ = std::make_unique<Radicale>(root_ / "server");
    ASSERT_TRUE(server_->Running()) << "radicale did not start";
  }
  void TearDown() override {
    fh::SetFaultHook({});
    server_.reset();
    fs::remove_all(root_);
  }

  fs::path Dat(const char* machine) const { return root_ / machine / "TALO.DAT"; }
  void Write(const char* machine, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += fh::ToCp932(l) + "\r\n";
    fh::ReplaceFile(Dat(machine), bytes);
  }
  void Append(const char* machine, const std::string& line) {
    fh::AppendToFile(Dat(machine), fh::ToCp932(line) + "\r\n");
  }
  std::vector<std::string> Lines(const char* machine) const { return fh::ReadTextLines(Dat(machine)); }
  // The entries in order, for comparing two machines whose order differs.
  std::vector<std::string> Sorted(const char* machine) const {
    auto l = Lines(machine);
    std::sort(l.begin(), l.end());
    return l;
  }
  Result Sync(const char* machine, const std::string& password = "secret") {
    return schedule::caldav::Sync(Dat(machine), Account{server_->Url(), "alice", password, std::chrono::seconds(20)},
                                  kToday);
  }
  Result SyncOk(const char* machine) {
    const Result r = Sync(machine);
    EXPECT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages[0]);
    return r;
  }

  fs::path root_;
  std::unique_ptr<Radicale> server_;
};

const std::vector<std::string> kSchedule = {
    "26/12/24 クリスマス", "12/25 年中行事", "05 月例", "27/01/05 10:00 打合せ ▼", "メモ１", "メモ２",
    "26/12/10 買い物 ▼",   "　牛乳",
};

TEST_F(CalDavSync, TwoMachinesStayInStepThroughAddsEditsAndDeletes) {
  Write("a", kSchedule);
  Result r = SyncOk("a");
  EXPECT_EQ(r.sent, 5);
  EXPECT_EQ(server_->Events(), 5);
  // The yearly and monthly entries, the timed one and the notes come down as they are.
  r = SyncOk("b");
  EXPECT_EQ(r.received, 5);
  EXPECT_EQ(Sorted("b"), Sorted("a"));
  const std::string before = fh::ReadFileBytes(Dat("b"));
  EXPECT_EQ(SyncOk("b").Summary(), "同期しました：送信 0 件、受信 0 件、削除 0 件、競合 0 件");
  EXPECT_EQ(fh::ReadFileBytes(Dat("b")), before);

  // Machine b adds, edits and deletes; machine a gets the three, its other lines kept byte for byte.
  std::vector<std::string> b = Lines("b");
  std::replace(b.begin(), b.end(), std::string("05 月例"), std::string("05 月例の会"));
  b.erase(std::find(b.begin(), b.end(), std::string("26/12/24 クリスマス")));
  b.push_back("26/12/31 大晦日");
  Write("b", b);
  r = SyncOk("b");
  EXPECT_EQ(r.sent, 2);
  EXPECT_EQ(r.deleted, 1);
  SyncOk("a");
  EXPECT_EQ(Sorted("a"), Sorted("b"));
  EXPECT_EQ(Lines("a")[0], "12/25 年中行事");

  // And back from a.
  Append("a", "27/02/01 節分の準備");
  SyncOk("a");
  SyncOk("b");
  EXPECT_EQ(Sorted("a"), Sorted("b"));
  EXPECT_EQ(server_->Events(), 6);
}

TEST_F(CalDavSync, FirstSyncOfTwoFilledSidesMergesWithoutDuplicates) {
  Write("a", kSchedule);
  SyncOk("a");
  std::vector<std::string> b(kSchedule.begin(), kSchedule.begin() + 3);
  b.push_back("26/12/20 b だけ");
  Write("b", b);
  SyncOk("b");
  SyncOk("a");
  EXPECT_EQ(Sorted("a"), Sorted("b"));
  EXPECT_EQ(Lines("b").size(), kSchedule.size() + 1);
  EXPECT_EQ(server_->Events(), 6);
}

TEST_F(CalDavSync, SameEntryChangedOnBothSidesKeepsBoth) {
  Write("a", {"26/12/24 クリスマス", "26/12/25 休み"});
  SyncOk("a");
  SyncOk("b");
  Write("a", {"26/12/24 クリスマス会 a", "26/12/25 休み"});
  Write("b", {"26/12/24 クリスマス会 b", "26/12/25 休み"});
  SyncOk("a");
  const Result r = SyncOk("b");
  EXPECT_EQ(r.conflicts, 1);
  SyncOk("a");
  const std::vector<std::string> both = {"26/12/24 クリスマス会 a", "26/12/24 クリスマス会 b", "26/12/25 休み"};
  EXPECT_EQ(Sorted("a"), both);
  EXPECT_EQ(Sorted("b"), both);
  // Deleted here, changed there: the change stays.
  Write("a", {"26/12/24 クリスマス会 a", "26/12/24 クリスマス会 b"});
  Write("b", {"26/12/24 クリスマス会 a", "26/12/24 クリスマス会 b", "26/12/25 休み（変更）"});
  SyncOk("b");
  SyncOk("a");
  EXPECT_EQ(Sorted("a"), Sorted("b"));
  EXPECT_EQ(Lines("a").back(), "26/12/25 休み（変更）");
}

TEST_F(CalDavSync, AStaleSyncTokenFallsBackToTheWholeCollection) {
  Write("a", kSchedule);
  SyncOk("a");
  SyncOk("b");
  const fs::path state = schedule::caldav::StateFilePath(Dat("b"));
  std::string bytes = fh::ReadFileBytes(state);
  const std::size_t line = bytes.find("\r\n") + 2;
  ASSERT_EQ(bytes.compare(line, 6, "TOKEN\t"), 0) << bytes.substr(0, 80);
  bytes.replace(line, bytes.find("\r\n", line) - line, "TOKEN\thttp://radicale.org/ns/sync/0000");
  fh::ReplaceFile(state, bytes);
  Write("a", {"26/12/24 クリスマス", "12/25 年中行事", "05 月例", "26/12/31 大晦日"});
  SyncOk("a");
  const Result r = SyncOk("b");
  EXPECT_EQ(r.received, 1);
  EXPECT_EQ(r.deleted, 2);
  EXPECT_EQ(Sorted("b"), Sorted("a"));
}

// A weekly event TALO.DAT cannot hold as it is comes in as its occurrences,
// once, and goes again when it is deleted on the server.
TEST_F(CalDavSync, AnEventOfAnotherRecurrenceComesInAsItsOccurrences) {
  Write("a", {"26/12/24 クリスマス"});
  SyncOk("a");
  std::ofstream(server_->Folder() / "weekly.ics")
      << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VEVENT\r\nUID:weekly-1\r\n"
         "DTSTAMP:20261201T000000Z\r\nDTSTART;VALUE=DATE:20261207\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
         "SUMMARY:ゴミ出し\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  Result r = SyncOk("a");
  EXPECT_EQ(r.received, 1);
  ASSERT_FALSE(r.messages.empty());
  EXPECT_NE(r.messages.back().find("3件の予定として取り込みました"), std::string::npos) << r.messages.back();
  const std::vector<std::string> weekly = {"26/12/07 ゴミ出し", "26/12/14 ゴミ出し", "26/12/21 ゴミ出し",
                                           "26/12/24 クリスマス"};
  EXPECT_EQ(Sorted("a"), weekly);
  r = SyncOk("a");
  EXPECT_EQ(r.Summary(), "同期しました：送信 0 件、受信 0 件、削除 0 件、競合 0 件");
  EXPECT_EQ(Sorted("a"), weekly);
  EXPECT_EQ(server_->Events(), 2);
  fs::remove(server_->Folder() / "weekly.ics");
  r = SyncOk("a");
  EXPECT_EQ(r.deleted, 3);
  EXPECT_EQ(Lines("a"), std::vector<std::string>{"26/12/24 クリスマス"});
}

TEST_F(CalDavSync, CleanedUpEntriesStayOnTheServer) {
  Write("a", {"26/10/01 古い予定", "26/12/24 クリスマス"});
  SyncOk("a");
  Write("a", {"26/12/24 クリスマス"});  // moved to Talo.DON
  EXPECT_EQ(SyncOk("a").deleted, 0);
  EXPECT_EQ(server_->Events(), 2);
  SyncOk("a");
  EXPECT_EQ(Lines("a"), std::vector<std::string>{"26/12/24 クリスマス"});
}

TEST_F(CalDavSync, FailuresChangeNothing) {
  Write("a", kSchedule);
  const std::string bytes = fh::ReadFileBytes(Dat("a"));
  Result r = Sync("a", "wrong");
  EXPECT_FALSE(r.ok);
  ASSERT_FALSE(r.messages.empty());
  EXPECT_EQ(r.messages[0], "ユーザー名かパスワードが違います。何も変更しませんでした");
  server_->Stop();
  r = Sync("a");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.messages[0].find("サーバーに接続できません"), std::string::npos) << r.messages[0];
  EXPECT_EQ(fh::ReadFileBytes(Dat("a")), bytes);
  EXPECT_FALSE(fs::exists(schedule::caldav::StateFilePath(Dat("a"))));
  // Plain HTTP goes to loopback addresses only.
  r = schedule::caldav::Sync(Dat("a"), Account{"http://example.org/cal/", "alice", "secret"}, kToday);
  EXPECT_FALSE(r.ok);
}

TEST_F(CalDavSync, ServerStoppedMidSyncLosesAndDoublesNothing) {
  Write("a", kSchedule);
  SyncOk("a");
  SyncOk("b");
  Append("a", "26/12/30 掃除");
  Append("a", "26/12/31 大晦日");
  Write("b", {"26/12/24 クリスマス", "12/25 年中行事", "05 月例", "26/12/29 b の予定"});
  int requests = 0;
  fh::SetFaultHook([&](std::string_view step) {
    if (step == "sync.request" && ++requests == 3) server_->Stop();  // after the listing, the fetch and one put
  });
  const Result r = Sync("a");
  fh::SetFaultHook({});
  EXPECT_FALSE(r.ok);
  server_->Start();
  ASSERT_TRUE(server_->Running());
  SyncOk("a");
  SyncOk("b");
  SyncOk("a");
  EXPECT_EQ(Sorted("a"), Sorted("b"));
  EXPECT_EQ(Lines("a").size(), 6u);
  EXPECT_EQ(server_->Events(), 6);
}

TEST_F(CalDavSync, TwoThousandEntriesGoUpAndComeDown) {
  std::vector<std::string> many;
  for (int i = 0; i < 2000; ++i)
    many.push_back("27/" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "/1" +
                   std::to_string(i % 10) + " 予定 " + std::to_string(i));
  Write("a", many);
  EXPECT_EQ(SyncOk("a").sent, 2000);
  EXPECT_EQ(SyncOk("b").received, 2000);
  EXPECT_EQ(Sorted("b"), Sorted("a"));
}

// A sync killed at each of its steps (each request and each file step): the
// next sync completes, nothing lost, nothing doubled.
TEST_F(CalDavSync, KilledAtEveryStepTheNextSyncCompletes) {
  for (int stopAt = 1;; ++stopAt) {
    SCOPED_TRACE(stopAt);
    fs::remove_all(root_ / "a");
    fs::remove_all(root_ / "b");
    fs::create_directories(root_ / "a");
    fs::create_directories(root_ / "b");
    for (const auto& e : fs::directory_iterator(root_ / "server/store/collection-root/alice/cal"))
      if (e.path().extension() == ".ics") fs::remove(e.path());
    Write("a", {"26/12/24 クリスマス", "12/25 年中行事", "05 月例"});
    SyncOk("a");
    SyncOk("b");
    Write("a", {"26/12/24 クリスマス会", "12/25 年中行事", "26/12/31 大晦日"});
    Write("b", {"26/12/24 クリスマス", "12/25 年中行事", "05 月例", "26/12/30 掃除"});
    SyncOk("b");
    const pid_t child = ::fork();
    if (child == 0) {
      int point = 0;
      fh::SetFaultHook([&](std::string_view) {
        if (++point == stopAt) ::_exit(42);
      });
      Sync("a");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    SyncOk("a");
    SyncOk("b");
    SyncOk("a");
    const std::vector<std::string> expected = {"12/25 年中行事", "26/12/24 クリスマス会", "26/12/30 掃除",
                                               "26/12/31 大晦日"};
    EXPECT_EQ(Sorted("a"), expected);
    EXPECT_EQ(Sorted("b"), expected);
    EXPECT_EQ(server_->Events(), 4);
    if (WEXITSTATUS(status) == 0) break;  // the sync ran to its end before the point
  }
}

struct Finished {
  int status = -1;
  std::string output;
};

// Runs a program (looked up on PATH) with the environment `vars` and PATH,
// TZ and the offscreen platform; its exit status and standard output.
Finished Spawn(std::vector<std::string> args, std::vector<std::string> vars) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  vars.insert(vars.end(), {"TZ=JST-9", "QT_QPA_PLATFORM=offscreen"});
  if (const char* path = std::getenv("PATH")) vars.push_back(std::string("PATH=") + path);
  std::vector<char*> env, argv;
  for (std::string& v : vars) env.push_back(v.data());
  env.push_back(nullptr);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Finished run;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  char buf[4096];
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], buf, sizeof buf)) > 0;) run.output.append(buf, n);
  ::close(out[0]);
  int status = 0;
  if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

// `talo --sync` with the application directory `home`, without a secret service.
Finished TaloSync(const fs::path& home) {
  return Spawn({TALO_PROGRAM, "--sync"}, {"FENKO_HOME=" + home.string(), "DBUS_SESSION_BUS_ADDRESS=disabled:"});
}

TEST_F(CalDavSync, TaloSyncCommandUsesTheSettingsAndThePasswordFile) {
  const fs::path password = root_ / "password";
  std::ofstream(password) << "secret\n";
  fs::permissions(password, fs::perms::owner_read | fs::perms::owner_write);
  for (const char* machine : {"a", "b"})
    fh::ReplaceFile(root_ / machine / "Talo.ini",
                    "[Talo]\r\nCalendar=" + fh::ToCp932("現行") + "\r\nSyncUrl=" + server_->Url() +
                        "\r\nSyncUser=alice\r\nSyncPasswordFile=" + password.string() + "\r\n");
  Write("a", kSchedule);
  Finished run = TaloSync(root_ / "a");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "同期しました：送信 5 件、受信 0 件、削除 0 件、競合 0 件\n");
  run = TaloSync(root_ / "b");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "同期しました：送信 0 件、受信 5 件、削除 0 件、競合 0 件\n");
  EXPECT_EQ(Sorted("b"), Sorted("a"));

  // A password file others can read is not used; a wrong password changes nothing.
  const std::string bytes = fh::ReadFileBytes(Dat("b"));
  Append("b", "26/12/31 大晦日");
  const std::string appended = fh::ReadFileBytes(Dat("b"));
  fs::permissions(password, fs::perms::group_read, fs::perm_options::add);
  run = TaloSync(root_ / "b");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("chmod 600"), std::string::npos) << run.output;
  fs::permissions(password, fs::perms::group_read, fs::perm_options::remove);
  std::ofstream(password) << "wrong\n";
  run = TaloSync(root_ / "b");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "ユーザー名かパスワードが違います。何も変更しませんでした\n");
  EXPECT_EQ(fh::ReadFileBytes(Dat("b")), appended);
  EXPECT_NE(appended, bytes);

  // Without a server in Talo.ini.
  fh::ReplaceFile(root_ / "b" / "Talo.ini", "[Talo]\r\n");
  run = TaloSync(root_ / "b");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("SyncUrl"), std::string::npos) << run.output;
}

// A session bus of the test's own with a keyring daemon holding the
// password: Talo.ini names no password file.
TEST_F(CalDavSync, TaloSyncTakesThePasswordFromTheSecretService) {
  for (const char* program : {"dbus-run-session", "gnome-keyring-daemon", "secret-tool"})
    ASSERT_TRUE(OnPath(program)) << program << " is not installed: run scripts/setup";
  fh::ReplaceFile(root_ / "a" / "Talo.ini", "[Talo]\r\nSyncUrl=" + server_->Url() + "\r\nSyncUser=alice\r\n");
  Write("a", kSchedule);
  const fs::path home = root_ / "home";
  fs::create_directories(home / "run");
  fs::permissions(home / "run", fs::perms::owner_all);
  // The daemon's output goes elsewhere, so the pipe ends with the session.
  const std::string script =
      "printf unlock | gnome-keyring-daemon --unlock --daemonize --components=secrets >/dev/null 2>&1\n"
      "for i in $(seq 100); do\n"
      "  printf \"$1\" | secret-tool store --label=TALO service talo user alice url \"$2\" 2>/dev/null && break\n"
      "  sleep 0.1\n"
      "done\n"
      "exec \"$3\" --sync\n";
  const auto sync = [&](const std::string& password) {
    return Spawn({"dbus-run-session", "--", "sh", "-c", script, "sh", password, server_->Url(), TALO_PROGRAM},
                 {"FENKO_HOME=" + (root_ / "a").string(), "HOME=" + home.string(),
                  "XDG_DATA_HOME=" + (home / "data").string(), "XDG_RUNTIME_DIR=" + (home / "run").string()});
  };
  Finished run = sync("secret");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "同期しました：送信 5 件、受信 0 件、削除 0 件、競合 0 件\n");
  run = sync("wrong");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "ユーザー名かパスワードが違います。何も変更しませんでした\n");
}

}  // namespace
