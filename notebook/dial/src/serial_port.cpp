/*
 * Drives a modem line through termios. A setting such as "COM1:2400" is parsed into device, speed
 * and framing, the device is opened non-blocking and put in raw mode, and an object that owns the
 * descriptor then writes, reads and closes. Writing and reading each poll against one deadline, so
 * a line that stays blocked ends the call. Port and speed texts and the lists to choose from need
 * no open port. A descriptor of -1 marks a closed or moved-from port.
 */
#include "notebook/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <thread>
#include <utility>

namespace notebook {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The whole field has to be a number: "24x" or a value too large for int gives nothing. Negative
// values pass, so callers check the range.
std::optional<int> Number(std::string_view s) {
  s = Trim(s);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<std::string> DeviceOf(std::string_view name) {
  name = Trim(name);
  if (name.size() == 4 && Lower(name[0]) == 'c' && Lower(name[1]) == 'o' && Lower(name[2]) == 'm' && name[3] >= '1' &&
      name[3] <= '4') {
    // The names count from 1 and the devices from 0: '1' - 1 is '0', so "COM1" becomes /dev/ttyS0.
    return "/dev/ttyS" + std::string(1, static_cast<char>(name[3] - 1));
  }
  if (!name.empty() && name.front() == '/') return std::string(name);
  return std::nullopt;
}

struct Speed {
  int bps;
  speed_t code;
};
constexpr Speed kSpeeds[] = {{110, B110},     {150, B150},     {300, B300},     {600, B600},
                             {1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                             {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};

// Short forms are looked up before full speeds; they cannot clash, since the lowest full speed is
// 110 and the highest short form 96.
std::optional<int> SpeedOf(std::string_view text) {
  const auto v = Number(text);
  if (!v) return std::nullopt;
  // The short forms of the old MODE command: the first two digits.
  constexpr std::pair<int, int> kShort[] = {{11, 110},  {15, 150},  {30, 300},  {60, 600},  {12, 1200},
                                            {24, 2400}, {48, 4800}, {96, 9600}, {19, 19200}};
  for (const auto& [brief, bps] : kShort) {
    if (*v == brief) return bps;
  }
  for (const auto& s : kSpeeds) {
    if (s.bps == *v) return *v;
  }
  return std::nullopt;
}

speed_t SpeedCode(int bps) {
  for (const auto& s : kSpeeds) {
    if (s.bps == bps) return s.code;
  }
  return B0;
}

bool Configure(int fd, const LineSettings& line) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return false;
  ::cfmakeraw(&t);
  // CLOCAL ignores the carrier line, which a modem that is not connected yet may not raise; CREAD
  // turns the receiver on.
  t.c_cflag |= CLOCAL | CREAD;
  // The size bits form one field, so they are cleared before a size is set; CS7 added to the CS8
  // left by cfmakeraw would still read as CS8.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= line.data_bits == 5 ? CS5 : line.data_bits == 6 ? CS6 : line.data_bits == 7 ? CS7 : CS8;
  if (line.parity != 'n') t.c_cflag |= PARENB;
  if (line.parity == 'o') t.c_cflag |= PARODD;
  if (line.stop_bits == 2) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (::cfsetispeed(&t, SpeedCode(line.speed)) != 0 || ::cfsetospeed(&t, SpeedCode(line.speed)) != 0) return false;
  return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

// Takes "port:speed" and then up to three optional fields, parity, data bits and stop bits; an
// empty or absent one keeps the LineSettings default. "COM1:1200,e,7,2,n,8,1" gives speed 1200,
// even parity, 7 data bits and 2 stop bits. One bad field among those read rejects the whole
// setting.
std::optional<LineSettings> ParseLineSettings(std::string_view desc) {
  const std::size_t comma = desc.find(',');
  const std::string_view port = desc.substr(0, comma);
  std::string_view rest = comma == std::string_view::npos ? std::string_view{} : desc.substr(comma + 1);
  const std::size_t colon = port.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  LineSettings line;
  const auto device = DeviceOf(port.substr(0, colon));
  const auto speed = SpeedOf(port.substr(colon + 1));
  if (!device || !speed) return std::nullopt;
  line.device = *device;
  line.speed = *speed;

  auto next = [&rest]() {
    const std::size_t c = rest.find(',');
    const std::string_view field = Trim(rest.substr(0, c));
    rest = c == std::string_view::npos ? std::string_view{} : rest.substr(c + 1);
    return field;
  };
  // Each call cuts one field off rest, and the declarators run from left to right, so their order
  // here is the order in the text.
  const std::string_view parity = next(), data = next(), stop = next();
  // Fields after the stop bits (",n,8,1" after a setting that names its own line) are not read.
  if (!parity.empty()) {
    if (parity.size() != 1 || std::string_view("neo").find(Lower(parity[0])) == std::string_view::npos) {
      return std::nullopt;
    }
    line.parity = Lower(parity[0]);
  }
  if (!data.empty()) {
    const auto bits = Number(data);
    if (!bits || *bits < 5 || *bits > 8) return std::nullopt;
    line.data_bits = *bits;
  }
  if (!stop.empty()) {
    const auto bits = Number(stop);
    if (!bits || (*bits != 1 && *bits != 2)) return std::nullopt;
    line.stop_bits = *bits;
  }
  return line;
}

std::string PortName(std::string_view setting) {
  const std::size_t colon = setting.rfind(':');
  return std::string(setting.substr(0, colon));
}

std::string PortSpeed(std::string_view setting) {
  const std::size_t colon = setting.rfind(':');
  return colon == std::string_view::npos ? std::string{} : std::string(setting.substr(colon + 1));
}

std::vector<std::string> PortChoices(const std::filesystem::path& dev_dir) {
  std::vector<std::string> choices{"COM1", "COM2", "COM3", "COM4"};
  std::vector<std::string> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dev_dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("ttyUSB") || name.starts_with("ttyACM")) found.push_back(it->path().string());
  }
  // Name order, with numbers compared as numbers (ttyUSB2 before ttyUSB10).
  std::sort(found.begin(), found.end(),
            [](const std::string& a, const std::string& b) { return std::pair(a.size(), a) < std::pair(b.size(), b); });
  choices.insert(choices.end(), found.begin(), found.end());
  return choices;
}

std::vector<std::string> SpeedChoices() { return {"1200", "2400", "4800", "9600", "19200"}; }

std::optional<SerialPort> SerialPort::Open(std::string_view port_setting) {
  // The default framing goes last: a bare "COM1:2400" picks it up, while a setting with its own
  // three fields pushes it past the stop bits, where it is not read.
  const auto line = ParseLineSettings(std::string(port_setting) + ",n,8,1");
  if (!line) return std::nullopt;
  // Non-blocking throughout: opening does not wait for the modem's carrier, and
  // writing waits only as long as the send timeout.
  const int fd = ::open(line->device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // The port owns the descriptor from here on, so both failures below close it on return. isatty
  // turns away regular files, which can be opened like a device.
  SerialPort port(fd);
  if (!::isatty(fd) || !Configure(fd, *line)) return std::nullopt;
  return port;
}

SerialPort::SerialPort(SerialPort&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SerialPort::~SerialPort() { Close(); }

// Returns true once the bytes are accepted and the output queue is empty. One deadline covers both
// stages; it is checked when the line is full and while the queue drains. On failure some bytes
// may already have gone out.
bool SerialPort::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + send_timeout_;
  auto fail = [this] {
    ::tcflush(fd_, TCOFLUSH);  // nothing left to send, so closing does not wait for it
    return false;
  };
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd p{fd_, POLLOUT, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0 || (p.revents & (POLLERR | POLLHUP))) return fail();
      continue;
    }
    return fail();
  }
  // Wait until the line has sent everything.
  for (;;) {
    int queued = 0;
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued == 0) return true;
    if (Clock::now() >= deadline) return fail();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Reads until a line with text in it is complete, the wait runs out or the read fails, and returns
// whatever came. In "\r\nOK\r\n" the text starts at 2 and the break at 4 ends it. An echoed "AT\r"
// counts as a line too, which is why ModemAnswers may read twice.
std::string SerialPort::ReadAnswer(std::chrono::milliseconds wait) {
  std::string answer;
  if (fd_ < 0) return answer;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + wait;
  auto ended = [&answer] {
    const std::size_t text = answer.find_first_not_of("\r\n");
    return text != std::string::npos && answer.find_first_of("\r\n", text) != std::string::npos;
  };
  while (!ended()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd_, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[64];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  return answer;
}

void SerialPort::DiscardInput() {
  if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
}

bool SerialPort::Close() {
  if (fd_ < 0) return true;
  // The descriptor is given up before close runs, so a failed close is reported once and not tried
  // again by the destructor.
  const int fd = std::exchange(fd_, -1);
  return ::close(fd) == 0;
}

}  // namespace notebook
