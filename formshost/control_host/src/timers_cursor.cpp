// The clock, timers, the cursor and the mouse capture.
#include "host_state.h"

#include <algorithm>

namespace fh {

using namespace detail;

// ---- Clock, timers, cursor ------------------------------------------------

uint64_t nowMs() { return st().now; }

void advance(uint32_t ms) {
  uint64_t end = st().now + ms;
  for (;;) {
    auto best = st().timers.end();
    for (auto it = st().timers.begin(); it != st().timers.end(); ++it)
      if (it->second.due <= end && (best == st().timers.end() || it->second.due < best->second.due ||
                                    (it->second.due == best->second.due && it->second.order < best->second.order)))
        best = it;
    if (best == st().timers.end()) break;
    auto [hwnd, id] = best->first;
    st().now = best->second.due;
    best->second.due += std::max<UINT>(best->second.ms, 1);
    SendMessage(hwnd, WM_TIMER, id, 0);
  }
  st().now = end;
}

bool timerRunning(HWND hwnd, UINT id) { return st().timers.contains({hwnd, id}); }

void setCursorPos(int x, int y) {
  st().cursorProvider = nullptr;
  st().cursor = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void setCursorProvider(std::function<POINT()> provider) { st().cursorProvider = std::move(provider); }

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

UINT SetTimer(HWND hwnd, UINT id, UINT ms, void*) {
  Window* w = window(hwnd);
  if (!w) return 0;
  st().timers[{hwnd, id}] = Timer{ms, st().now + std::max<UINT>(ms, 1), st().timerOrder++};
  if (w->sink) w->sink->timerSet(id, ms);
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  bool had = st().timers.erase({hwnd, id}) > 0;
  if (Window* w = window(hwnd); w && w->sink) w->sink->timerKilled(id);
  return had;
}

BOOL GetCursorPos(POINT* pt) {
  if (!pt) return 0;
  *pt = st().cursorProvider ? st().cursorProvider() : st().cursor;
  return 1;
}

HWND SetCapture(HWND hwnd) {
  HWND old = st().capture;
  if (old == hwnd) return old;
  if (Window* w = window(old); w && w->sink) w->sink->captureChanged(false);
  st().capture = window(hwnd) ? hwnd : 0;
  if (Window* w = window(st().capture); w && w->sink) w->sink->captureChanged(true);
  return old;
}

void ReleaseCapture(void) { SetCapture(0); }

HWND GetCapture(void) { return st().capture; }

}  // extern "C"
