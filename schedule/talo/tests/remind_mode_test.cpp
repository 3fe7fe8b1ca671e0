// `talo --remind` as the desktop's autostart entry starts it, on a session bus
// of the test's own with the tests' notification service, under the real
// clock: it reminds of an entry due now and of one added while it runs, and
// ends when the session asks it to. Without any bus it says so on stderr and
// ends; the calendar window without a bus still opens and works.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/datetime.h"
#include "formshost/desktop/testing.h"
#include "formshost/format.h"
#include "schedule/datafile.h"
#include "schedule/talo_link.h"
#include "talo_process_test.h"

namespace {

namespace dt = fh::desktop::testing;
using namespace std::chrono_literals;

class RemindModeTest : public TaloProcessTest {
 protected:
  void SetUp() override {
    TaloProcessTest::SetUp();
    dat_ = root_ / "home" / "TALO.DAT";
  }

  // Starts talo with `args`, its standard error on a pipe.
  pid_t StartTalo(const std::vector<std::string>& args) { return TaloProcessTest::StartTalo(args, true); }

  // Standard error of the program up to the first line holding `text` (or all
  // of it once the program closed it); the limit only bounds a failing test.
  std::string ErrorOutputUntil(const std::string& text) {
    std::string said;
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (said.find(text) == std::string::npos && std::chrono::steady_clock::now() < limit) {
      pollfd p{err_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(err_, buffer, sizeof buffer);
      if (n <= 0) break;
      said.append(buffer, static_cast<std::size_t>(n));
    }
    return said;
  }

  // An entry `ahead` from now by the real clock, as TALO.DAT writes it.
  static std::pair<std::string, std::string> EntryAhead(std::chrono::minutes ahead) {
    const fh::DateTime at = fh::Clock::now() + ahead;
    return {fh::Format(fh::DateOf(at), "yy/mm/dd"), fh::Format(at, "hh:nn")};
  }
  static std::string Announced(const std::pair<std::string, std::string>& entry, const std::string& what) {
    const std::string full_date = "20" + entry.first;  // the test runs this century
    return entry.second + " " + what + "|" + full_date + " " + entry.second + " から";
  }

  std::filesystem::path dat_;
};

TEST_F(RemindModeTest, RemindsOfEntriesDueAndAddedUntilTheSessionEnds) {
  dt::SessionBus bus;
  dt::NotificationService service;
  const auto first = EntryAhead(5min);
  schedule::AppendEntry(dat_, first.first, first.second + " 会議", "");
  const pid_t talo = StartTalo({"--remind"});
  EXPECT_EQ(service.nextCall(), Announced(first, "会議"));
  const auto added = EntryAhead(3min);
  schedule::AppendEntry(dat_, added.first, added.second + " 電話", "");
  EXPECT_EQ(service.nextCall(), Announced(added, "電話"));
  ::kill(talo, SIGTERM);
  EXPECT_EQ(WaitForExit(talo), 0);
  EXPECT_EQ(service.callsSoFar(), std::vector<std::string>{});
}

TEST_F(RemindModeTest, TheCalendarWindowRemindsWhileItRuns) {
  dt::SessionBus bus;
  dt::NotificationService service;
  const auto due = EntryAhead(10min);
  schedule::AppendEntry(dat_, due.first, due.second + " 会議", "");
  StartTalo({});
  EXPECT_EQ(service.nextCall(), Announced(due, "会議"));
}

TEST_F(RemindModeTest, WithoutASessionBusItSaysSoAndEnds) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", dt::kNoBus, 1);
  const pid_t talo = StartTalo({"--remind"});
  EXPECT_NE(ErrorOutputUntil("\n").find("リマインダーは使えません"), std::string::npos);
  EXPECT_EQ(WaitForExit(talo), 1);
}

TEST_F(RemindModeTest, TheCalendarWithoutASessionBusStillOpensAndCloses) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", dt::kNoBus, 1);
  const pid_t talo = StartTalo({"96/04/01"});
  EXPECT_NE(ErrorOutputUntil("リマインダー").find("リマインダーは使えません"), std::string::npos);
  // The line comes once the window is shown: it answers FENKO's request.
  const std::filesystem::path socket = schedule::TaloSocketPath(root_ / "home");
  schedule::CloseAnswer answer = schedule::CloseAnswer::kBusy;
  const auto limit = std::chrono::steady_clock::now() + 20s;
  while (answer != schedule::CloseAnswer::kClosed && std::chrono::steady_clock::now() < limit) {
    answer = schedule::AskTaloToClose(socket);
    if (answer != schedule::CloseAnswer::kClosed) std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(answer, schedule::CloseAnswer::kClosed);
  EXPECT_EQ(WaitForExit(talo), 0);
}

}  // namespace
