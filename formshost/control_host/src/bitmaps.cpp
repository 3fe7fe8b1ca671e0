// Bitmaps, memory DCs, the display DC over the frozen screen picture, and
// the pixel calls (BitBlt, GetPixel, SetPixel).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "gdi_state.h"

namespace fh {

using namespace detail;

namespace {

// Larger bitmaps are refused rather than allocated (a bad size in a program).
constexpr int kMaxBitmapSide = 16384;

using BitmapFactory = std::function<std::shared_ptr<DcBackend>(int, int)>;

// Installed by a front end; kept across resetHost like the front end itself.
BitmapFactory& TheBitmapFactory() {
  // A function-local static is built on first use, so a front end may install its factory during
  // static initialisation of another source file.
  static BitmapFactory f;
  return f;
}

std::function<std::shared_ptr<DcBackend>()>& DisplayGrabber() {
  static std::function<std::shared_ptr<DcBackend>()> g;
  return g;
}

std::string& DisplayFailureText() {
  static std::string why;
  return why;
}

// Makes a bitmap object, or gives 0 when a side is outside 1..kMaxBitmapSide. When no factory is
// set, or the factory returns null, a PixelBuffer steps in, so a bitmap made here has a surface in
// either case.
HBITMAP NewBitmap(int w, int h) {
  if (w < 1 || h < 1 || w > kMaxBitmapSide || h > kMaxBitmapSide) return 0;
  std::shared_ptr<DcBackend> surface = TheBitmapFactory() ? TheBitmapFactory()(w, h) : nullptr;
  if (!surface) surface = std::make_shared<PixelBuffer>(w, h);
  Object o;
  o.kind = ObjectKind::Bitmap;
  o.surface = std::move(surface);
  return AddObject(std::move(o));
}

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal takes the length of `a` alone and would run
  // past a shorter `b`. The casts keep negative char values out of toupper, which is undefined for
  // them.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Whether a BitBlt raster operation reads the source or the destination.
bool ReadsSource(uint32_t rop) {
  // Bit i of the table is the result for P, S, D = bits 2, 1, 0 of i. The shift lays the entries
  // with S = 1 over those with S = 0; if the halves differ, the source matters. SRCCOPY has 0xCC:
  // 0x33 against 0, so it reads the source. PATCOPY has 0xF0: 0x30 against 0x30, so it does not.
  const unsigned t = (rop >> 16) & 0xFF;
  return ((t >> 2) & 0x33) != (t & 0x33);
}
bool ReadsDestination(uint32_t rop) {
  // The same test for D, whose entries lie one bit apart. SRCAND has 0x88: 0x44 against 0, so the
  // destination is read; SRCCOPY has 0xCC: 0x44 against 0x44, so it is not.
  const unsigned t = (rop >> 16) & 0xFF;
  return ((t >> 1) & 0x55) != (t & 0x55);
}

}  // namespace

// Negative sides count as 0. The pixel count uses the clamped members, which works because width_
// and height_ are declared before pixels_, and it is multiplied as size_t so that large sides do
// not overflow int.
PixelBuffer::PixelBuffer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

// Nothing is checked here: the caller must have clipped the rectangle. Rows are width_ apart in
// the picture but packed w apart in `out`; in a picture 5 wide, the row for x = 1, y = 2 starts at
// element 11.
void PixelBuffer::readPixels(int x, int y, int w, int h, COLORREF* out) const {
  for (int r = 0; r < h; ++r)
    std::memcpy(out + static_cast<size_t>(r) * w, &pixels_[static_cast<size_t>(y + r) * width_ + x],
                static_cast<size_t>(w) * sizeof(COLORREF));
}

void PixelBuffer::writePixels(int x, int y, int w, int h, const COLORREF* in) {
  for (int r = 0; r < h; ++r)
    std::memcpy(&pixels_[static_cast<size_t>(y + r) * width_ + x], in + static_cast<size_t>(r) * w,
                static_cast<size_t>(w) * sizeof(COLORREF));
}

// The caller shares ownership, so the picture outlives the bitmap object for as long as the
// pointer is held.
std::shared_ptr<DcBackend> BitmapSurface(HBITMAP bitmap) {
  const Object* o = ObjectOf(bitmap);
  return o && o->kind == ObjectKind::Bitmap ? o->surface : nullptr;
}

void SetBitmapFactory(BitmapFactory factory) { TheBitmapFactory() = std::move(factory); }

// Display DCs already made hold their own reference and go on drawing on the old picture; only DCs
// made later see the new one.
void SetDisplayPicture(std::shared_ptr<DcBackend> picture) { TheGdi().display = std::move(picture); }
std::shared_ptr<DcBackend> DisplayPicture() { return TheGdi().display; }
void SetDisplayGrabber(std::function<std::shared_ptr<DcBackend>()> grab) { DisplayGrabber() = std::move(grab); }
void SetDisplayFailure(std::string why) { DisplayFailureText() = std::move(why); }
const std::string& DisplayFailure() { return DisplayFailureText(); }
void SetDisplayObserver(std::function<void()> changed) { TheGdi().displayChanged = std::move(changed); }

namespace detail {
void Drawn(const Dc& d) {
  if (d.kind == DcKind::Display && TheGdi().displayChanged) {
    auto changed = TheGdi().displayChanged;  // survives an observer that replaces itself
    changed();
  }
}
}  // namespace detail

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

HBITMAP CreateCompatibleBitmap(HDC, int w, int h) { return NewBitmap(w, h); }

HDC CreateCompatibleDC(HDC) {
  // A new memory DC draws on a 1 x 1 bitmap of its own until another is selected. The handle is
  // stored twice: state.bitmap is the current selection, while ownBitmap tells DeleteDc which
  // object to erase with the DC.
  const HBITMAP own = NewBitmap(1, 1);
  if (!own) return 0;
  const HDC h = NewDc(BitmapSurface(own), 0, DcKind::Memory);
  Dc* d = DcOf(h);
  d->state.bitmap = own;
  d->ownBitmap = own;
  return h;
}

HDC CreateDC(const char* driver, const char*, const char*, const void*) {
  if (!driver || !SameText(driver, "DISPLAY")) return 0;
  Gdi& g = TheGdi();
  if (!g.display && DisplayGrabber()) {
    // Cleared before the grabber runs, so that a reason it sets remains readable and one from an
    // earlier grab does not linger.
    DisplayFailureText().clear();
    g.display = DisplayGrabber()();  // frozen from now on
  }
  if (!g.display) return 0;
  // Display DCs made while this picture is held share it, so what one draws the others can read.
  return NewDc(g.display, 0, DcKind::Display);
}

BOOL DeleteDC(HDC hdc) {
  Dc* d = DcOf(hdc);
  // Only memory and display DCs end here. Window DCs are refused and end through EndPaint or
  // ReleaseDC.
  if (!d || (d->kind != DcKind::Memory && d->kind != DcKind::Display)) return 0;
  DeleteDc(hdc);
  return 1;
}

// The sizes come from the DC's backend, so a backend without a picture reports 0 x 0. The colour
// depth is 24 whatever the backend.
int GetDeviceCaps(HDC hdc, int index) {
  Dc* d = DcOf(hdc);
  if (!d) return 0;
  switch (index) {
    case HORZRES:
      return d->backend->pixelWidth();
    case VERTRES:
      return d->backend->pixelHeight();
    case BITSPIXEL:
      return 24;
    default:
      return 0;
  }
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  Dc* dd = DcOf(dst);
  if (!dd) return 0;
  Note(*dd, "BitBlt", {x, y, w, h, src, sx, sy, static_cast<int32_t>(rop)});
  // The source handle is looked up only when the operation reads it, so PATCOPY works with `src`
  // 0. When it is needed, a bad handle fails even for an empty rectangle, because that test comes
  // later.
  const bool withSource = ReadsSource(rop);
  Dc* sd = withSource ? DcOf(src) : nullptr;
  if (withSource && !sd) return 0;
  if (w <= 0 || h <= 0) return 1;
  // Only the part inside the source picture is copied ...
  if (sd) {
    // Clipping the source moves the destination along with it. With sx = -3, x = 5, w = 10 and a
    // wide enough source, left is 0, x becomes 8 and w becomes 7.
    const int left = std::max(0, sx), top = std::max(0, sy);
    const int right = std::min(sx + w, sd->backend->pixelWidth()),
              bottom = std::min(sy + h, sd->backend->pixelHeight());
    x += left - sx;
    y += top - sy;
    sx = left;
    sy = top;
    w = right - left;
    h = bottom - top;
  }
  // ... and only pixels inside the destination picture change.
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(x + w, dd->backend->pixelWidth()), bottom = std::min(y + h, dd->backend->pixelHeight());
  // Also catches a source rectangle wholly outside its picture, which left w or h zero or negative
  // above. Having nothing to copy counts as success.
  if (right <= left || bottom <= top) return 1;
  // What was cut from the destination's left and top is skipped in the source too: x = -4 gives
  // left = 0 and moves sx on by 4.
  sx += left - x;
  sy += top - y;
  w = right - left;
  h = bottom - top;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<COLORREF> source(withSource ? n : 0), out(n, 0);
  // The whole source is read before anything is written, so overlapping copies within one picture
  // come out right.
  if (withSource) sd->backend->readPixels(sx, sy, w, h, source.data());
  if (rop == SRCCOPY) {
    out = std::move(source);
  } else {
    // When the operation does not read the destination, `out` stays zero and the read is saved;
    // the result is the same for either value of D. A null brush counts as a black pattern.
    if (ReadsDestination(rop)) dd->backend->readPixels(left, top, w, h, out.data());
    const COLORREF pattern = dd->state.brushInfo.isNull ? 0 : dd->state.brushInfo.color;
    for (size_t i = 0; i < n; ++i) out[i] = RasterOp(rop, pattern, withSource ? source[i] : 0, out[i]);
  }
  dd->backend->writePixels(left, top, w, h, out.data());
  Drawn(*dd);
  return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  Dc* d = DcOf(hdc);
  // 0xFFFFFFFF cannot be mistaken for a pixel, since colours here have a zero top byte. A backend
  // without a picture has size 0 x 0, so each position ends here.
  if (!d || x < 0 || y < 0 || x >= d->backend->pixelWidth() || y >= d->backend->pixelHeight()) return 0xFFFFFFFF;
  COLORREF c = 0;
  d->backend->readPixels(x, y, 1, 1, &c);
  return c;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Dc* d = DcOf(hdc);
  if (!d) return 0xFFFFFFFF;
  // Noted before the range check, so a recording backend also sees calls that miss the picture.
  Note(*d, "SetPixel", {x, y, static_cast<int32_t>(color)});
  if (x < 0 || y < 0 || x >= d->backend->pixelWidth() || y >= d->backend->pixelHeight()) return 0xFFFFFFFF;
  // The top byte is dropped, and the caller gets back the colour as written rather than as passed.
  const COLORREF c = color & 0xFFFFFF;
  d->backend->writePixels(x, y, 1, 1, &c);
  Drawn(*d);
  return c;
}

}  // extern "C"
