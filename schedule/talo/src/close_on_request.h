// The calendar answers FENKO's requests (schedule/talo_link.h): it closes as if
// its quit button were pressed, or shows the day FENKO would have started a
// new calendar on.
#pragma once

#include "calendar_window.h"
#include "schedule/talo_link.h"

namespace schedule::talo {

// Polls `requests` with the window's Timer1 every 250 ms. While a handler waits
// for the user (the edit dialog, a message or input box), and while the window
// is still opening, the calendar answers a close request that it is busy and
// stays open, and shows a requested day once it is free again (the last one
// asked for).
void CloseOnRequest(TaloFrm& calendar, schedule::CloseRequests& requests);

}  // namespace schedule::talo
