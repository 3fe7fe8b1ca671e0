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
#include <string>
#include <string_view>

namespace schedule {

namespace {

constexpr std::string_view kCloseRequest = "close\n";
constexpr std::string_view kClosedAnswer = "closed\n";
constexpr std::string_view kBusyAnswer = "busy\n";

// FNV-1a, 64 bits: a short stable name for a folder.
std::string FolderHash(const std::string& text) {
  unsigned long long h = 1469598103934665603ULL;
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
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077))
    return {};
  return folder;
}

bool FillAddress(const std::filesystem::path& socket, sockaddr_un& address) {
  const std::string path = socket.string();
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

unsigned long long InodeOf(const std::filesystem::path& socket) {
  struct stat st {};
  return ::lstat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) ? st.st_ino : 0;
}

bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Reads one short line within `timeout`; "" when none came.
std::string ReadLine(int fd, std::chrono::milliseconds timeout) {
  std::string line;
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (line.size() < 16 && (line.empty() || line.back() != '\n')) {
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

void Send(int fd, std::string_view text) { (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

}  // namespace

std::filesystem::path TaloSocketPath(const std::filesystem::path& app_dir) {
  const std::filesystem::path folder = PrivateFolder();
  if (folder.empty()) return {};
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(app_dir, ec);
  std::string name = (ec ? app_dir : canonical).lexically_normal().string();
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return folder / ("talo-" + FolderHash(name) + ".socket");
}

CloseAnswer AskTaloToClose(const std::filesystem::path& socket, std::chrono::milliseconds timeout) {
  sockaddr_un address;
  if (!FillAddress(socket, address)) return CloseAnswer::kNoneRunning;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return CloseAnswer::kNoneRunning;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || !SameUser(fd)) {
    ::close(fd);
    return CloseAnswer::kNoneRunning;
  }
  Send(fd, kCloseRequest);
  const std::string answer = ReadLine(fd, timeout);
  ::close(fd);
  if (answer == kClosedAnswer) return CloseAnswer::kClosed;
  if (answer == kBusyAnswer) return CloseAnswer::kBusy;
  return CloseAnswer::kNoAnswer;
}

CloseAnswer CloseRunningTalo(const std::filesystem::path& app_dir) { return AskTaloToClose(TaloSocketPath(app_dir)); }

std::unique_ptr<CloseRequests> CloseRequests::Listen(const std::filesystem::path& socket) {
  sockaddr_un address;
  if (!FillAddress(socket, address)) return nullptr;
  // The socket listens under a name of its own first and then replaces the one
  // there (left by a crash, or a calendar still running) in one step: a client
  // never finds a socket file that refuses it while this one is being set up.
  std::filesystem::path bound = socket;
  bound += "." + std::to_string(::getpid());
  if (!FillAddress(bound, address)) return nullptr;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (InodeOf(bound) != 0) ::unlink(bound.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
      ::chmod(bound.c_str(), 0600) != 0 || ::rename(bound.c_str(), socket.c_str()) != 0) {
    ::close(fd);
    ::unlink(bound.c_str());
    return nullptr;
  }
  return std::unique_ptr<CloseRequests>(new CloseRequests(fd, socket, InodeOf(socket)));
}

CloseRequests::CloseRequests(int fd, std::filesystem::path socket, unsigned long long inode)
    : fd_(fd), socket_(std::move(socket)), inode_(inode) {}

CloseRequests::~CloseRequests() {
  ::close(fd_);
  if (inode_ != 0 && InodeOf(socket_) == inode_) ::unlink(socket_.c_str());
}

void CloseRequests::Poll(const std::function<bool()>& close) {
  for (;;) {
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // The client writes its request as soon as it is connected.
    if (SameUser(client) && ReadLine(client, std::chrono::milliseconds(500)) == kCloseRequest) {
      Send(client, close() ? kClosedAnswer : kBusyAnswer);
    }
    ::close(client);
  }
}

}  // namespace schedule
