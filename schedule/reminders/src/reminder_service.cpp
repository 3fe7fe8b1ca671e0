#include "schedule/reminder_service.h"

#include <ostream>

#include "formshost/dosname.h"
#include "formshost/format.h"
#include "formshost/runtime_error.h"
#include "schedule/datafile.h"

namespace schedule {

namespace {

using std::chrono::milliseconds;

// From `now` to just after the next full minute of the clock: entry times and
// lead times are whole minutes, so a check then is on time. Counting from the
// clock each time (not adding up waits) follows a clock that is set or jumps.
milliseconds UntilNextMinute(fh::DateTime now) {
  const milliseconds into = fh::TimeOf(now) % std::chrono::minutes(1);
  return std::chrono::minutes(1) - into + milliseconds(50);
}

}  // namespace

std::unique_ptr<ReminderService> ReminderService::Start(Options options, std::ostream& err) {
  if (!fh::desktop::HasEventLoop()) return nullptr;
  std::string problem;
  std::unique_ptr<fh::desktop::Notifier> notifier = fh::desktop::Notifier::connect(problem);
  if (!notifier) {
    err << "リマインダーは使えません (セッションバスがありません: " << problem << ")\n";
    return nullptr;
  }
  std::unique_ptr<ReminderService> service(new ReminderService(std::move(options), std::move(notifier), err));
  service->Check();
  return service;
}

ReminderService::ReminderService(Options options, std::unique_ptr<fh::desktop::Notifier> notifier, std::ostream& err)
    : options_(std::move(options)),
      data_file_(DataFilePath(options_.app_dir)),
      ini_file_(fh::ResolveDosName(options_.app_dir, "Talo.ini")),
      notifier_(std::move(notifier)),
      err_(err),
      alarm_([this] { Check(); }),
      watch_(std::make_unique<fh::desktop::FileWatch>(data_file_, [this] { Check(); })) {}

ReminderService::~ReminderService() = default;

void ReminderService::Check() {
  const fh::DateTime now = fh::Clock::now();
  alarm_.set(UntilNextMinute(now));
  try {
    for (const TimedEntry& entry : ClaimDueEntries(data_file_, now, ReadReminderLead(ini_file_))) Notify(entry);
  } catch (const fh::RuntimeError& e) {
    // A TALO.DAT that cannot be read now (or a state file that cannot be
    // written) is said once; the next check tries again.
    Report("リマインダー: " + e.text);
  }
}

void ReminderService::Notify(const TimedEntry& entry) {
  fh::desktop::Notification n;
  n.app_name = "Talo";
  n.icon = "x-office-calendar";
  n.summary = fh::Format(entry.Start(), "hh:nn") + " " + entry.What();
  n.body = fh::Format(entry.day, "yyyy/mm/dd") + " " + fh::Format(entry.Start(), "hh:nn") + " から";
  const fh::Date day = entry.day;
  std::function<void()> clicked;
  if (options_.open) clicked = [open = options_.open, day] { open(day); };
  notifier_->send(n, std::move(clicked));
}

void ReminderService::Report(const std::string& problem) {
  if (reported_.insert(problem).second) err_ << problem << "\n" << std::flush;
}

}  // namespace schedule
