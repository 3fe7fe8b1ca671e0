// Whether a handler waits for the user, for work that must not run then.
#pragma once

namespace fh {

// The user actions and timer periods being handled now: 0 outside any, 1 in
// the handlers of one that came from the event loop, 2 or more when one came
// while a handler waited (for a modal form, a message or input box, or in
// DoEvents).
int InputDepth();

}  // namespace fh
