// Reminders sent to a notification service of the test's own on a session bus
// of its own, under a simulated clock: at the lead time and once, by three
// programs at once, for an entry added while running, across clock changes,
// past a service that hangs or answers garbage, and without any bus.
#include "schedule/reminder_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/desktop/testing.h"
#include "schedule/datafile.h"

namespace {

namespace dt = fh::desktop::testing;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using Calls = std::vector<std::string>;

class ReminderServiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { loop_ = new dt::EventLoop; }
  static void TearDownTestSuite() {
    delete loop_;
    loop_ = nullptr;
  }
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) / ("reminder_service_" + std::to_string(::getpid()) + "_" +
                                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    dat_ = dir_ / "TALO.DAT";
  }
  void TearDown() override {
    fh::Clock::useRealTime();
    std::filesystem::remove_all(dir_);
  }

  static void SetClock(int hh, int mm, milliseconds extra = milliseconds(0)) {
    fh::Clock::simulate(fh::At(fh::MakeDate(2027, 1, 4), hours(hh) + minutes(mm) + extra));
  }
  void WriteData(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += fh::ToCp932(l) + "\r\n";
    std::ofstream(dat_, std::ios::binary) << out;
  }
  std::unique_ptr<schedule::ReminderService> StartRunner(std::ostream& err) {
    return schedule::ReminderService::Start({dir_, [this](fh::Date day) { opened_ = day; }}, err);
  }
  std::unique_ptr<schedule::ReminderService> StartRunner() { return StartRunner(err_); }
  static void Pump() { loop_->pump(); }

  static dt::EventLoop* loop_;
  std::filesystem::path dir_, dat_;
  std::ostringstream err_;
  std::optional<fh::Date> opened_;
};

dt::EventLoop* ReminderServiceTest::loop_ = nullptr;

TEST_F(ReminderServiceTest, NotifiesAtTheLeadTimeAndOnce) {
  dt::SessionBus bus;
  dt::NotificationService service;
  WriteData({"27/01/04 10:00 会議 ▼", "資料を持っていく", "27/01/04 昼食"});
  SetClock(9, 49);
  auto runner = StartRunner();
  ASSERT_TRUE(runner) << err_.str();
  ASSERT_TRUE(runner->Flush());
  EXPECT_EQ(service.callsSoFar(), Calls{});

  SetClock(9, 50);
  runner->Check();
  ASSERT_TRUE(runner->Flush());
  EXPECT_EQ(service.callsSoFar(), Calls{"10:00 会議|2027/01/04 10:00 から"});

  SetClock(9, 51);
  runner->Check();
  ASSERT_TRUE(runner->Flush());
  EXPECT_EQ(service.callsSoFar(), Calls{});
  EXPECT_EQ(err_.str(), "");
}

TEST_F(ReminderServiceTest, ThreeProgramsNotifyAnEntryOnce) {
  dt::SessionBus bus;
  dt::NotificationService service;
  WriteData({"27/01/04 10:00 会議"});
  SetClock(9, 55);
  std::vector<std::unique_ptr<schedule::ReminderService>> runners;
  for (int i = 0; i < 3; ++i) runners.push_back(StartRunner());  // each checks as it starts
  for (auto& runner : runners) {
    ASSERT_TRUE(runner);
    runner->Check();
  }
  for (auto& runner : runners) ASSERT_TRUE(runner->Flush());
  EXPECT_EQ(service.callsSoFar(), Calls{"10:00 会議|2027/01/04 10:00 から"});
}

