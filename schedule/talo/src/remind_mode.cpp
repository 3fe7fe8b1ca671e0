/*
 * Runs reminders in two ways: for a whole session without a window, or beside an open calendar
 * window. Both start the same reminder service with a callback for the clicked day. Without a
 * window the callback first asks a running calendar to show that day and starts this same program
 * with the date only if none answers; with one, it calls ShowDay through fh::Dispatch.
 */
#include "remind_mode.h"

#include <iostream>
#include <string>
#include <system_error>

#include "formshost/appdir.h"
#include "formshost/desktop.h"
#include "formshost/format.h"
#include "formshost/forms.h"
#include "formshost/program_start.h"
#include "formshost/runtime_error.h"
#include "schedule/reminder_service.h"
#include "schedule/talo_link.h"

namespace schedule::talo {

namespace {

// The calendar program: this one.
std::string ThisProgram(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Falls back to argv[0] when the link cannot be read.
  return ec ? std::string(argv0) : self.string();
}

}  // namespace

int RunRemindMode(int argc, char** argv) {
  const std::filesystem::path app_dir = fh::ApplicationDirectory();
  const std::string program = ThisProgram(argv[0]);
  // Declared outside the callbacks: the first fills it, the last releases it.
  std::unique_ptr<schedule::ReminderService> reminders;
  const auto open = [app_dir, program](fh::Date day) {
    const std::string date = fh::Format(day, "yy/mm/dd");
    // A calendar already open shows the day; only without one a new one starts.
    if (schedule::RunningTaloAnswered(schedule::ShowInRunningTalo(app_dir, date))) return;
    // A failed start is only reported, so the exception does not leave the callback.
    try {
      fh::StartProgram(fh::StartRequest{program, {date}});
    } catch (const fh::RuntimeError& e) {
      std::cerr << program << ": " << e.text << "\n";
    }
  };
  return fh::desktop::RunWithoutWindow(
      argc, argv,
      [&] {
        reminders = schedule::ReminderService::Start({app_dir, open}, std::cerr);
        return reminders != nullptr;
      },
      [&] { reminders.reset(); });
}

void StartReminders(TaloFrm& calendar) {
  // Once the window shows: the reminders' first check reads the whole TALO.DAT.
  fh::desktop::AfterFirstPaint([&calendar] {
    // The window may have been unloaded before this callback runs.
    if (!calendar.isLoaded()) return;
    calendar.Reminders = schedule::ReminderService::Start(
        {fh::ApplicationDirectory(), [&calendar](fh::Date day) { fh::Dispatch([&] { calendar.ShowDay(day); }); }},
        std::cerr);
  });
}

}  // namespace schedule::talo
