// Windows and messages: the window table, sizes, texts, invalidation and
// painting state, message sending and window coordinates.
#include "host_state.h"

#include <algorithm>
#include <stdexcept>

namespace fh {

using namespace detail;

// ---- Windows --------------------------------------------------------------

HWND CreateTopWindow(int width, int height, int screenX, int screenY) {
  HWND h = NewWindow(0, width, height, screenX, screenY);
  // Becomes active just when no window is; later top windows leave the active one alone.
  if (!St().active) St().active = h;
  return h;
}

HWND CreateChildWindow(HWND parent, int width, int height, int x, int y) {
  if (!WindowOf(parent)) throw std::invalid_argument("no such parent window");
  return NewWindow(parent, width, height, x, y);
}

namespace detail {
// Removes the children before the window itself, then whatever in the shared state still names the
// handle: timers, capture and active window.
void DestroyWindowTree(HWND hwnd) {
  // The handles are gathered first because destroying a child erases from the same table this loop
  // walks.
  std::vector<HWND> children;
  for (auto& [h, w] : St().windows)
    if (w.parent == hwnd) children.push_back(h);
  for (HWND c : children) {
    // A child that belongs to a control goes through DestroyControl, so the control is torn down
    // along with its window.
    if (Window* w = WindowOf(c); w && w->hctl)
      DestroyControl(w->hctl);
    else
      DestroyWindowTree(c);
  }
  // Without this, Advance would go on finding due timers for a window that is gone.
  std::erase_if(St().timers, [&](auto& t) { return t.first.first == hwnd; });
  if (St().capture == hwnd) St().capture = 0;
  if (St().active == hwnd) St().active = 0;
  St().windows.erase(hwnd);
}
}  // namespace detail

void DestroyWindow(HWND hwnd) {
  if (Window* w = WindowOf(hwnd); w && w->hctl)
    DestroyControl(w->hctl);
  else if (w)
    DestroyWindowTree(hwnd);
}

bool IsWindow(HWND hwnd) { return WindowOf(hwnd) != nullptr; }

void SetMessageHandler(HWND hwnd, MessageHandler handler) {
  if (Window* w = WindowOf(hwnd)) w->handler = std::move(handler);
}

void SetClientSize(HWND hwnd, int width, int height) {
  Window* w = WindowOf(hwnd);
  // An unchanged size sends no WM_SIZE, so a handler that sets the same size again does not
  // recurse.
  if (!w || (w->width == width && w->height == height)) return;
  // The new size is stored before the message goes out, so a WM_SIZE handler calling GetClientRect
  // already sees it.
  w->width = width;
  w->height = height;
  SendMessage(hwnd, WM_SIZE, 0, MAKELONG(width, height));
}

void MoveWindow(HWND hwnd, int x, int y) {
  if (Window* w = WindowOf(hwnd)) {
    w->x = x;
    w->y = y;
  }
}

void SetActiveWindow(HWND hwnd) { St().active = hwnd; }

void SetWindowSink(HWND hwnd, WindowSink* sink) {
  if (Window* w = WindowOf(hwnd)) w->sink = sink;
}

void SetWindowSurface(HWND hwnd, std::shared_ptr<DcBackend> surface) {
  if (Window* w = WindowOf(hwnd)) w->surface = std::move(surface);
}

std::string WindowText(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  return w ? w->text : std::string();
}

PaintState PaintStateOf(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  return w ? w->paint : PaintState{};
}

void Validate(HWND hwnd) {
  if (Window* w = WindowOf(hwnd)) {
    w->paint.invalid = false;
    w->paint.erase = false;
    w->paint.update = RECT{0, 0, 0, 0};
  }
}

void RunPendingPaints() {
  // Works from a list of handles, since a paint handler may create or destroy windows while the
  // table is being walked. A window first invalidated during this pass and not on the list waits
  // for the next call.
  std::vector<HWND> due;
  for (auto& [h, w] : St().windows)
    if (w.paint.invalid) due.push_back(h);
  for (HWND h : due) {
    // An earlier paint in this pass may have validated this window already.
    if (!PaintStateOf(h).invalid) continue;
    SendMessage(h, WM_PAINT, 0, 0);
    Validate(h);  // a window that did not paint is not asked again
  }
}

namespace detail {
std::shared_ptr<DcBackend> WindowSurface(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  if (w && w->surface) return w->surface;
  // One shared backend stands in for windows without a surface and for unknown handles, so callers
  // get a usable pointer instead of null.
  static auto nothing = std::make_shared<NullDc>();
  return nothing;
}

WindowSink* WindowSinkOf(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  return w ? w->sink : nullptr;
}

// Hands the pending update to ps and then clears it. The order matters: Validate resets the erase
// flag and the rectangle that ps is filled from.
void MarkPainted(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = WindowOf(hwnd);
  if (!w) return;
  if (ps) {
    ps->fErase = w->paint.erase;
    // With nothing pending the whole client area is reported, so a paint that was not asked for
    // still covers the window.
    ps->rcPaint = w->paint.invalid ? w->paint.update
                                   : RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
  }
  ++w->paint.paints;
  Validate(hwnd);
}
}  // namespace detail

POINT ClientToScreen(HWND hwnd, POINT pt) {
  ClientToScreen(hwnd, &pt);
  return pt;
}

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

BOOL GetClientRect(HWND hwnd, RECT* rc) {
  Window* w = WindowOf(hwnd);
  if (!w || !rc) return 0;
  *rc = RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
  return 1;
}

HWND GetParent(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  return w ? w->parent : 0;
}

HWND GetActiveWindow(void) { return St().active; }

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  // A null rectangle means the whole client area.
  RECT r = rc ? *rc : RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
  PaintState& p = w->paint;
  // Pending rectangles merge into their bounding box, not an exact region: {1,2,3,4} followed by
  // {0,0,200,100} gives {0,0,200,100}. When nothing is pending the old rectangle must not take
  // part, or its zeros would stretch the box to the origin.
  if (!p.invalid)
    p.update = r;
  else
    p.update = RECT{std::min(p.update.left, r.left), std::min(p.update.top, r.top), std::max(p.update.right, r.right),
                    std::max(p.update.bottom, r.bottom)};
  p.invalid = true;
  // Once asked for, erasing stays pending until Validate, even if later calls pass 0.
  p.erase = p.erase || erase;
  ++p.invalidations;
  // The sink gets the rectangle of this call, not the merged one.
  if (w->sink) w->sink->invalidated(r, erase != 0);
  return 1;
}

