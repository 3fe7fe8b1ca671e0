// The calendar closes when FENKO asks (schedule/talo_link.h), as if its quit
// button were pressed, so that FENKO can start it anew on another date.
#pragma once

#include "calendar_window.h"
#include "schedule/talo_link.h"

namespace schedule::talo {

// Polls `requests` with the window's Timer1 every 250 ms. While a handler waits
// for the user (the edit dialog, a message or input box), and while the window
// is still opening, the calendar answers that it is busy and stays open.
void CloseOnRequest(TaloFrm& calendar, schedule::CloseRequests& requests);

}  // namespace schedule::talo
