// Lines and shapes: the current position, lines, polygons, rectangles and fills.
#include "gdi_state.h"

#include <span>

using namespace fh;
using namespace fh::detail;

extern "C" {

// ---- Lines and shapes ------------------------------------------------------

DWORD MoveTo(HDC hdc, int x, int y) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  Note(*d, "MoveTo", {x, y});
  POINT old = d->state.pos;
  // Coordinates keep their low 16 bits as a signed number, so 40000 becomes -25536. The noted call
  // has them as given.
  d->state.pos = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  // The position before the move, x in the low word and y in the high word.
  return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, int x, int y) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  Note(*d, "LineTo", {x, y});
  POINT to{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  POINT pts[2] = {d->state.pos, to};
  // The end point is left out, so a following LineTo draws the joint once; with a mix mode such as
  // R2_XORPEN a second pass would undo it.
  d->backend->polyline(d->state, pts);
  Drawn(*d);
  // Moved only after drawing, because the backend is handed the state with the old position.
  d->state.pos = to;
  return 1;
}

BOOL Polyline(HDC hdc, const POINT* pts, int n) {
  Dc* d = DcOf(hdc);
  // Fewer than two points fail before the call is noted, so a recording backend does not see it.
  // Polygon has the same rule.
  if (!d || !pts || n < 2) return 0;
  Note(*d, "Polyline", {n}, std::vector<POINT>(pts, pts + n));
  d->backend->polyline(d->state, std::span<const POINT>(pts, static_cast<size_t>(n)));
  Drawn(*d);
  return 1;
}

BOOL Polygon(HDC hdc, const POINT* pts, int n) {
  Dc* d = DcOf(hdc);
  if (!d || !pts || n < 2) return 0;
  Note(*d, "Polygon", {n}, std::vector<POINT>(pts, pts + n));
  d->backend->polygon(d->state, std::span<const POINT>(pts, static_cast<size_t>(n)));
  Drawn(*d);
  return 1;
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  Note(*d, "Rectangle", {l, t, r, b});
  d->backend->rectangle(d->state, RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                                       static_cast<int16_t>(b)});
  Drawn(*d);
  return 1;
}

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  Dc* d = DcOf(hdc);
  if (!d || !rc) return 0;
  Note(*d, "FillRect", {rc->left, rc->top, rc->right, rc->bottom, brush});
  const Object* o = ObjectOf(brush);
  // The call has been noted by now, so a handle that is no brush shows in a recording though
  // nothing is drawn. The brush goes to the backend as an argument, leaving the DC's selected one
  // as it was.
  if (!o || o->kind != ObjectKind::Brush) return 0;
  d->backend->fillRect(d->state, *rc, o->brush);
  Drawn(*d);
  return 1;
}

}  // extern "C"