// A control's window goes to the control, otherwise the handler answers, and the plain default
// keeps the text. WindowText therefore sees a WM_SETTEXT sent here just for windows with neither
// control nor handler.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  if (w->hctl) return SendToControl(w->hctl, msg, wp, lp);
  // Runs a copy, because the handler may replace itself or destroy its window, which would destroy
  // the function while it is executing.
  MessageHandler handler = w->handler;
  if (handler) return Guarded([&] { return handler(hwnd, msg, wp, lp); });
  if (msg == WM_SETTEXT) w->text = lp ? reinterpret_cast<const char*>(lp) : "";
  return 0;
}

void ClientToScreen(HWND hwnd, POINT* pt) {
  // Adds the origin of the window and of its ancestors up to the top one; a child at (10,20) in a
  // window at (100,50) turns (0,0) into (110,70). A null point or an unknown window ends the loop
  // at once.
  for (Window* w = WindowOf(hwnd); w && pt; w = WindowOf(w->parent)) {
    pt->x = static_cast<int16_t>(pt->x + w->x);
    pt->y = static_cast<int16_t>(pt->y + w->y);
  }
}

void ScreenToClient(HWND hwnd, POINT* pt) {
  // The same walk with the origins subtracted, so it undoes ClientToScreen as long as no window
  // moved in between.
  for (Window* w = WindowOf(hwnd); w && pt; w = WindowOf(w->parent)) {
    pt->x = static_cast<int16_t>(pt->x - w->x);
    pt->y = static_cast<int16_t>(pt->y - w->y);
  }
}

}  // extern "C"
