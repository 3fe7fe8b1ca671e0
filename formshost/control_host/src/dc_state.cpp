// Device contexts: creation with the default selection, their modes, and
// the DCs of windows (BeginPaint, GetDC).
#include "gdi_state.h"

#include <utility>

namespace fh {

using namespace detail;

namespace detail {

HDC newDc(std::shared_ptr<DcBackend> backend, HWND hwnd, DcKind kind) {
  Gdi& g = gdi();
  HDC h;
  do {
    h = g.nextDc++;
    if (g.nextDc == 0) g.nextDc = 1;
  } while (h == 0 || g.dcs.contains(h));
  Dc d;
  d.backend = backend ? std::move(backend) : std::make_shared<NullDc>();
  DcState& s = d.state;
  s.hdc = h;
  s.hwnd = hwnd;
  s.pen = GetStockObject(BLACK_PEN);
  s.brush = GetStockObject(WHITE_BRUSH);
  s.font = GetStockObject(SYSTEM_FONT);
  s.penInfo = object(s.pen)->pen;
  s.brushInfo = object(s.brush)->brush;
  s.fontInfo = object(s.font)->font;
  d.kind = kind;
  g.dcs.emplace(h, std::move(d));
  return h;
}

}  // namespace detail

HDC createDc(std::shared_ptr<DcBackend> backend, HWND hwnd) { return newDc(std::move(backend), hwnd, DcKind::Plain); }

void deleteDc(HDC hdc) {
  Dc* d = dc(hdc);
  if (!d) return;
  const HBITMAP own = d->ownBitmap;
  gdi().dcs.erase(hdc);
  // A memory DC's first bitmap goes with it; a bitmap the program selected stays the program's.
  if (own) gdi().objects.erase(own);
}
bool isDc(HDC hdc) { return dc(hdc) != nullptr; }

DcState dcState(HDC hdc) {
  Dc* d = dc(hdc);
  return d ? d->state : DcState{};
}

std::shared_ptr<DcBackend> dcBackend(HDC hdc) {
  Dc* d = dc(hdc);
  return d ? d->backend : nullptr;
}

namespace detail {
void resetGdi() { gdi() = Gdi{}; }
}  // namespace detail

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

// ---- Modes -----------------------------------------------------------------

int SetBkMode(HDC hdc, int mode) {
  Dc* d = dc(hdc);
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  note(*d, "SetBkMode", {mode});
  return std::exchange(d->state.bkMode, mode);
}

int GetBkMode(HDC hdc) {
  Dc* d = dc(hdc);
  return d ? d->state.bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  Dc* d = dc(hdc);
  if (!d) return 0;
  note(*d, "SetTextColor", {static_cast<int32_t>(color)});
  return std::exchange(d->state.textColor, color & 0xFFFFFF);
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  Dc* d = dc(hdc);
  if (!d) return 0;
  note(*d, "SetBkColor", {static_cast<int32_t>(color)});
  return std::exchange(d->state.bkColor, color & 0xFFFFFF);
}

UINT SetTextAlign(HDC hdc, UINT align) {
  Dc* d = dc(hdc);
  if (!d) return 0;
  note(*d, "SetTextAlign", {align});
  return std::exchange(d->state.textAlign, align);
}

int SetROP2(HDC hdc, int mode) {
  Dc* d = dc(hdc);
  if (!d || mode < R2_BLACK || mode > R2_WHITE) return 0;
  note(*d, "SetROP2", {mode});
  return std::exchange(d->state.rop2, mode);
}

int GetROP2(HDC hdc) {
  Dc* d = dc(hdc);
  return d ? d->state.rop2 : 0;
}

UINT GetTextAlign(HDC hdc) {
  Dc* d = dc(hdc);
  return d ? d->state.textAlign : 0;
}

// ---- Window DCs ------------------------------------------------------------

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  if (!isWindow(hwnd)) return 0;
  HDC h = newDc(detail::windowSurface(hwnd), hwnd, DcKind::Window);
  if (ps) ps->hdc = h;
  detail::markPainted(hwnd, ps);
  return h;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps || !isDc(ps->hdc)) return 0;
  deleteDc(ps->hdc);
  return 1;
}

HDC GetDC(HWND hwnd) { return isWindow(hwnd) ? newDc(detail::windowSurface(hwnd), hwnd, DcKind::Window) : 0; }

int ReleaseDC(HWND, HDC hdc) {
  if (!isDc(hdc)) return 0;
  HWND hwnd = dcState(hdc).hwnd;
  deleteDc(hdc);
  if (WindowSink* sink = detail::windowSink(hwnd)) sink->drawnOutsidePaint();
  return 1;
}

}  // extern "C"
