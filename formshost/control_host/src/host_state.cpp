// The host's state and its reset.
#include "host_state.h"

#include <dlfcn.h>

namespace fh {

namespace detail {

// Holds the one State that the host's units share, with lookups that return null for unknown
// handles. ResetHost tears it down and then resets the GDI and help state.
State& St() {
  static State s;
  return s;
}

Window* WindowOf(HWND hwnd) {
  auto it = St().windows.find(hwnd);
  return it == St().windows.end() ? nullptr : &it->second;
}

Control* ControlOf(HCTL hctl) {
  auto it = St().controls.find(hctl);
  return it == St().controls.end() ? nullptr : &it->second;
}

void ReportError(const RuntimeError& e) {
  // Without a reporter the error is kept in `untrapped`.
  if (St().errorReporter)
    St().errorReporter(e);
  else
    St().untrapped.push_back(e);
}

HWND NewWindow(HWND parent, int w, int h, int x, int y) {
  HWND hwnd = NextHandle(St().nextWindow, St().windows);
  Window win;
  win.parent = parent;
  win.x = x;
  win.y = y;
  win.width = w;
  win.height = h;
  St().windows.emplace(hwnd, std::move(win));
  return hwnd;
}

}  // namespace detail

using namespace detail;

// ---- Start and reset ------------------------------------------------------

void ResetHost() {
  State& s = St();
  // Handles are gathered first so that DestroyControl does not run during a walk over the map.
  std::vector<HCTL> ctls;
  for (auto& [h, c] : s.controls) ctls.push_back(h);
  for (HCTL h : ctls) DestroyControl(h);
  s.windows.clear();
  for (auto& [id, lib] : s.libraries) {
    // Controls are gone by now, and WEP has to run before dlclose unmaps its code.
    if (lib.wep) lib.wep(0);
    if (lib.handle) dlclose(lib.handle);
  }
  s = State{};
  detail::ResetGdi();
  detail::ResetHelp();
}

}  // namespace fh
