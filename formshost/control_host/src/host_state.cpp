// The host's state and its reset.
#include "host_state.h"

#include <dlfcn.h>

namespace fh {

namespace detail {

State& st() {
  static State s;
  return s;
}

Window* window(HWND hwnd) {
  auto it = st().windows.find(hwnd);
  return it == st().windows.end() ? nullptr : &it->second;
}

Control* control(HCTL hctl) {
  auto it = st().controls.find(hctl);
  return it == st().controls.end() ? nullptr : &it->second;
}

void report(const RuntimeError& e) {
  if (st().errorReporter)
    st().errorReporter(e);
  else
    st().untrapped.push_back(e);
}

HWND newWindow(HWND parent, int w, int h, int x, int y) {
  HWND hwnd = nextHandle(st().nextWindow, st().windows);
  Window win;
  win.parent = parent;
  win.x = x;
  win.y = y;
  win.width = w;
  win.height = h;
  st().windows.emplace(hwnd, std::move(win));
  return hwnd;
}

}  // namespace detail

using namespace detail;

// ---- Start and reset ------------------------------------------------------

void resetHost() {
  State& s = st();
  std::vector<HCTL> ctls;
  for (auto& [h, c] : s.controls) ctls.push_back(h);
  for (HCTL h : ctls) destroyControl(h);
  s.windows.clear();
  for (auto& [id, lib] : s.libraries) {
    if (lib.wep) lib.wep(0);
    if (lib.handle) dlclose(lib.handle);
  }
  s = State{};
  detail::resetGdi();
  detail::resetHelp();
}

}  // namespace fh
