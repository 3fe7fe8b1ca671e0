// The close request between FENKO and a running TALO over a real socket: the
// answers, a socket taken over by a newer calendar, a socket left by a crash,
// a client that never writes.
#include "schedule/talo_link.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace {

using schedule::AskTaloToClose;
using schedule::CloseAnswer;
using schedule::CloseRequests;
using namespace std::chrono_literals;

// Gives each test a folder with the process id in its name, so that test programs running side by
// side do not share a socket.
class TaloLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("talo-link-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    socket_ = folder_ / "talo.socket";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Asks on another thread while `server` polls here, as the calendar's timer does.
  CloseAnswer AskWhilePolling(CloseRequests& server, const std::function<bool()>& close) {
    // `close` runs on the test's own thread, so tests can count calls in plain locals. The
    // client's 2 s limit ends the loop even when no answer comes.
    auto asked = std::async(std::launch::async, [&] { return AskTaloToClose(socket_, 2s); });
    while (asked.wait_for(10ms) != std::future_status::ready) server.Poll(close);
    return asked.get();
  }

  std::filesystem::path folder_, socket_;
};

// No socket file exists, so connect fails at once and the 200 ms are not used up.
TEST_F(TaloLinkTest, NothingListening) { EXPECT_EQ(AskTaloToClose(socket_, 200ms), CloseAnswer::kNoneRunning); }

TEST_F(TaloLinkTest, TheCalendarClosesOrSaysItIsBusy) {
  auto server = CloseRequests::Listen(socket_);
  ASSERT_TRUE(server);
  int closes = 0;
  // A busy answer leaves the server listening, so the same one can be asked again below.
  EXPECT_EQ(AskWhilePolling(*server,
                            [&] {
                              ++closes;
                              return false;
                            }),
            CloseAnswer::kBusy);
  EXPECT_EQ(AskWhilePolling(*server,
                            [&] {
                              ++closes;
                              return true;
                            }),
            CloseAnswer::kClosed);
  // One call of the callback for each request.
  EXPECT_EQ(closes, 2);
  // The file still has this server's inode, so the destructor removes it.
  server.reset();
  EXPECT_FALSE(std::filesystem::exists(socket_));
  EXPECT_EQ(AskTaloToClose(socket_, 200ms), CloseAnswer::kNoneRunning);
}

TEST_F(TaloLinkTest, NoAnswerInTime) {
  auto server = CloseRequests::Listen(socket_);
  ASSERT_TRUE(server);
  // The kernel completes the connection from the listen queue without an accept, so this is
  // kNoAnswer after 100 ms and not kNoneRunning.
  EXPECT_EQ(AskTaloToClose(socket_, 100ms), CloseAnswer::kNoAnswer);  // nobody polls
}

TEST_F(TaloLinkTest, ANewerCalendarTakesTheSocketOver) {
  auto older = CloseRequests::Listen(socket_);
  // The second Listen renames its socket over the first one's, which gives the name a new inode.
  auto newer = CloseRequests::Listen(socket_);
  ASSERT_TRUE(older && newer);
  older.reset();  // leaves the newer one's socket in place
  ASSERT_TRUE(std::filesystem::exists(socket_));
  bool newerClosed = false;
  // The assignment yields true, so the lambda both records the call and reports the calendar as
  // closed.
  EXPECT_EQ(AskWhilePolling(*newer, [&] { return newerClosed = true; }), CloseAnswer::kClosed);
  EXPECT_TRUE(newerClosed);
}

// A client asking while calendars start (FENKO, or a test waiting for the
// socket) finds either no socket file or one that listens, never a file that
// refuses it: "none running" would start a second calendar.
TEST_F(TaloLinkTest, TheSocketFileOnlyEverNamesAListeningCalendar) {
  // Keeps every listener open until the test ends, so a refusal would mean that the name led to a
  // socket not yet listening. Only the starter thread touches the vector.
  std::vector<std::unique_ptr<CloseRequests>> servers;
  std::atomic<bool> starting{true};
  std::thread starter([&] {
    for (int i = 0; i < 300; ++i) servers.push_back(CloseRequests::Listen(socket_));
    starting = false;
  });
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_.c_str());
  int refused = 0;
  while (starting) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // Only ECONNREFUSED counts. Before the first rename there is no file (ENOENT), and as nobody
    // accepts, a full queue gives EAGAIN on this non-blocking socket; both are expected.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED) ++refused;
    ::close(fd);
  }
  starter.join();
  EXPECT_EQ(refused, 0);
  // After 300 rounds only talo.socket remains, as each name with the process id was renamed onto
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);  // no name of a setup is left
}

