/*
 * Lets callers read the runtime's inputDepth without including runtime.h themselves.
 */
#include "formshost/forms/event_depth.h"

#include "runtime.h"

namespace fh {

int InputDepth() { return FormsRuntime::get().inputDepth; }

}  // namespace fh
