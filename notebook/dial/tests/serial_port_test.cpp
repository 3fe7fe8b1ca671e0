// The modem is the master side of a pseudo-terminal; the port is its slave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "notebook/auto_dial.h"
#include "notebook/serial_port.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;

// The iterator's own descriptor is in the count as well. It is there each time, so two counts
// compare, and an equal count shows that no port was left open.
int OpenFds() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// A Hayes modem on the master side: it answers "OK" to each command line it
// receives, unless it is silent (a port with nothing behind it), and keeps
// everything the port sent.
class Modem {
 public:
  // The master is non-blocking so that Take returns when nothing is waiting. The thread starts
  // last, once the descriptor and device name are in place.
  explicit Modem(bool answers = true) : answers_(answers) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(::grantpt(master_), 0);
    EXPECT_EQ(::unlockpt(master_), 0);
    slave_ = ::ptsname(master_);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    listener_ = std::thread([this] { Listen(); });
  }
  ~Modem() {
    Stop();
    HangUpLine();
  }
  const std::string& device() const { return slave_; }
  // Everything the port sent so far.
  std::string Received() {
    // Ends the listener first, so the modem answers nothing after this call; it belongs after the
    // dialling. The Take that follows picks up what arrived since the listener's last pass.
    Stop();
    Take();
    return received_;
  }
  // Closing the master makes later writes on the port's side fail. The -1 turns later reads and
  // answers, and the destructor's call, into no-ops.
  void HangUpLine() {
    std::lock_guard lock(mutex_);
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  // Reads what came; true when a command line ended with it.
  bool Take() {
    std::lock_guard lock(mutex_);
    bool line_ended = false;
    char buf[256];
    for (ssize_t n; master_ >= 0 && (n = ::read(master_, buf, sizeof buf)) > 0;) {
      received_.append(buf, static_cast<std::size_t>(n));
      line_ended =
          line_ended || std::string_view(buf, static_cast<std::size_t>(n)).find('\r') != std::string_view::npos;
    }
    return line_ended;
  }
  void Listen() {
    while (!stop_) {
      if (Take() && answers_) {
        // Take has let go of the mutex, so the line may have been hung up in between and master_
        // is checked again.
        std::lock_guard lock(mutex_);
        if (master_ >= 0) (void)::write(master_, "\r\nOK\r\n", 6);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Stop() {
    stop_ = true;
    if (listener_.joinable()) listener_.join();
  }

  bool answers_;
  int master_ = -1;
  std::string slave_, received_;
  // Guards master_ and received_ between the listener and the test's thread.
  std::mutex mutex_;
  std::atomic<bool> stop_ = false;
  std::thread listener_;
};

// The boxes, answered from the test; every box shown is recorded.
class FakeUser : public DialUser {
 public:
  // on_box runs while the box is open, after AutoDial has opened the port and had its answer from
  // the modem, so a test can inspect the line or break it there.
  bool Confirm(const std::string& text) override {
    shown.push_back("confirm: " + text);
    if (on_box) on_box();
    return confirm;
  }
  std::string AskNumber(const std::string& found) override {
    shown.push_back("ask: " + found);
    if (on_box) on_box();
    return answer ? *answer : found;
  }
  void Show(std::string_view message) override { shown.push_back(std::string(message)); }

  bool confirm = true;
  // Unset takes the offered number as it is; an empty string plays a cancelled box, which AutoDial
  // sees as nothing to dial.
  std::optional<std::string> answer;
  std::function<void()> on_box;
  std::vector<std::string> shown;
};

// "COM1,n,8,1" and "COM1:,n,8,1" are what Open would build from a setting without a speed; both
// have to give nothing, as there is no default speed.
TEST(LineSettings, ReadFromThePortSetting) {
  struct Case {
    const char* desc;
    std::optional<LineSettings> want;
  };
  const Case cases[] = {
      {"COM1:2400,n,8,1", LineSettings{"/dev/ttyS0", 2400, 'n', 8, 1}},
      {"com4:9600,n,8,1", LineSettings{"/dev/ttyS3", 9600, 'n', 8, 1}},
      {"COM2:96,n,8,1", LineSettings{"/dev/ttyS1", 9600, 'n', 8, 1}},  // the short form of MODE
      {"/dev/ttyUSB0:115200,n,8,1", LineSettings{"/dev/ttyUSB0", 115200, 'n', 8, 1}},
      {"COM1:1200,e,7,2,n,8,1", LineSettings{"/dev/ttyS0", 1200, 'e', 7, 2}},  // the setting's own line
      {"COM1:2400", LineSettings{"/dev/ttyS0", 2400, 'n', 8, 1}},
      {"COM5:2400,n,8,1", std::nullopt},
      {"COM1,n,8,1", std::nullopt},
      {"COM1:2401,n,8,1", std::nullopt},
      {"COM1:,n,8,1", std::nullopt},
      {"COM1:2400,x,8,1", std::nullopt},
      {"COM1:2400,n,9,1", std::nullopt},
      {"COM1:2400,n,8,3", std::nullopt},
      {"ttyS0:2400,n,8,1", std::nullopt},
      {"\xff\x01:\x02", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLineSettings(c.desc), c.want) << c.desc;
}

TEST(LineSettings, TheOptionsDialogsBoxesAndLists) {
  EXPECT_EQ(PortName("COM1:2400"), "COM1");
  EXPECT_EQ(PortSpeed("COM1:2400"), "2400");
  EXPECT_EQ(PortName("/dev/ttyUSB0:9600"), "/dev/ttyUSB0");
  EXPECT_EQ(PortSpeed("/dev/ttyUSB0:9600"), "9600");
  EXPECT_EQ(PortSpeed("COM1"), "");
  EXPECT_EQ(SpeedChoices(), (std::vector<std::string>{"1200", "2400", "4800", "9600", "19200"}));

  const fs::path dev = fs::path(testing::TempDir()) / ("fenko_dev_" + std::to_string(::getpid()));
  fs::remove_all(dev);
  fs::create_directories(dev);
  // ttyS5 and null have neither of the wanted prefixes and have to stay out. Ordered by length and
  // then by name, ttyACM0 and ttyUSB0 come before ttyUSB10.
  for (const char* name : {"ttyUSB10", "ttyS5", "ttyUSB2", "ttyACM0", "null", "ttyUSB0"}) std::ofstream(dev / name);
  const std::string d = dev.string();
  EXPECT_EQ(PortChoices(dev), (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", d + "/ttyACM0", d + "/ttyUSB0",
                                                        d + "/ttyUSB2", d + "/ttyUSB10"}));
  EXPECT_EQ(PortChoices(dev / "missing").size(), 4u);
  fs::remove_all(dev);
}

// The selection holds full-width digits and a second line with a command. The filter drops the
// line break and the letters A, T and Z, so one dial command goes out, after the "AT" check and
// before the hang-up.
TEST(AutoDial, ASelectionIsDialledThenTheModemHangsUp) {
  Modem modem;
  FakeUser user;
  termios seen{};
  user.on_box = [&] {
    // The line settings while the port is open, read through a second descriptor.
    const int fd = ::open(modem.device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::tcgetattr(fd, &seen), 0);
    ::close(fd);
  };
  // Counted after the Modem exists, so its master is in both counts and a difference would come
  // from the port.
  const int fds = OpenFds();
  const auto outcome = AutoDial({modem.device() + ":9600", "ATDT", "０３－１２３４－５６７８\r\nATZ", "memo"}, user);
  EXPECT_EQ(outcome, DialOutcome::kDialled);
  EXPECT_EQ(modem.Received(), "AT\r\nATDT03-1234-5678\r\nath\r\n");
  EXPECT_EQ(user.shown,
            (std::vector<std::string>{"confirm: 03-1234-5678に電話します", "つながったらOKボタンを押してください"}));
  EXPECT_EQ(OpenFds(), fds);

  EXPECT_EQ(::cfgetospeed(&seen), B9600);
  EXPECT_EQ(::cfgetispeed(&seen), B9600);
  // The ",n,8,1" that Open appends shows up as eight data bits, no parity and one stop bit.
  EXPECT_EQ(seen.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(seen.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_NE(seen.c_cflag & CLOCAL, 0u);
  EXPECT_EQ(seen.c_oflag & OPOST, 0u);  // raw: CR LF leave as they are
}

// An empty selection sends AutoDial to AskNumber with the number from the memo. "117 " keeps its
// space, since just the selection path strips spaces; "あいう" has no dial character in it, which
// ends as cancelled.
TEST(AutoDial, TheNumberOfTheMemoIsOfferedAndTheAnswerDialled) {
  struct Case {
    const char* name;
    std::optional<std::string> answer;
    std::string sent;
    DialOutcome outcome;
  };
  const Case cases[] = {
      {"taken as found", std::nullopt, "AT\r\nATD03-1234-5678\r\nath\r\n", DialOutcome::kDialled},
      {"typed", "117 ", "AT\r\nATD117 \r\nath\r\n", DialOutcome::kDialled},
      {"cancelled", "", "AT\r\n", DialOutcome::kCancelled},
      {"nothing to dial", "あいう", "AT\r\n", DialOutcome::kCancelled},
  };
  for (const auto& c : cases) {
    Modem modem;
    FakeUser user;
    user.answer = c.answer;
    const int fds = OpenFds();
    EXPECT_EQ(AutoDial({modem.device() + ":2400", "ATD", "", "電話は03-1234-5678です"}, user), c.outcome) << c.name;
    EXPECT_EQ(modem.Received(), c.sent) << c.name;
    EXPECT_EQ(user.shown.front(), "ask: 03-1234-5678") << c.name;
    EXPECT_EQ(OpenFds(), fds) << c.name;
  }
}

// The "AT" check goes out before the question, so it is there even when the user declines; no dial
// or hang-up command follows.
TEST(AutoDial, CancelSendsNothingAndClosesThePort) {
  Modem modem;
  FakeUser user;
  user.confirm = false;
  const int fds = OpenFds();
  EXPECT_EQ(AutoDial({modem.device() + ":2400", "ATDT", "03-1234-5678", ""}, user), DialOutcome::kCancelled);
  EXPECT_EQ(modem.Received(), "AT\r\n");
  EXPECT_EQ(OpenFds(), fds);
}

// Covers a device that does not exist, a COM number outside 1 to 4, settings that do not parse and
// a regular file, which opens but fails isatty. They end alike: one message, no question, no
// descriptor left.
TEST(AutoDial, APortThatCannotBeUsedShowsTheInitialisationMessage) {
  const fs::path file = fs::path(testing::TempDir()) / ("fenko_not_a_tty_" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  for (const std::string& setting : std::vector<std::string>{"/dev/fenko-no-such-port:2400", "COM9:2400", "garbage", "",
                                                             file.string() + ":2400", "\x81\x40:\xff"}) {
    FakeUser user;
    const int fds = OpenFds();
    EXPECT_EQ(AutoDial({setting, "ATDT", "03-1234-5678", ""}, user), DialOutcome::kPortFailed) << setting;
    EXPECT_EQ(user.shown, (std::vector<std::string>{"RS-232Cポートの初期化に失敗しました"})) << setting;
    EXPECT_EQ(OpenFds(), fds) << setting;
  }
  fs::remove(file);
}

// A port that opens but has no modem behind it (nothing answers "AT") is
// reported before anything is asked, and nothing is dialled.
TEST(AutoDial, APortWithoutAModemIsReportedBeforeTheQuestion) {
  // One run with a selection and one without, as these lead to different boxes; neither may open.
  for (const char* selection : {"03-1234-5678", ""}) {
    Modem modem(false);
    FakeUser user;
    const int fds = OpenFds();
    DialRequest request{modem.device() + ":2400", "ATDT", selection, "℡ 03-1234-5678"};
    request.modem_wait = std::chrono::milliseconds(200);
    EXPECT_EQ(AutoDial(request, user), DialOutcome::kNoModem) << selection;
    EXPECT_EQ(user.shown, (std::vector<std::string>{"モデムが応答しません\r\n\r\n" + modem.device()})) << selection;
    EXPECT_EQ(modem.Received(), "AT\r\n") << selection;
    EXPECT_EQ(OpenFds(), fds) << selection;
  }
}

// The hang-up happens inside Confirm, after the "AT" check has passed, so the dial command is the
// write that fails. Closing still succeeds and adds no message.
TEST(AutoDial, AWriteThatFailsShowsItsMessageAndClosesThePort) {
  Modem modem;
  FakeUser user;
  user.on_box = [&] { modem.HangUpLine(); };  // the other end goes away while the box is open
  const int fds = OpenFds();
  EXPECT_EQ(AutoDial({modem.device() + ":2400", "ATDT", "117", ""}, user), DialOutcome::kWriteFailed);
  EXPECT_EQ(user.shown, (std::vector<std::string>{"confirm: 117に電話します", "WriteCommエラーです"}));
  EXPECT_EQ(OpenFds(), fds - 1);  // the port, and the modem's own end that went away
}

TEST(SerialPortTest, ALineThatTakesNothingMoreFailsTheWriteInsteadOfHanging) {
  Modem modem;  // never reads
  auto port = SerialPort::Open(modem.device() + ":9600");
  ASSERT_TRUE(port);
  port->SetSendTimeout(std::chrono::milliseconds(50));
  EXPECT_FALSE(port->Write(std::string(4 << 20, '0')));  // far more than the line buffers
  // A failed write flushes its output but leaves the port open, so Close still has a descriptor to
  // close.
  EXPECT_TRUE(port->Close());
  EXPECT_FALSE(port->Write("ath\r\n"));  // a closed port writes nothing
  EXPECT_TRUE(port->Close());            // and closing again does nothing
}

}  // namespace
}  // namespace notebook
