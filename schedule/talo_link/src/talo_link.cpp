/*
 * Passes one-line requests and answers between a client and a running calendar over a Unix stream
 * socket, with one connection per request. On the client's side Ask connects, sends and reads one
 * line back, which AskTaloToClose and AskTaloToShow turn into an enum value. On the calendar's
 * side Listen sets the socket up, and Poll accepts whoever is waiting, runs a callback and sends
 * the reply its result selects. Requests are served only inside Poll, so a client waits for the
 * next call or for its own timeout.
 */
#include "schedule/talo_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace schedule {

namespace {

// All but kShowRequest end in the line break, since a received line is compared whole; a date may
// still follow "show".
constexpr std::string_view kCloseRequest = "close\n";
constexpr std::string_view kClosedAnswer = "closed\n";
constexpr std::string_view kBusyAnswer = "busy\n";
constexpr std::string_view kShowRequest = "show";
constexpr std::string_view kShownAnswer = "shown\n";
constexpr std::string_view kLaterAnswer = "later\n";
constexpr std::string_view kRefusedAnswer = "refused\n";

// FNV-1a, 64 bits: a short stable name for a folder.
std::string FolderHash(const std::string& text) {
  unsigned long long h = 1469598103934665603ULL;
  // The unsigned char keeps bytes above 0x7F, as in UTF-8 names, from being sign-extended over the
  // upper bits of h.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", h);
  return out;
}

// A folder only this user can enter: $XDG_RUNTIME_DIR, else /tmp/talo-<uid>.
std::filesystem::path PrivateFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
  const std::string folder = "/tmp/talo-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  struct stat st {};
  // The result of mkdir is not looked at, as the folder may exist already; this check decides.
  // lstat does not follow a symbolic link, so a link fails S_ISDIR, and mode 0750 fails because
  // 0750 & 077 is 050.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077))
    return {};
  return folder;
}

bool FillAddress(const std::filesystem::path& socket, sockaddr_un& address) {
  const std::string path = socket.string();
  // The terminator must fit too: with the 108 bytes sun_path has on Linux, a path of 107 bytes
  // passes and one of 108 does not.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// 0 stands for "no socket there": the name is missing or belongs to another kind of file.
unsigned long long InodeOf(const std::filesystem::path& socket) {
  struct stat st {};
  return ::lstat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) ? st.st_ino : 0;
}

// The kernel supplies the peer's user id. Ask checks the listener with it and Poll the client; a
// failed query counts as another user.
bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Reads one short line within `timeout`; "" when none came.
std::string ReadLine(int fd, std::chrono::milliseconds timeout) {
  std::string line;
  // One deadline covers the whole line, so bytes that trickle in do not extend the wait.
  const auto until = std::chrono::steady_clock::now() + timeout;
  // A line cut short by the deadline, a closed connection or the size limit is returned as it is;
  // without its line break it matches no request or answer.
  while (line.size() < 32 && (line.empty() || line.back() != '\n')) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[16];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line;
}

// Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE and by default end the
// process. A request lost here shows up as an empty answer.
void Send(int fd, std::string_view text) { (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

// Sends `request` to the calendar listening at `socket` and reads its answer;
// nullopt when nothing listens there.
std::optional<std::string> Ask(const std::filesystem::path& socket, std::string_view request,
                               std::chrono::milliseconds timeout) {
  sockaddr_un address;
  if (!FillAddress(socket, address)) return std::nullopt;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || !SameUser(fd)) {
    ::close(fd);
    return std::nullopt;
  }
  Send(fd, request);
  // An empty string means connected but not answered, which callers keep apart from the nullopt of
  // no listener.
  std::string answer = ReadLine(fd, timeout);
  ::close(fd);
  return answer;
}

// The date of a show request ("show 96/04/12\n" gives "96/04/12"), nullopt
// for any other line.
std::optional<std::string_view> ShownDate(std::string_view line) {
  if (!line.starts_with(kShowRequest) || !line.ends_with('\n')) return std::nullopt;
  line.remove_prefix(kShowRequest.size());
  line.remove_suffix(1);
  // "show\n" leaves nothing here: a valid request with an empty date, not nullopt.
  if (line.empty()) return line;
  // "showing\n" leaves "ing" and is turned down here. The date's own format is left to the
  // callback.
  if (line.front() != ' ') return std::nullopt;
  // The view points into the caller's line, which must outlive it.
  return line.substr(1);
}

std::string_view ShowReply(ShowAnswer answer) {
  switch (answer) {
    case ShowAnswer::kShown:
      return kShownAnswer;
    case ShowAnswer::kLater:
      return kLaterAnswer;
    default:
      return kRefusedAnswer;
  }
}

}  // namespace

std::filesystem::path TaloSocketPath(const std::filesystem::path& app_dir) {
  const std::filesystem::path folder = PrivateFolder();
  // FillAddress refuses the empty path, so a client then finds none running and Listen gives
  // nullptr.
  if (folder.empty()) return {};
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(app_dir, ec);
  // Different spellings of one directory must hash alike, so links, "." and a trailing slash are
  // resolved first. If that fails, the path is normalised as given.
  std::string name = (ec ? app_dir : canonical).lexically_normal().string();
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return folder / ("talo-" + FolderHash(name) + ".socket");
}

