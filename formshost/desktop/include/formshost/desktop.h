// Services of the desktop session for programs that are not only windows:
// notifications through the freedesktop Notifications service on the session
// bus, a watch on a file, an alarm of the event loop, and an event loop for a
// run without any window. No Qt in this header.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fh::desktop {

// Whether the services below can work: an event loop of the Qt front end (a
// real-window run or a background run) is there. Scripted runs have none.
bool HasEventLoop();

struct Notification {
  std::string app_name;  // the program, as the desktop lists it
  std::string icon;      // an icon name of the theme, or empty
  std::string summary;   // the first line
  std::string body;
};

// A connection of its own to the session bus, for sending notifications.
class Notifier {
 public:
  // Connects to the session bus; nullptr when there is none, `problem` then
  // says why. `call_timeout` bounds every call to the service.
  static std::unique_ptr<Notifier> connect(std::string& problem,
                                           std::chrono::milliseconds call_timeout = std::chrono::seconds(5));
  ~Notifier();
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  // Sends without waiting for the service, so one that hangs or answers
  // something unexpected delays nothing. `clicked` runs in the event loop when
  // the user clicks the notification (its default action).
  void send(const Notification& n, std::function<void()> clicked);
  // Waits until the service has handled every notification sent so far (one
  // round trip to it); false when it did not answer in time.
  bool flush();

 private:
  struct Impl;
  explicit Notifier(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Calls `changed` in the event loop whenever `file` is written, replaced (also
// by a rename over it), created or removed. Its folder must exist.
class FileWatch {
 public:
  FileWatch(const std::filesystem::path& file, std::function<void()> changed);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A single-shot alarm of the event loop: `ring` runs once `after` has passed
// since the last Set (a new Set replaces the one before).
class Alarm {
 public:
  explicit Alarm(std::function<void()> ring);
  ~Alarm();
  Alarm(const Alarm&) = delete;
  Alarm& operator=(const Alarm&) = delete;
  void set(std::chrono::milliseconds after);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs `run` in the event loop once the first window of the program has been
// painted and handed to the window system, for work a start need not hold the
// first window up for; after `at_most` when no window is painted by then.
// Without an event loop `run` runs at once.
void AfterFirstPaint(std::function<void()> run, std::chrono::milliseconds at_most = std::chrono::seconds(1));

// A run without any window: makes the event loop, runs `start` in it and
// returns when the process is asked to end (SIGTERM, SIGINT, SIGHUP) or `start`
// returned false; `finish` runs before the event loop goes (to free what
// `start` made). Returns the exit status: 0 when asked to end, else 1.
int RunWithoutWindow(int argc, char** argv, const std::function<bool()>& start,
                     const std::function<void()>& finish = {});

}  // namespace fh::desktop
