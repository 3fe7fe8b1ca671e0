// One calendar at a time: a running TALO listens on a local socket of its user
// and application directory. Where FENKO would start TALO on a date while one
// runs, it asks the running one to show that date instead; when FENKO ends it
// asks it to close, as if its quit button were pressed.
//
// The socket is "talo-<hash of the application directory>.socket" in
// $XDG_RUNTIME_DIR, else in a folder "talo-<uid>" of /tmp that only the user
// may enter. A client writes "close\n"; the calendar answers "closed\n" once its
// windows are unloaded, or "busy\n" while a dialog or message box waits for the
// user (it then stays open). A client writes "show yy/mm/dd\n" (or "show\n"
// for today); the calendar answers "shown\n" once it shows that day, "later\n"
// when it shows it as soon as the dialog or message box it waits on is closed,
// or "refused\n" for a date it cannot read. Only processes of the same user
// are answered.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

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

enum class ShowAnswer {
  kNoneRunning,  // nothing listens there
  kShown,        // the calendar shows the day now
  kLater,        // it shows the day once its user has answered what it asks
  kRefused,      // it cannot read the date
  kNoAnswer,     // it did not answer in time (or does not know the request)
};

// Asks the calendar listening at `socket` to show `date` ("yy/mm/dd"; empty
// for today) and waits for its answer.
ShowAnswer AskTaloToShow(const std::filesystem::path& socket, std::string_view date,
                         std::chrono::milliseconds timeout = std::chrono::seconds(3));

// FENKO's call where it would start the calendar on `date`: asks the TALO of
// `app_dir` that runs now, if any, to show that date.
ShowAnswer ShowInRunningTalo(const std::filesystem::path& app_dir, std::string_view date);

// Whether a running calendar took the request, so no new one is to start.
inline bool RunningTaloAnswered(ShowAnswer answer) {
  return answer == ShowAnswer::kShown || answer == ShowAnswer::kLater || answer == ShowAnswer::kRefused;
}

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
  // calendar and says whether it did; `show` shows the date it is given ("" for
  // today) or says why not (kShown, kLater or kRefused). Without `show` a show
  // request goes unanswered.
  void Poll(const std::function<bool()>& close, const std::function<ShowAnswer(std::string_view)>& show = {});

 private:
  CloseRequests(int fd, std::filesystem::path socket, unsigned long long inode);
  int fd_;
  std::filesystem::path socket_;
  unsigned long long inode_;
};

}  // namespace schedule
