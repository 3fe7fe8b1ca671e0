// The reminders of a running program: desktop notifications of the timed
// entries of TALO.DAT (schedule/reminders.h), checked at every minute of the
// clock and whenever TALO.DAT changes.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>

#include "formshost/datetime.h"
#include "formshost/desktop.h"
#include "schedule/reminders.h"

namespace schedule {

class ReminderService {
 public:
  struct Options {
    std::filesystem::path app_dir;       // TALO.DAT and Talo.ini live here
    std::function<void(fh::Date)> open;  // the user clicked a reminder of that day
  };

  // Starts reminding: checks at once, then at each minute and on every change
  // of TALO.DAT. nullptr when reminders cannot run (no event loop, or no session
  // bus: then one line on `err` says so and the program goes on without).
  static std::unique_ptr<ReminderService> Start(Options options, std::ostream& err);
  ~ReminderService();

  // Notifies the entries due now that no program has notified; sets the alarm
  // for the next minute of the clock.
  void Check();
  // Waits until the notification service has seen every reminder sent (tests).
  bool Flush() { return notifier_->flush(); }

 private:
  ReminderService(Options options, std::unique_ptr<fh::desktop::Notifier> notifier, std::ostream& err);
  void Notify(const TimedEntry& entry);
  void Report(const std::string& problem);

  Options options_;
  std::filesystem::path data_file_, ini_file_;
  std::unique_ptr<fh::desktop::Notifier> notifier_;
  std::ostream& err_;
  std::set<std::string> reported_;  // problems already told, each told once
  fh::desktop::Alarm alarm_;
  std::unique_ptr<fh::desktop::FileWatch> watch_;
};

}  // namespace schedule
