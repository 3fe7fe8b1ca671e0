/*
 * Beeps through a replaceable hook or, with none set, by writing the bell character to a terminal.
 */
#include "formshost/beep.h"

#include <unistd.h>

#include <mutex>
#include <utility>

namespace fh {

namespace {
std::mutex beepMutex;
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void Beep() {
  std::function<void()> hook;
  {
    std::lock_guard lock(beepMutex);
    // Copied under the lock but called after its release, so a hook may itself call SetBeepHook
    // without deadlock.
    hook = Hook();
  }
  if (hook) {
    hook();
  } else if (isatty(STDERR_FILENO)) {
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, "\a", 1);
  }
}

std::function<void()> SetBeepHook(std::function<void()> hook) {
  std::lock_guard lock(beepMutex);
  return std::exchange(Hook(), std::move(hook));
}

}  // namespace fh
