// Pens, brushes and fonts: stock and created objects, selection, deletion,
// and the object account of a drawing step.
#include "gdi_state.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace fh {

namespace detail {

// Keeps the table of created pens, brushes, fonts and bitmaps beside a fixed set of stock objects,
// and resolves handles to either. Creation goes through AddObject into the one Gdi state returned
// here; SelectObject puts a handle and its details into a DC's state, and DeleteObject refuses
// while a DC still holds the handle. Refused deletions of stock and selected objects are counted
// in the same state. ObjectAccount takes a snapshot of live handles, counters and DC state when
// constructed, and check() later reports what differs.
Gdi& TheGdi() {
  static Gdi g;
  return g;
}

namespace {
LOGFONT SystemFont() {
  LOGFONT lf{};
  lf.lfHeight = 16;
  lf.lfWeight = 400;
  lf.lfCharSet = 128;
  SetFaceName(lf, "System");
  return lf;
}
}  // namespace

// Returns false for an index with no stock object and leaves `out` untouched. `out` may be null
// when the caller only wants to know whether the index exists.
bool StockObject(int index, Object* out) {
  Object o;
  switch (index) {
    case WHITE_BRUSH:
      o = {ObjectKind::Brush, {}, {false, 0xFFFFFF}, {}, {}};
      break;
    case LTGRAY_BRUSH:
      o = {ObjectKind::Brush, {}, {false, 0xC0C0C0}, {}, {}};
      break;
    case GRAY_BRUSH:
      o = {ObjectKind::Brush, {}, {false, 0x808080}, {}, {}};
      break;
    case DKGRAY_BRUSH:
      o = {ObjectKind::Brush, {}, {false, 0x404040}, {}, {}};
      break;
    case BLACK_BRUSH:
      o = {ObjectKind::Brush, {}, {false, 0x000000}, {}, {}};
      break;
    case NULL_BRUSH:
      o = {ObjectKind::Brush, {}, {true, 0}, {}, {}};
      break;
    case WHITE_PEN:
      o = {ObjectKind::Pen, {PS_SOLID, 1, 0xFFFFFF}, {}, {}, {}};
      break;
    case BLACK_PEN:
      o = {ObjectKind::Pen, {PS_SOLID, 1, 0x000000}, {}, {}, {}};
      break;
    case NULL_PEN:
      o = {ObjectKind::Pen, {PS_NULL, 1, 0}, {}, {}, {}};
      break;
    case SYSTEM_FONT:
      o = {ObjectKind::Font, {}, {}, SystemFont(), {}};
      break;
    default:
      return false;
  }
  if (out) *out = o;
  return true;
}

const Object* ObjectOf(HGDIOBJ h) {
  static Object stock[kStockCount];
  // The initialiser runs once, on the first call. Indexes that StockObject rejects keep kind None
  // in the table, which is how the lookup below tells them apart.
  static bool filled = [] {
    for (int i = 0; i < kStockCount; ++i) StockObject(i, &stock[i]);
    return true;
  }();
  (void)filled;
  // Stock handles are index plus kStockBase, so index 0 is handle 1 and the range ends at 14.
  // Handles 15 to 31 are never given out, because created ones start at kFirstCreated, 32.
  if (h >= kStockBase && h < kStockBase + kStockCount) {
    const Object& o = stock[h - kStockBase];
    return o.kind == ObjectKind::None ? nullptr : &o;
  }
  auto it = TheGdi().objects.find(h);
  return it == TheGdi().objects.end() ? nullptr : &it->second;
}

HGDIOBJ AddObject(Object o) {
  Gdi& g = TheGdi();
  for (;;) {
    // The counter moves on even after a deletion, so a freed handle is not given out again until
    // the counter wraps. After a wrap it restarts at kFirstCreated, which keeps created handles
    // out of the stock range and off 0, the failure value.
    HGDIOBJ h = g.nextObject++;
    if (g.nextObject == 0) g.nextObject = kFirstCreated;
    if (h >= kFirstCreated && !g.objects.contains(h)) {
      g.objects.emplace(h, o);
      return h;
    }
  }
}

Dc* DcOf(HDC h) {
  auto it = TheGdi().dcs.find(h);
  return it == TheGdi().dcs.end() ? nullptr : &it->second;
}

void Note(Dc& d, const char* name, std::vector<int32_t> args, std::vector<POINT> pts, std::string text) {
  // The call carries the DC state as it stands now, so callers note a call before they change the
  // state.
  d.backend->noteCall(DcCall{name, std::move(args), std::move(pts), std::move(text), d.state});
}

}  // namespace detail

using namespace detail;

