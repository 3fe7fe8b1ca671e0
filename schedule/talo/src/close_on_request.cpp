/*
 * Links the window's Timer1 to a queue of outside requests. Each tick first shows a day left over
 * from a busy moment, then polls with two callbacks, one for closing and one for showing a date.
 * Timer1 keeps references to the window and the requests, so both must live as long as it can
 * fire.
 */
#include "close_on_request.h"

#include <memory>
#include <optional>

#include "formshost/datetime.h"
#include "formshost/forms/event_depth.h"
#include "formshost/runtime_error.h"

namespace schedule::talo {

namespace {

// A handler waits for the user, or the window is still opening (its
// command-line message box).
bool Busy(TaloFrm& calendar) { return fh::InputDepth() > 1 || !calendar.visible(); }

}  // namespace

void CloseOnRequest(TaloFrm& calendar, schedule::CloseRequests& requests) {
  auto waiting = std::make_shared<std::optional<fh::Date>>();  // the day to show once free
  calendar.Timer1.setInterval(250);
  calendar.Timer1.Timer = [&calendar, &requests, waiting] {
    if (waiting->has_value() && !Busy(calendar)) {
      // The date is copied out first because the reset on the next line destroys it.
      const fh::Date day = **waiting;
      waiting->reset();
      calendar.ShowDay(day);
    }
    requests.Poll(
        [&calendar] {
          if (Busy(calendar)) return false;
          calendar.Command4.Click.raise();
          // The answer is read from the window after the quit handler ran, so it tells whether the
          // window really closed.
          return !calendar.isLoaded();
        },
        [&calendar, waiting](std::string_view date) {
          // An empty date means today. A date that cannot be parsed is refused even while the
          // window is busy, because parsing comes before that test.
          fh::Date day = fh::Clock::today();
          if (!date.empty()) {
            try {
              day = fh::ParseDate(date);
            } catch (const fh::RuntimeError&) {
              return schedule::ShowAnswer::kRefused;
            }
          }
          if (Busy(calendar)) {
            *waiting = day;
            return schedule::ShowAnswer::kLater;
          }
          calendar.ShowDay(day);
          return schedule::ShowAnswer::kShown;
        });
  };
}

}  // namespace schedule::talo
