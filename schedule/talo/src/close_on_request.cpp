#include "close_on_request.h"

#include "formshost/forms/event_depth.h"

namespace talo {

void CloseOnRequest(TaloFrm& calendar, schedule::CloseRequests& requests) {
  calendar.Timer1.setInterval(250);
  calendar.Timer1.Timer = [&calendar, &requests] {
    requests.Poll([&calendar] {
      if (fh::InputDepth() > 1) return false;  // a handler waits for the user
      calendar.Command4.Click.raise();
      return !calendar.isLoaded();
    });
  };
}

}  // namespace talo
