// Device contexts: creation with the default selection, their modes, and
// the DCs of windows (BeginPaint, GetDC).
#include "gdi_state.h"

#include <utility>

namespace fh {

using namespace detail;

namespace detail {

HDC NewDc(std::shared_ptr<DcBackend> backend, HWND hwnd, DcKind kind) {
  Gdi& g = TheGdi();
  HDC h;
  // Handles count up and start again at 1 after wrapping. 0 is never given out because it means
  // failure, and handles still in use are passed over.
  do {
    h = g.nextDc++;
    if (g.nextDc == 0) g.nextDc = 1;
  } while (h == 0 || g.dcs.contains(h));
  Dc d;
  // A DC made without a backend draws into a NullDc, so the drawing calls can use d->backend
  // without a null test.
  d.backend = backend ? std::move(backend) : std::make_shared<NullDc>();
  DcState& s = d.state;
  s.hdc = h;
  s.hwnd = hwnd;
  s.pen = GetStockObject(BLACK_PEN);
  s.brush = GetStockObject(WHITE_BRUSH);
  s.font = GetStockObject(SYSTEM_FONT);
  // The state carries copies of the selected objects' data beside their handles, so backends draw
  // without looking handles up. Whatever changes a selection must update both.
  s.penInfo = ObjectOf(s.pen)->pen;
  s.brushInfo = ObjectOf(s.brush)->brush;
  s.fontInfo = ObjectOf(s.font)->font;
  d.kind = kind;
  g.dcs.emplace(h, std::move(d));
  return h;
}

}  // namespace detail

HDC CreateDc(std::shared_ptr<DcBackend> backend, HWND hwnd) { return NewDc(std::move(backend), hwnd, DcKind::Plain); }

void DeleteDc(HDC hdc) {
  Dc* d = DcOf(hdc);
  if (!d) return;
  // Read before the erase, which destroys the DC that `d` points to.
  const HBITMAP own = d->ownBitmap;
  TheGdi().dcs.erase(hdc);
  // A memory DC's first bitmap goes with it; a bitmap the program selected stays the program's.
  if (own) TheGdi().objects.erase(own);
}
bool IsDc(HDC hdc) { return DcOf(hdc) != nullptr; }

// Gives a copy, so later changes to the DC do not show in it. An unknown handle gives default
// values with hdc 0.
DcState DcStateOf(HDC hdc) {
  Dc* d = DcOf(hdc);
  return d ? d->state : DcState{};
}

std::shared_ptr<DcBackend> DcBackendOf(HDC hdc) {
  Dc* d = DcOf(hdc);
  return d ? d->backend : nullptr;
}

namespace detail {
// Drops the DCs, the objects, the display picture and its observer together. The bitmap factory
// and display grabber are statics outside Gdi and so stay installed.
void ResetGdi() { TheGdi() = Gdi{}; }
}  // namespace detail

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

// ---- Modes -----------------------------------------------------------------

int SetBkMode(HDC hdc, int mode) {
  Dc* d = DcOf(hdc);
  // A bad handle or mode gives 0 and is not noted. On success the previous mode is returned, so
  // callers can put it back.
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  Note(*d, "SetBkMode", {mode});
  return std::exchange(d->state.bkMode, mode);
}

int GetBkMode(HDC hdc) {
  Dc* d = DcOf(hdc);
  return d ? d->state.bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  Note(*d, "SetTextColor", {static_cast<int32_t>(color)});
  // The state keeps only the 24 colour bits, while the noted call has the value as passed.
  return std::exchange(d->state.textColor, color & 0xFFFFFF);
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  Note(*d, "SetBkColor", {static_cast<int32_t>(color)});
  return std::exchange(d->state.bkColor, color & 0xFFFFFF);
}

UINT SetTextAlign(HDC hdc, UINT align) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  Note(*d, "SetTextAlign", {align});
  return std::exchange(d->state.textAlign, align);
}

int SetROP2(HDC hdc, int mode) {
  Dc* d = DcOf(hdc);
  // The range matters to MixPen, which uses the mode less one as a four-bit table. R2_COPYPEN is
  // 13, giving 12: the two terms with the pen set, hence the plain pen colour.
  if (!d || mode < R2_BLACK || mode > R2_WHITE) return 0;
  Note(*d, "SetROP2", {mode});
  return std::exchange(d->state.rop2, mode);
}

int GetROP2(HDC hdc) {
  Dc* d = DcOf(hdc);
  return d ? d->state.rop2 : 0;
}

UINT GetTextAlign(HDC hdc) {
  Dc* d = DcOf(hdc);
  return d ? d->state.textAlign : 0;
}

// ---- Window DCs ------------------------------------------------------------

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  if (!IsWindow(hwnd)) return 0;
  HDC h = NewDc(detail::WindowSurface(hwnd), hwnd, DcKind::Window);
  // EndPaint finds the DC through this field alone. Without `ps`, only the returned handle leads
  // to it.
  if (ps) ps->hdc = h;
  detail::MarkPainted(hwnd, ps);
  return h;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps || !IsDc(ps->hdc)) return 0;
  DeleteDc(ps->hdc);
  return 1;
}

// Each call makes a new DC with default modes and objects, which lasts until ReleaseDC.
HDC GetDC(HWND hwnd) { return IsWindow(hwnd) ? NewDc(detail::WindowSurface(hwnd), hwnd, DcKind::Window) : 0; }

int ReleaseDC(HWND, HDC hdc) {
  if (!IsDc(hdc)) return 0;
  // Taken from the DC rather than from the argument, and before DeleteDc, which destroys the
  // state.
  HWND hwnd = DcStateOf(hdc).hwnd;
  DeleteDc(hdc);
  // This drawing went past the BeginPaint cycle, so the window's sink is told. That happens at
  // each release, whether or not anything was drawn.
  if (WindowSink* sink = detail::WindowSinkOf(hwnd)) sink->drawnOutsidePaint();
  return 1;
}

}  // extern "C"
