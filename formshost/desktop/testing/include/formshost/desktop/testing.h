// For tests of desktop notifications: a session bus of the test's own and a
// notification service on it that reports every call it gets.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fh::desktop::testing {

// `dbus-daemon --session` started for the test; DBUS_SESSION_BUS_ADDRESS
// names it while the object lives (and names no bus afterwards).
class SessionBus {
 public:
  SessionBus();
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// The tests' notification service (notification_service) on the session bus,
// running once it has taken its name. `mode` is "", "--hang", "--garbage" or
// "--click".
class NotificationService {
 public:
  explicit NotificationService(const std::string& mode = "");
  ~NotificationService();
  NotificationService(const NotificationService&) = delete;
  NotificationService& operator=(const NotificationService&) = delete;

  // The next call the service reports, "SUMMARY|BODY". Calls `pump` while it
  // waits (the test's event loop); "" when none comes before `limit`, which
  // only bounds a failing test.
  std::string nextCall(const std::function<void()>& pump = {},
                       std::chrono::milliseconds limit = std::chrono::seconds(20));
  // The calls reported so far and not yet read, without waiting.
  std::vector<std::string> callsSoFar();

 private:
  bool readLine(std::string& line, int wait_ms);
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

// The event loop of a test without windows (the desktop services need one).
class EventLoop {
 public:
  EventLoop();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;
  // Handles the events that are waiting, after a short wait for one.
  void pump();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A name on which no bus listens, for runs without a session bus.
inline constexpr const char* kNoBus = "unix:path=/nonexistent/no-session-bus";

}  // namespace fh::desktop::testing
