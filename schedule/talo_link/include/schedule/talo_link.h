// One calendar at a time: a running TALO listens on a local socket of its user
// and application directory; before FENKO starts TALO (and when FENKO ends) it
// asks the running one to close, as if its quit button were pressed, so that
// the new one opens on the date it is given.
//
// The socket is "talo-<hash of the application directory>.socket" in
// $XDG_RUNTIME_DIR, else in a folder "talo-<uid>" of /tmp that only the user
// may enter. A client writes "close\n"; the calendar answers "closed\n" once its
// windows are unloaded, or "busy\n" while a dialog or message box waits for the
// user (it then stays open). Only processes of the same user are answered.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace schedule {

// The socket of this user's TALO for the application directory; empty when
// no private folder for it can be had.
std::filesystem::path TaloSocketPath(const std::filesystem::path& app_dir);

enum class CloseAnswer {
  kNoneRunning,  // nothing listens there
  kClosed,       // the calendar closed
  kBusy,         // it waits for the user and stays open
  kNoAnswer,     // it did not answer in time
};

// Asks the calendar listening at `socket` to close and waits for its answer.
CloseAnswer AskTaloToClose(const std::filesystem::path& socket,
                           std::chrono::milliseconds timeout = std::chrono::seconds(3));

// FENKO's call before it starts the calendar and when it ends: asks the TALO of
// `app_dir` that runs now, if any, to close and waits for its answer.
CloseAnswer CloseRunningTalo(const std::filesystem::path& app_dir);

// The calendar's side: the listening socket, polled by a timer of its window.
class CloseRequests {
 public:
  // Listens at `socket`, taking it over from an instance that listened there
  // before (the newest calendar is the one asked); nullptr when it cannot.
  static std::unique_ptr<CloseRequests> Listen(const std::filesystem::path& socket);
  ~CloseRequests();  // stops listening; removes the socket unless another took it over
  CloseRequests(const CloseRequests&) = delete;
  CloseRequests& operator=(const CloseRequests&) = delete;

  // Answers the requests waiting now, without blocking: `close` closes the
  // calendar and says whether it did.
  void Poll(const std::function<bool()>& close);

 private:
  CloseRequests(int fd, std::filesystem::path socket, unsigned long long inode);
  int fd_;
  std::filesystem::path socket_;
  unsigned long long inode_;
};

}  // namespace schedule