TEST_F(ReminderServiceTest, AnEntryAddedWhileRunningIsNotified) {
  dt::SessionBus bus;
  dt::NotificationService service;
  SetClock(9, 0);
  auto runner = StartRunner();  // no TALO.DAT yet
  ASSERT_TRUE(runner);
  schedule::AppendEntry(dat_, "27/01/04", "09:05 電話する", "");
  EXPECT_EQ(service.nextCall(Pump), "09:05 電話する|2027/01/04 09:05 から");
  // A rewrite (an edit of the day) replaces the file; the changed entry is new.
  const schedule::Extraction day = schedule::ExtractDay(dat_, fh::MakeDate(2027, 1, 4));
  schedule::CommitEdit(dat_, day, "27/01/04 09:08 電話する\r\n");
  EXPECT_EQ(service.nextCall(Pump), "09:08 電話する|2027/01/04 09:08 から");
  ASSERT_TRUE(runner->Flush());
  EXPECT_EQ(service.callsSoFar(), Calls{});
}

// The runner wakes at every full minute of the clock, counted from the clock
// each time: a clock set forward into an entry's lead time is followed, and a
// clock set back does not repeat a reminder. (The simulated clock stands 100
// ms before a full minute, so the alarm rings soon.)
TEST_F(ReminderServiceTest, FollowsAClockThatIsSetForwardOrBack) {
  dt::SessionBus bus;
  dt::NotificationService service;
  WriteData({"27/01/04 10:00 会議", "27/01/04 10:05 来客"});
  SetClock(9, 0, seconds(59) + milliseconds(900));
  auto runner = StartRunner();
  ASSERT_TRUE(runner);
  SetClock(9, 52, seconds(59) + milliseconds(900));  // set forward
  EXPECT_EQ(service.nextCall(Pump), "10:00 会議|2027/01/04 10:00 から");
  SetClock(9, 45, seconds(59) + milliseconds(900));  // set back
  Pump();
  SetClock(9, 55, seconds(59) + milliseconds(900));
  EXPECT_EQ(service.nextCall(Pump), "10:05 来客|2027/01/04 10:05 から");
  ASSERT_TRUE(runner->Flush());
  EXPECT_EQ(service.callsSoFar(), Calls{});
}

TEST_F(ReminderServiceTest, AServiceThatHangsOrAnswersGarbageLosesNoLaterReminder) {
  for (const char* mode : {"--hang", "--garbage"}) {
    SCOPED_TRACE(mode);
    dt::SessionBus bus;
    dt::NotificationService service(mode);
    WriteData({"27/01/04 10:00 会議", "27/01/04 10:20 来客"});
    std::filesystem::remove(dir_ / "Talo.RMD");
    SetClock(9, 50);
    auto runner = StartRunner();
    ASSERT_TRUE(runner);
    EXPECT_EQ(service.nextCall(Pump), "10:00 会議|2027/01/04 10:00 から");
    SetClock(10, 10);
    runner->Check();
    EXPECT_EQ(service.nextCall(Pump), "10:20 来客|2027/01/04 10:20 から");
    EXPECT_EQ(err_.str(), "");
  }
}

TEST_F(ReminderServiceTest, AClickOnAReminderOpensItsDay) {
  dt::SessionBus bus;
  dt::NotificationService service("--click");
  WriteData({"27/01/05 00:05 早朝の便"});
  SetClock(23, 58);
  auto runner = StartRunner();
  ASSERT_TRUE(runner);
  EXPECT_EQ(service.nextCall(Pump), "00:05 早朝の便|2027/01/05 00:05 から");
  // The click comes after the call; the limit only bounds a failing test.
  const auto limit = std::chrono::steady_clock::now() + seconds(20);
  while (!opened_ && std::chrono::steady_clock::now() < limit) Pump();
  EXPECT_EQ(opened_, fh::MakeDate(2027, 1, 5));
}

TEST_F(ReminderServiceTest, WithoutASessionBusRemindersAreOffWithOneLine) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", dt::kNoBus, 1);
  WriteData({"27/01/04 10:00 会議"});
  SetClock(9, 55);
  std::ostringstream err;
  EXPECT_EQ(StartRunner(err), nullptr);
  const std::string said = err.str();
  EXPECT_NE(said.find("リマインダーは使えません"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