void SetFaceName(LOGFONT& lf, std::string_view face) {
  // Leaves room for the terminator, then steps back while the first byte cut off is a UTF-8
  // continuation byte. If the cut falls before the third byte of a three-byte character, n drops
  // by two and the whole character is left out.
  size_t n = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
  // Clearing the whole field supplies the terminator and leaves no bytes of an earlier, longer
  // name.
  std::memset(lf.lfFaceName, 0, LF_FACESIZE);
  std::memcpy(lf.lfFaceName, face.data(), n);
}

ObjectKind ObjectKindOf(HGDIOBJ obj) {
  const Object* o = ObjectOf(obj);
  return o ? o->kind : ObjectKind::None;
}

// The range test alone is not enough: an unused index inside the range has no object, and ObjectOf
// returns null for it.
bool IsStockObject(HGDIOBJ obj) { return obj >= kStockBase && obj < kStockBase + kStockCount && ObjectOf(obj); }

PenInfo PenInfoOf(HPEN pen) {
  const Object* o = ObjectOf(pen);
  // An unknown handle or one of another kind gives a default PenInfo instead of an error; the
  // brush and font versions do likewise.
  return o && o->kind == ObjectKind::Pen ? o->pen : PenInfo{};
}

BrushInfo BrushInfoOf(HBRUSH brush) {
  const Object* o = ObjectOf(brush);
  return o && o->kind == ObjectKind::Brush ? o->brush : BrushInfo{};
}

LOGFONT FontInfo(HFONT font) {
  const Object* o = ObjectOf(font);
  return o && o->kind == ObjectKind::Font ? o->font : LOGFONT{};
}

std::vector<HGDIOBJ> LiveObjects() {
  std::vector<HGDIOBJ> v;
  // The map yields its keys in ascending order. ObjectAccount::check relies on that for its binary
  // search, so a change of container needs a sort here.
  for (auto& [h, o] : TheGdi().objects) v.push_back(h);
  return v;
}

// ---- Object account --------------------------------------------------------

ObjectAccount::ObjectAccount(HDC hdc)
    : hdc_(hdc),
      live_(LiveObjects()),
      stockDeletes_(TheGdi().stockDeletes),
      selectedDeletes_(TheGdi().selectedDeletes),
      state_(DcStateOf(hdc)) {}

namespace {
const char* KindName(ObjectKind k) {
  switch (k) {
    case ObjectKind::Pen:
      return "pen";
    case ObjectKind::Brush:
      return "brush";
    case ObjectKind::Font:
      return "font";
    case ObjectKind::Bitmap:
      return "bitmap";
    default:
      return "object";
  }
}
}  // namespace

std::string ObjectAccount::check() const {
  std::ostringstream out;
  // Only handles absent from the snapshot are reported. Objects that were alive at construction
  // and have since been deleted are not mentioned.
  for (HGDIOBJ h : LiveObjects())
    if (!std::binary_search(live_.begin(), live_.end(), h))
      out << "created " << KindName(ObjectKindOf(h)) << " #" << h << " was not deleted; ";
  if (TheGdi().stockDeletes != stockDeletes_)
    out << (TheGdi().stockDeletes - stockDeletes_) << " DeleteObject call(s) on stock objects; ";
  if (TheGdi().selectedDeletes != selectedDeletes_)
    out << (TheGdi().selectedDeletes - selectedDeletes_) << " DeleteObject call(s) on selected objects; ";
  // Compares handles and modes only, so a step that selects its own pen passes if it puts the
  // earlier handle back before returning.
  DcState now = DcStateOf(hdc_);
  auto same = [&](const char* what, int before, int after) {
    if (before != after) out << what << " was " << before << " on entry and " << after << " on return; ";
  };
  same("selected pen", state_.pen, now.pen);
  same("selected brush", state_.brush, now.brush);
  same("selected font", state_.font, now.font);
  same("selected bitmap", state_.bitmap, now.bitmap);
  same("background mode", state_.bkMode, now.bkMode);
  same("text alignment", state_.textAlign, now.textAlign);
  std::string s = out.str();
  // Each finding ends in "; ", so the last two characters are dropped. An empty result means that
  // nothing differed.
  if (s.size() >= 2) s.resize(s.size() - 2);
  return s;
}

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

// ---- Objects ---------------------------------------------------------------

