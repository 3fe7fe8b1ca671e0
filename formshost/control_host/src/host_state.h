// The state of the control host that its units share: libraries, windows,
// controls, host strings, timers, the cursor and the capture.
#pragma once

#include "host_internal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fh::detail {

struct Library {
  void* handle = nullptr;  // dlopen handle; null for a linked library
  WepFn wep = nullptr;
  std::vector<const MODEL*> models;
};

struct Window {
  HWND parent = 0;
  int x = 0, y = 0;  // in the parent's client area, or on the screen
  int width = 0, height = 0;
  MessageHandler handler;
  HCTL hctl = 0;
  WindowSink* sink = nullptr;
  std::shared_ptr<DcBackend> surface;
  std::string text;
  PaintState paint;
};

struct Control {
  const MODEL* model = nullptr;
  HWND hwnd = 0;
  std::unique_ptr<uint8_t[]> record;
  EventHandler onEvent;
  MouseHandler onMouse;  // mouse messages passed on to the default procedure
};

struct HostString {
  HCTL owner;
  std::string text;
};

struct Timer {
  UINT ms;
  uint64_t due;
  uint64_t order;
};

struct State {
  std::map<int, Library> libraries;
  int nextLibrary = 1;
  int loadingLibrary = 0;  // the library whose VBINITCC runs
  std::map<HWND, Window> windows;
  HWND nextWindow = 1;
  HWND active = 0;
  HWND capture = 0;
  std::map<HCTL, Control> controls;
  HCTL nextControl = 1;
  std::map<HSZ, HostString> strings;
  HSZ nextString = 1;
  std::map<std::pair<HWND, UINT>, Timer> timers;
  uint64_t timerOrder = 0;
  uint64_t now = 0;
  POINT cursor{0, 0};
  std::function<POINT()> cursorProvider;
  std::function<void(const RuntimeError&)> errorReporter;
  std::vector<RuntimeError> untrapped;
  std::vector<DefaultCall> defaults;
};

State& St();
Window* WindowOf(HWND hwnd);
Control* ControlOf(HCTL hctl);
// Hands an error that escaped program code to the reporter.
void ReportError(const RuntimeError& e);

// Runs program code; a run-time error stops it and is reported.
template <class F>
auto Guarded(F&& f) -> decltype(f()) {
  // Nothing may unwind through a control library's frames.
  try {
    return f();
  } catch (const RuntimeError& e) {
    ReportError(e);
  } catch (const std::exception& e) {
    ReportError(RuntimeError(0, e.what()));
  } catch (...) {
    ReportError(RuntimeError(0, ""));
  }
  return decltype(f())();
}

template <class T>
T NextHandle(T& next, const auto& table) {
  for (;;) {
    T h = next++;
    if (next == 0) next = 1;
    if (h != 0 && !table.contains(h)) return h;
  }
}

// A new window in the table; origin in the parent's client area or on the screen.
HWND NewWindow(HWND parent, int w, int h, int x, int y);
// Destroys the window's children (controls through destroyControl), its timers and the window.
void DestroyWindowTree(HWND hwnd);
// What HostDefaultProc does for a control.
LRESULT DefaultProc(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace fh::detail