TEST_F(TaloLinkTest, ASocketLeftByACrashIsNoCalendarAndIsReplaced) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_.c_str());
  // bind alone creates the file; listen is never called on this socket.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);  // the file stays, nobody listens
  EXPECT_EQ(AskTaloToClose(socket_, 200ms), CloseAnswer::kNoneRunning);
  // Listen replaces the file because it is a socket; a regular file of that name would give
  // nullptr.
  auto server = CloseRequests::Listen(socket_);
  ASSERT_TRUE(server);
  EXPECT_EQ(AskWhilePolling(*server, [] { return true; }), CloseAnswer::kClosed);
}

// The client does write, but "quit\n" is neither request, so Poll calls no callback.
TEST_F(TaloLinkTest, AClientThatSaysNothingClosesNothing) {
  auto server = CloseRequests::Listen(socket_);
  ASSERT_TRUE(server);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_.c_str());
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::send(fd, "quit\n", 5, MSG_NOSIGNAL);
  bool closed = false;
  // One call on the same thread is enough: the connection and its bytes already wait in the
  // kernel.
  server->Poll([&] { return closed = true; });
  ::close(fd);
  EXPECT_FALSE(closed);
}

TEST_F(TaloLinkTest, FenkoClosesTheCalendarOfItsOwnDirectoryOnly) {
  ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  // With XDG_RUNTIME_DIR set to the test's folder, the derived path stays inside it. The directory
  // "other" need not exist, as weakly_canonical accepts a missing tail.
  socket_ = schedule::TaloSocketPath(folder_ / "other");
  auto other = CloseRequests::Listen(socket_);
  ASSERT_TRUE(other);
  // "home" hashes to another socket name, where nothing listens, although the other calendar is
  // up.
  EXPECT_EQ(schedule::CloseRunningTalo(folder_ / "home"), CloseAnswer::kNoneRunning);
  auto asked = std::async(std::launch::async, [&] { return schedule::CloseRunningTalo(folder_ / "other"); });
  while (asked.wait_for(10ms) != std::future_status::ready) other->Poll([] { return true; });
  EXPECT_EQ(asked.get(), CloseAnswer::kClosed);
}

TEST_F(TaloLinkTest, TheCalendarIsAskedToShowADay) {
  auto server = CloseRequests::Listen(socket_);
  ASSERT_TRUE(server);
  struct Case {
    const char* date;
    schedule::ShowAnswer answer;
  };
  // The callback returns the answer listed here, so the cases test how answers travel and not how
  // dates are judged; "junk" reaches the callback like any other text.
  const Case cases[] = {{"96/04/12", schedule::ShowAnswer::kShown},
                        {"", schedule::ShowAnswer::kShown},
                        {"96/04/13", schedule::ShowAnswer::kLater},
                        {"junk", schedule::ShowAnswer::kRefused}};
  for (const Case& c : cases) {
    // Differs from every date in the table, so the case with "" also proves that the callback ran.
    std::string asked_for = "(none)";
    auto asked = std::async(std::launch::async, [&] { return schedule::AskTaloToShow(socket_, c.date, 2s); });
    while (asked.wait_for(10ms) != std::future_status::ready) {
      server->Poll([] { return false; },
                   [&](std::string_view date) {
                     // Copied into a string, since the view ends with the line that Poll read.
                     asked_for = date;
                     return c.answer;
                   });
    }
    EXPECT_EQ(asked.get(), c.answer) << c.date;
    EXPECT_EQ(asked_for, c.date);
  }
  // A calendar that knows no show request (an older one) does not answer, and
  // a date with a line break in it is not sent.
  auto asked = std::async(std::launch::async, [&] { return schedule::AskTaloToShow(socket_, "96/04/12", 300ms); });
  while (asked.wait_for(10ms) != std::future_status::ready) server->Poll([] { return false; });
  // Poll without `show` closes the connection unanswered, so the client reads an empty answer.
  EXPECT_EQ(asked.get(), schedule::ShowAnswer::kNoAnswer);
  // Refused before connecting, so no polling is needed here.
  EXPECT_EQ(schedule::AskTaloToShow(socket_, "96/04/12\nclose"), schedule::ShowAnswer::kRefused);
}

TEST_F(TaloLinkTest, OneSocketPerApplicationDirectory) {
  ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  // The path is only hashed, so it need not exist; the spellings below must give the same name.
  const auto a = schedule::TaloSocketPath("/home/u/fenko");
  EXPECT_EQ(a.parent_path(), folder_);
  EXPECT_EQ(schedule::TaloSocketPath("/home/u/fenko/"), a);
  EXPECT_EQ(schedule::TaloSocketPath("/home/u/./fenko"), a);
  EXPECT_NE(schedule::TaloSocketPath("/home/u/other"), a);
}

}  // namespace
