#include "close_on_request.h"

#include "formshost/forms/event_depth.h"

namespace schedule::talo {

void CloseOnRequest(TaloFrm& calendar, schedule::CloseRequests& requests) {
  calendar.Timer1.setInterval(250);
  calendar.Timer1.Timer = [&calendar, &requests] {
    requests.Poll([&calendar] {
      // A handler waits for the user, or the window is still opening (its
      // command-line message box).
      if (fh::InputDepth() > 1 || !calendar.visible()) return false;
      calendar.Command4.Click.raise();
      return !calendar.isLoaded();
    });
  };
}

}  // namespace schedule::talo
