// Windows and messages: the window table, sizes, texts, invalidation and
// painting state, message sending and window coordinates.
#include "host_state.h"

#include <algorithm>
#include <stdexcept>

namespace fh {

using namespace detail;

// ---- Windows --------------------------------------------------------------

HWND createTopWindow(int width, int height, int screenX, int screenY) {
  HWND h = newWindow(0, width, height, screenX, screenY);
  if (!st().active) st().active = h;
  return h;
}

HWND createChildWindow(HWND parent, int width, int height, int x, int y) {
  if (!window(parent)) throw std::invalid_argument("no such parent window");
  return newWindow(parent, width, height, x, y);
}

namespace detail {
void destroyWindowTree(HWND hwnd) {
  std::vector<HWND> children;
  for (auto& [h, w] : st().windows)
    if (w.parent == hwnd) children.push_back(h);
  for (HWND c : children) {
    if (Window* w = window(c); w && w->hctl)
      destroyControl(w->hctl);
    else
      destroyWindowTree(c);
  }
  std::erase_if(st().timers, [&](auto& t) { return t.first.first == hwnd; });
  if (st().capture == hwnd) st().capture = 0;
  if (st().active == hwnd) st().active = 0;
  st().windows.erase(hwnd);
}
}  // namespace detail

void destroyWindow(HWND hwnd) {
  if (Window* w = window(hwnd); w && w->hctl)
    destroyControl(w->hctl);
  else if (w)
    destroyWindowTree(hwnd);
}

bool isWindow(HWND hwnd) { return window(hwnd) != nullptr; }

void setMessageHandler(HWND hwnd, MessageHandler handler) {
  if (Window* w = window(hwnd)) w->handler = std::move(handler);
}

void setClientSize(HWND hwnd, int width, int height) {
  Window* w = window(hwnd);
  if (!w || (w->width == width && w->height == height)) return;
  w->width = width;
  w->height = height;
  SendMessage(hwnd, WM_SIZE, 0, MAKELONG(width, height));
}

void moveWindow(HWND hwnd, int x, int y) {
  if (Window* w = window(hwnd)) {
    w->x = x;
    w->y = y;
  }
}

void setActiveWindow(HWND hwnd) { st().active = hwnd; }

void setWindowSink(HWND hwnd, WindowSink* sink) {
  if (Window* w = window(hwnd)) w->sink = sink;
}

void setWindowSurface(HWND hwnd, std::shared_ptr<DcBackend> surface) {
  if (Window* w = window(hwnd)) w->surface = std::move(surface);
}

std::string windowText(HWND hwnd) {
  Window* w = window(hwnd);
  return w ? w->text : std::string();
}

PaintState paintState(HWND hwnd) {
  Window* w = window(hwnd);
  return w ? w->paint : PaintState{};
}

void validate(HWND hwnd) {
  if (Window* w = window(hwnd)) {
    w->paint.invalid = false;
    w->paint.erase = false;
    w->paint.update = RECT{0, 0, 0, 0};
  }
}

void runPendingPaints() {
  std::vector<HWND> due;
  for (auto& [h, w] : st().windows)
    if (w.paint.invalid) due.push_back(h);
  for (HWND h : due) {
    if (!paintState(h).invalid) continue;
    SendMessage(h, WM_PAINT, 0, 0);
    validate(h);  // a window that did not paint is not asked again
  }
}

namespace detail {
std::shared_ptr<DcBackend> windowSurface(HWND hwnd) {
  Window* w = window(hwnd);
  if (w && w->surface) return w->surface;
  static auto nothing = std::make_shared<NullDc>();
  return nothing;
}

WindowSink* windowSink(HWND hwnd) {
  Window* w = window(hwnd);
  return w ? w->sink : nullptr;
}

void markPainted(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = window(hwnd);
  if (!w) return;
  if (ps) {
    ps->fErase = w->paint.erase;
    ps->rcPaint = w->paint.invalid ? w->paint.update
                                   : RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
  }
  ++w->paint.paints;
  validate(hwnd);
}
}  // namespace detail

POINT clientToScreen(HWND hwnd, POINT pt) {
  ClientToScreen(hwnd, &pt);
  return pt;
}

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

BOOL GetClientRect(HWND hwnd, RECT* rc) {
  Window* w = window(hwnd);
  if (!w || !rc) return 0;
  *rc = RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
  return 1;
}

HWND GetParent(HWND hwnd) {
  Window* w = window(hwnd);
  return w ? w->parent : 0;
}

HWND GetActiveWindow(void) { return st().active; }

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
  Window* w = window(hwnd);
  if (!w) return 0;
  RECT r = rc ? *rc : RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
  PaintState& p = w->paint;
  if (!p.invalid)
    p.update = r;
  else
    p.update = RECT{std::min(p.update.left, r.left), std::min(p.update.top, r.top), std::max(p.update.right, r.right),
                    std::max(p.update.bottom, r.bottom)};
  p.invalid = true;
  p.erase = p.erase || erase;
  ++p.invalidations;
  if (w->sink) w->sink->invalidated(r, erase != 0);
  return 1;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = window(hwnd);
  if (!w) return 0;
  if (w->hctl) return sendToControl(w->hctl, msg, wp, lp);
  MessageHandler handler = w->handler;
  if (handler) return guarded([&] { return handler(hwnd, msg, wp, lp); });
  if (msg == WM_SETTEXT) w->text = lp ? reinterpret_cast<const char*>(lp) : "";
  return 0;
}

void ClientToScreen(HWND hwnd, POINT* pt) {
  for (Window* w = window(hwnd); w && pt; w = window(w->parent)) {
    pt->x = static_cast<int16_t>(pt->x + w->x);
    pt->y = static_cast<int16_t>(pt->y + w->y);
  }
}

void ScreenToClient(HWND hwnd, POINT* pt) {
  for (Window* w = window(hwnd); w && pt; w = window(w->parent)) {
    pt->x = static_cast<int16_t>(pt->x - w->x);
    pt->y = static_cast<int16_t>(pt->y - w->y);
  }
}

}  // extern "C"