CloseAnswer AskTaloToClose(const std::filesystem::path& socket, std::chrono::milliseconds timeout) {
  const std::optional<std::string> answer = Ask(socket, kCloseRequest, timeout);
  if (!answer) return CloseAnswer::kNoneRunning;
  if (*answer == kClosedAnswer) return CloseAnswer::kClosed;
  if (*answer == kBusyAnswer) return CloseAnswer::kBusy;
  return CloseAnswer::kNoAnswer;
}

CloseAnswer CloseRunningTalo(const std::filesystem::path& app_dir) { return AskTaloToClose(TaloSocketPath(app_dir)); }

ShowAnswer AskTaloToShow(const std::filesystem::path& socket, std::string_view date,
                         std::chrono::milliseconds timeout) {
  // One line: a date with a line break in it would end the request early.
  if (date.find_first_of("\r\n") != std::string_view::npos) return ShowAnswer::kRefused;
  std::string request(kShowRequest);
  // "96/04/12" becomes "show 96/04/12\n", 14 bytes, within the 32 at which ReadLine stops.
  if (!date.empty()) request.append(" ").append(date);
  request += '\n';
  const std::optional<std::string> answer = Ask(socket, request, timeout);
  if (!answer) return ShowAnswer::kNoneRunning;
  if (*answer == kShownAnswer) return ShowAnswer::kShown;
  if (*answer == kLaterAnswer) return ShowAnswer::kLater;
  if (*answer == kRefusedAnswer) return ShowAnswer::kRefused;
  return ShowAnswer::kNoAnswer;
}

ShowAnswer ShowInRunningTalo(const std::filesystem::path& app_dir, std::string_view date) {
  return AskTaloToShow(TaloSocketPath(app_dir), date);
}

std::unique_ptr<CloseRequests> CloseRequests::Listen(const std::filesystem::path& socket) {
  sockaddr_un address;
  if (!FillAddress(socket, address)) return nullptr;
  // Non-blocking, so that accept4 in Poll returns at once when no client waits.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  // The socket listens under a name of its own first and then replaces one
  // left there (by a crash, or a calendar still running) in one rename: who
  // asks meanwhile reaches the old one or the new one, never no listener.
  // Anything else of that name is not ours to replace.
  struct stat existing {};
  if (::lstat(socket.c_str(), &existing) == 0 && !S_ISSOCK(existing.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  const std::filesystem::path fresh = socket.string() + "." + std::to_string(::getpid());
  sockaddr_un fresh_address;
  // If the longer name does not fit sun_path, the socket is bound under its final name directly,
  // after any old one is removed.
  const bool renamed = FillAddress(fresh, fresh_address);
  const std::filesystem::path& bound = renamed ? fresh : socket;
  if (renamed) {
    ::unlink(fresh.c_str());
  } else if (InodeOf(socket) != 0) {
    ::unlink(socket.c_str());
  }
  // The rename comes last, so the public name appears only once the socket listens and has its
  // 0600 mode.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(renamed ? &fresh_address : &address), sizeof address) != 0 ||
      ::listen(fd, 4) != 0 || ::chmod(bound.c_str(), 0600) != 0 ||
      (renamed && ::rename(fresh.c_str(), socket.c_str()) != 0)) {
    ::close(fd);
    if (renamed) ::unlink(fresh.c_str());
    return nullptr;
  }
  // The inode is read after the rename and lets the destructor recognise its own file.
  return std::unique_ptr<CloseRequests>(new CloseRequests(fd, socket, InodeOf(socket)));
}

CloseRequests::CloseRequests(int fd, std::filesystem::path socket, unsigned long long inode)
    : fd_(fd), socket_(std::move(socket)), inode_(inode) {}

CloseRequests::~CloseRequests() {
  ::close(fd_);
  // A newer calendar's rename put another inode under this name; its file must stay.
  if (inode_ != 0 && InodeOf(socket_) == inode_) ::unlink(socket_.c_str());
}

void CloseRequests::Poll(const std::function<bool()>& close, const std::function<ShowAnswer(std::string_view)>& show) {
  for (;;) {
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // The client writes its request as soon as it is connected.
    if (SameUser(client)) {
      const std::string line = ReadLine(client, std::chrono::milliseconds(500));
      // A line that is neither request gets no reply; the client sees the connection close and
      // reports kNoAnswer.
      if (line == kCloseRequest) {
        // The callback runs before the reply, so "closed" is sent only after it has returned true.
        // It must not destroy this object, because the loop goes back to fd_.
        Send(client, close() ? kClosedAnswer : kBusyAnswer);
      } else if (const auto date = ShownDate(line); date && show) {
        Send(client, ShowReply(show(*date)));
      }
    }
    ::close(client);
  }
}

}  // namespace schedule
