/*
 * Runs a private D-Bus daemon and a notification service as child processes and reads what they
 * print through pipes. Both constructors block until the child's first line, which tells that it
 * is ready. A SessionBus has to exist before a NotificationService is made, because the service
 * finds the bus through the environment variable set here. The destructors stop their child and
 * wait for its end.
 */
#include "formshost/desktop/testing.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdlib>
#include <stdexcept>

namespace fh::desktop::testing {

namespace {

// Starts `argv` with its standard output on a pipe; returns the pipe's end.
pid_t Spawn(const std::vector<std::string>& args, int& out) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    // The pointers borrow the strings of `args`, which live until exec replaces the process; exec
    // needs the closing null.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  // With the parent's write end closed, a child that dies gives end of file instead of a read that
  // blocks for good.
  out = fds[0];
  return pid;
}

// The guard matters: kill with 0 or -1 would signal a whole group of processes. Waiting afterwards
// leaves no zombie.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// Reads one line from `fd`, blocking (the programs print it when they are ready).
std::string ReadOneLine(int fd) {
  // Read byte by byte, so that output after the line break stays in the pipe for readLine. At end
  // of file the text so far is returned.
  std::string line;
  char c = 0;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace

struct EventLoop::Impl {
  // QCoreApplication keeps references to argc and argv, so they are members declared before it and
  // outlive it.
  int argc = 1;
  char name[6] = "tests";
  char* argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
};

EventLoop::EventLoop() : impl_(std::make_unique<Impl>()) {}
EventLoop::~EventLoop() = default;
void EventLoop::pump() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10); }

SessionBus::SessionBus() {
  int out = -1;
  // --nofork keeps the daemon in the process whose pid is stored, so Stop reaches it.
  pid_ = Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, out);
  address_ = ReadOneLine(out);
  ::close(out);
  if (address_.empty()) throw std::runtime_error("dbus-daemon did not start");
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

SessionBus::~SessionBus() {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
  Stop(pid_);
}

NotificationService::NotificationService(const std::string& mode) {
  std::vector<std::string> args{NOTIFICATION_SERVICE};
  if (!mode.empty()) args.push_back(mode);
  pid_ = Spawn(args, out_);
  if (ReadOneLine(out_) != "ready") throw std::runtime_error("the notification service did not start");
}

NotificationService::~NotificationService() {
  Stop(pid_);
  ::close(out_);
}

bool NotificationService::readLine(std::string& line, int wait_ms) {
  for (;;) {
    // With "notify a|b\nnoti" pending, the line is "notify a|b" and "noti" waits for its rest. A
    // time-out keeps such a partial line for the next call.
    if (const std::size_t nl = pending_.find('\n'); nl != std::string::npos) {
      line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return true;
    }
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, wait_ms) <= 0) return false;
    char buffer[512];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string NotificationService::nextCall(const std::function<void()>& pump, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  std::string line;
  while (std::chrono::steady_clock::now() < end) {
    if (pump) pump();
    // Short waits of 10 ms let `pump` run often; "notify " is 7 characters, so "notify A|B"
    // returns "A|B".
    if (readLine(line, pump ? 10 : 100)) return line.rfind("notify ", 0) == 0 ? line.substr(7) : line;
  }
  return "";
}

std::vector<std::string> NotificationService::callsSoFar() {
  std::vector<std::string> calls;
  std::string line;
  while (readLine(line, 0)) calls.push_back(line.rfind("notify ", 0) == 0 ? line.substr(7) : line);
  return calls;
}

}  // namespace fh::desktop::testing