HGDIOBJ GetStockObject(int index) {
  // StockObject is called with a null target purely as an existence test, so an unused index gives
  // 0 and not a handle that resolves to nothing.
  return index >= 0 && index < kStockCount && StockObject(index, nullptr) ? static_cast<HGDIOBJ>(kStockBase + index)
                                                                          : 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Any style other than solid or null is drawn as solid.
  if (style != PS_SOLID && style != PS_NULL) style = PS_SOLID;
  Object o;
  o.kind = ObjectKind::Pen;
  // A width of 0 or less becomes 1, and the colour keeps its low 24 bits: 0x02123456 is stored as
  // 0x123456.
  o.pen = PenInfo{style, std::max(width, 1), color & 0xFFFFFF};
  return AddObject(o);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  Object o;
  o.kind = ObjectKind::Brush;
  o.brush = BrushInfo{false, color & 0xFFFFFF};
  return AddObject(o);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return 0;
  Object o;
  o.kind = ObjectKind::Font;
  o.font = *lf;
  // The caller's name may fill the whole array, so the last byte is forced to a terminator before
  // anything reads it as a string.
  o.font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return AddObject(o);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  Dc* d = DcOf(hdc);
  const Object* o = ObjectOf(obj);
  if (!d) return 0;
  // Noted before the object is checked, so the backend also hears of selections that fail. For a
  // bitmap, this is the backend in use before the switch.
  Note(*d, "SelectObject", {obj});
  if (!o) return 0;
  DcState& s = d->state;
  HGDIOBJ old = 0;
  switch (o->kind) {
    case ObjectKind::Pen:
      old = s.pen;
      s.pen = obj;
      // The details are stored beside the handle, so drawing reads them from the DC state without
      // another lookup.
      s.penInfo = o->pen;
      break;
    case ObjectKind::Brush:
      old = s.brush;
      s.brush = obj;
      s.brushInfo = o->brush;
      break;
    case ObjectKind::Font:
      old = s.font;
      s.font = obj;
      s.fontInfo = o->font;
      break;
    case ObjectKind::Bitmap:
      // Only a memory DC holds a bitmap, and a bitmap sits in one DC at a time.
      if (d->kind != DcKind::Memory) return 0;
      // Must come before the loop: this DC is in the table too, and selecting its current bitmap
      // again would otherwise be refused.
      if (s.bitmap == obj) return obj;
      for (auto& [h, other] : TheGdi().dcs)
        if (other.state.bitmap == obj) return 0;
      old = s.bitmap;
      s.bitmap = obj;
      // From here on the DC draws into the bitmap's own picture, which both now share.
      d->backend = o->surface;
      break;
    default:
      break;
  }
  return old;
}

BOOL DeleteObject(HGDIOBJ obj) {
  // The order of the tests decides what is counted. Stock objects come first since they are not in
  // the created table; a DC's own first bitmap is refused before the selection test, so it does
  // not add to selectedDeletes.
  if (IsStockObject(obj)) {
    ++TheGdi().stockDeletes;
    return 0;
  }
  if (!TheGdi().objects.contains(obj)) return 0;
  for (auto& [h, d] : TheGdi().dcs)
    if (d.ownBitmap == obj) return 0;  // a memory DC's first bitmap goes with the DC
  for (auto& [h, d] : TheGdi().dcs)
    if (d.state.pen == obj || d.state.brush == obj || d.state.font == obj || d.state.bitmap == obj) {
      // The object stays alive, so the DC's handle remains valid; the caller has to select
      // something else and delete again.
      ++TheGdi().selectedDeletes;
      return 0;
    }
  TheGdi().objects.erase(obj);
  return 1;
}

int GetObject(HGDIOBJ obj, int n, void* buf) {
  const Object* o = ObjectOf(obj);
  // For fonts and bitmaps the result is the number of bytes, cut to n, and a null buffer still
  // gets that number. Pens and brushes give 0.
  if (!o || n <= 0) return 0;
  if (o->kind == ObjectKind::Font) {
    int m = std::min<int>(n, sizeof(LOGFONT));
    if (buf) std::memcpy(buf, &o->font, static_cast<size_t>(m));
    return m;
  }
  if (o->kind == ObjectKind::Bitmap) {
    BITMAP bm{};
    bm.bmWidth = static_cast<int16_t>(o->surface->pixelWidth());
    bm.bmHeight = static_cast<int16_t>(o->surface->pixelHeight());
    // Three bytes a pixel, rounded up to an even row length: width 3 gives 9, stored as 10, while
    // width 4 stays at 12.
    bm.bmWidthBytes = static_cast<int16_t>((bm.bmWidth * 3 + 1) & ~1);
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 24;
    int m = std::min<int>(n, sizeof(BITMAP));
    if (buf) std::memcpy(buf, &bm, static_cast<size_t>(m));
    return m;
  }
  return 0;
}

}  // extern "C"
