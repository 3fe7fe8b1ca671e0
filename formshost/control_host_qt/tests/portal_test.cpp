// The screen through the desktop portal, against a portal of our own
// (fake_portal) on a session bus of our own: a dbus-daemon the test starts.
// Each case: the picture or the message the user is shown, and whether the
// request was closed when the program gave up on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "formshost/control_host_qt/portal_screenshot.h"

// Runs the screen capture against a fake portal process on a private session bus. main starts the
// dbus-daemon and puts its address in the environment before the application object exists, then
// runs the tests. Each test starts a Portal in one mode, calls GrabScreenThroughPortal and
// compares the picture, the message and the log the fake wrote. The portal's bus name is shared by
// all cases, so they must run one after another, each waiting for the name to appear and to vanish
// again.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Returned by reference so that main can set it; it is empty until then, so nothing may build a
// path from it earlier.
fs::path& Folder() {
  static fs::path folder;
  return folder;
}

// Returns 0 when the program can't be started. The argv pointers lead into `copies`, which
// therefore has to live until posix_spawnp returns.
pid_t Spawn(std::initializer_list<std::string> args) {
  std::vector<char*> argv;
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

// The guard matters because kill with pid 0 would signal the test's own process group. waitpid
// reaps the child, so it has really ended on return.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

bool PortalOnBus() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.portal.Desktop");
}

// Polls about every 10 ms and runs the event loop between checks. The condition is tested before
// the clock, so it gets one check even with ms at 0.
template <class Done>
bool WaitFor(Done done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  return true;
}

// A file that doesn't exist reads as an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fake portal answering in `mode` for one test, its calls logged.
class Portal {
 public:
  explicit Portal(const std::string& mode) : log_(Folder() / (mode + ".log")) {
    // The log name depends only on the mode, so lines from an earlier portal of the same mode must
    // go first.
    fs::remove(log_);
    pid_ = Spawn({FAKE_PORTAL, mode, log_.string()});
    ready_ = pid_ > 0 && WaitFor(PortalOnBus, 5000);
  }
  ~Portal() {
    Stop(pid_);
    // Without this wait the next case could still find the old name on the bus, above all the case
    // that expects no portal.
    WaitFor([] { return !PortalOnBus(); }, 5000);
  }
  bool ready() const { return ready_; }
  std::string log() const { return Read(log_); }

 private:
  fs::path log_;
  pid_t pid_ = 0;
  bool ready_ = false;
};

const std::string kNoScreenshot =
    "デスクトップのポータルに画面を取得する機能 (Screenshot) がありません。"
    "xdg-desktop-portal と、デスクトップに合うバックエンド (gnome, kde など) を入れてください。";

TEST(PortalScreenshot, AnAnswerGivesThePictureTakenWithoutAskingTheUser) {
  Portal portal("answers");
  ASSERT_TRUE(portal.ready());
  const fh::control_host_qt::ScreenShot shot = fh::control_host_qt::GrabScreenThroughPortal(5s);
  ASSERT_TRUE(shot.picture) << shot.failure;
  EXPECT_EQ(shot.failure, "");
  ASSERT_EQ(shot.picture->pixelWidth(), 4);
  ASSERT_EQ(shot.picture->pixelHeight(), 3);
  // COLORREF keeps red in the low byte: pixel (1, 2) is red 60, green 160, blue 200, or 0xC8A03C.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(shot.picture->pixel(x, y), static_cast<COLORREF>(x * 60 | (y * 80) << 8 | 200 << 16)) << x << "," << y;
  EXPECT_EQ(portal.log(), "screenshot interactive=false\n");
  EXPECT_FALSE(fs::exists(Folder() / "answers.log.png")) << "the portal's file is removed";
}

TEST(PortalScreenshot, EveryWayWithoutAPictureSaysWhyAndClosesWhatItGaveUp) {
  struct Case {
    const char* mode;  // nullptr: no portal on the bus at all
    std::chrono::milliseconds wait;
    std::string said;
    const char* log;
  } cases[] = {
      {"refuses", 5s, "画面の取得が許可されませんでした。デスクトップの設定で許可してから、もう一度選んでください。",
       "screenshot interactive=false\n"},
      {"never", 700ms,
       "デスクトップから画面が届きませんでした。確認の画面が出ていたら許可してから、もう一度選んでください。",
       "screenshot interactive=false\nclosed\n"},
      {"no-shots", 5s, kNoScreenshot, ""},
      {nullptr, 5s, kNoScreenshot, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode ? c.mode : "no portal");
    std::unique_ptr<Portal> portal;
    if (c.mode) {
      portal = std::make_unique<Portal>(c.mode);
      ASSERT_TRUE(portal->ready());
    }
    const fh::control_host_qt::ScreenShot shot = fh::control_host_qt::GrabScreenThroughPortal(c.wait);
    EXPECT_FALSE(shot.picture);
    EXPECT_EQ(shot.failure, c.said);
    if (portal) {
      const std::string want = c.log;
      // The log is written by another process and may lag behind the returned call, so it is
      // polled.
      EXPECT_TRUE(WaitFor([&] { return portal->log() == want; }, 3000)) << portal->log();
    }
  }
}

}  // namespace

// A session bus of the test's own for the whole run.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  Folder() = fs::temp_directory_path() / ("portal-test-" + std::to_string(getpid()));
  fs::create_directories(Folder());
  const fs::path socket = Folder() / "bus";
  // --nofork keeps the daemon as our direct child, so this pid is the one to stop.
  const pid_t bus =
      Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket.string()});
  if (bus <= 0) {
    std::fprintf(stderr, "dbus-daemon could not be started\n");
    return 1;
  }
  // Waits up to 200 times 25 ms, 5 seconds, for the daemon to create its socket.
  for (int i = 0; i < 200 && !fs::exists(socket); ++i) usleep(25000);
  // Must come before the first use of sessionBus(), which connects once and keeps that connection.
  // Spawned portals inherit the address through environ.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket.string()).c_str(), 1);
  int rc = 1;
  {
    QCoreApplication app(argc, argv);
    rc = RUN_ALL_TESTS();
  }
  Stop(bus);
  fs::remove_all(Folder());
  return rc;
}
