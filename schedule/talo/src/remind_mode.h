// TALO's reminders: beside the calendar window, and `talo --remind`, the run
// without a window that the desktop's autostart entry starts at login.
#pragma once

#include <memory>

#include "calendar_window.h"

namespace schedule::talo {

// `talo --remind`: reminds until the session ends; a click on a reminder opens
// the calendar on its day (a running calendar is asked to close first).
// Without a session bus it says so on stderr and ends with status 1.
int RunRemindMode(int argc, char** argv);

// Starts the reminders of a calendar window once it has been painted (kept by
// the window until it unloads); a click on a reminder shows its day there.
void StartReminders(TaloFrm& calendar);

}  // namespace schedule::talo
