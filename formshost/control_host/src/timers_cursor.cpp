// The clock, timers, the cursor and the mouse capture.
#include "host_state.h"

#include <algorithm>

namespace fh {

using namespace detail;

// ---- Clock, timers, cursor ------------------------------------------------

uint64_t NowMs() { return St().now; }

// Each pass picks the earliest timer due by end, ties going to the one set first, and moves the
// clock there before sending WM_TIMER, so handlers read the firing time from NowMs. From 0, timers
// of 200 and 300 ms under Advance(650) fire at 200, 300, 400, 600 and 600.
void Advance(uint32_t ms) {
  uint64_t end = St().now + ms;
  for (;;) {
    auto best = St().timers.end();
    for (auto it = St().timers.begin(); it != St().timers.end(); ++it)
      if (it->second.due <= end && (best == St().timers.end() || it->second.due < best->second.due ||
                                    (it->second.due == best->second.due && it->second.order < best->second.order)))
        best = it;
    if (best == St().timers.end()) break;
    // Copies the key and rearms the timer before sending, because the handler may kill this timer
    // and leave best dangling.
    auto [hwnd, id] = best->first;
    St().now = best->second.due;
    // The step is at least 1 ms; a 0 ms timer would otherwise stay due and this loop would not
    // end.
    best->second.due += std::max<UINT>(best->second.ms, 1);
    SendMessage(hwnd, WM_TIMER, id, 0);
  }
  St().now = end;
}

bool TimerRunning(HWND hwnd, UINT id) { return St().timers.contains({hwnd, id}); }

void SetCursorPos(int x, int y) {
  // A provider takes precedence in GetCursorPos, so it is dropped for the fixed position to count.
  St().cursorProvider = nullptr;
  St().cursor = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void SetCursorProvider(std::function<POINT()> provider) { St().cursorProvider = std::move(provider); }

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

UINT SetTimer(HWND hwnd, UINT id, UINT ms, void*) {
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  // Setting an existing timer replaces its entry: the interval restarts from now and the timer
  // moves behind others due at the same moment.
  St().timers[{hwnd, id}] = Timer{ms, St().now + std::max<UINT>(ms, 1), St().timerOrder++};
  if (w->sink) w->sink->timerSet(id, ms);
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  bool had = St().timers.erase({hwnd, id}) > 0;
  if (Window* w = WindowOf(hwnd); w && w->sink) w->sink->timerKilled(id);
  return had;
}

BOOL GetCursorPos(POINT* pt) {
  if (!pt) return 0;
  *pt = St().cursorProvider ? St().cursorProvider() : St().cursor;
  return 1;
}

HWND SetCapture(HWND hwnd) {
  HWND old = St().capture;
  if (old == hwnd) return old;
  if (Window* w = WindowOf(old); w && w->sink) w->sink->captureChanged(false);
  // A handle without a window stores 0, so such a call ends the capture just as ReleaseCapture
  // does.
  St().capture = WindowOf(hwnd) ? hwnd : 0;
  if (Window* w = WindowOf(St().capture); w && w->sink) w->sink->captureChanged(true);
  return old;
}

void ReleaseCapture(void) { SetCapture(0); }

HWND GetCapture(void) { return St().capture; }

}  // extern "C"
