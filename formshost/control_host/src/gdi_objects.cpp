// Pens, brushes and fonts: stock and created objects, selection, deletion,
// and the object account of a drawing step.
#include "gdi_state.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace fh {

namespace detail {

Gdi& gdi() {
  static Gdi g;
  return g;
}

namespace {
LOGFONT systemFont() {
  LOGFONT lf{};
  lf.lfHeight = 16;
  lf.lfWeight = 400;
  lf.lfCharSet = 128;
  setFaceName(lf, "System");
  return lf;
}
}  // namespace

bool stockObject(int index, Object* out) {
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
      o = {ObjectKind::Font, {}, {}, systemFont(), {}};
      break;
    default:
      return false;
  }
  if (out) *out = o;
  return true;
}

const Object* object(HGDIOBJ h) {
  static Object stock[kStockCount];
  static bool filled = [] {
    for (int i = 0; i < kStockCount; ++i) stockObject(i, &stock[i]);
    return true;
  }();
  (void)filled;
  if (h >= kStockBase && h < kStockBase + kStockCount) {
    const Object& o = stock[h - kStockBase];
    return o.kind == ObjectKind::None ? nullptr : &o;
  }
  auto it = gdi().objects.find(h);
  return it == gdi().objects.end() ? nullptr : &it->second;
}

HGDIOBJ addObject(Object o) {
  Gdi& g = gdi();
  for (;;) {
    HGDIOBJ h = g.nextObject++;
    if (g.nextObject == 0) g.nextObject = kFirstCreated;
    if (h >= kFirstCreated && !g.objects.contains(h)) {
      g.objects.emplace(h, o);
      return h;
    }
  }
}

Dc* dc(HDC h) {
  auto it = gdi().dcs.find(h);
  return it == gdi().dcs.end() ? nullptr : &it->second;
}

void note(Dc& d, const char* name, std::vector<int32_t> args, std::vector<POINT> pts, std::string text) {
  d.backend->noteCall(DcCall{name, std::move(args), std::move(pts), std::move(text), d.state});
}

}  // namespace detail

using namespace detail;

void setFaceName(LOGFONT& lf, std::string_view face) {
  size_t n = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
  std::memset(lf.lfFaceName, 0, LF_FACESIZE);
  std::memcpy(lf.lfFaceName, face.data(), n);
}

ObjectKind objectKind(HGDIOBJ obj) {
  const Object* o = object(obj);
  return o ? o->kind : ObjectKind::None;
}

bool isStockObject(HGDIOBJ obj) { return obj >= kStockBase && obj < kStockBase + kStockCount && object(obj); }

PenInfo penInfo(HPEN pen) {
  const Object* o = object(pen);
  return o && o->kind == ObjectKind::Pen ? o->pen : PenInfo{};
}

BrushInfo brushInfo(HBRUSH brush) {
  const Object* o = object(brush);
  return o && o->kind == ObjectKind::Brush ? o->brush : BrushInfo{};
}

LOGFONT fontInfo(HFONT font) {
  const Object* o = object(font);
  return o && o->kind == ObjectKind::Font ? o->font : LOGFONT{};
}

std::vector<HGDIOBJ> liveObjects() {
  std::vector<HGDIOBJ> v;
  for (auto& [h, o] : gdi().objects) v.push_back(h);
  return v;
}

// ---- Object account --------------------------------------------------------

ObjectAccount::ObjectAccount(HDC hdc)
    : hdc_(hdc),
      live_(liveObjects()),
      stockDeletes_(gdi().stockDeletes),
      selectedDeletes_(gdi().selectedDeletes),
      state_(dcState(hdc)) {}

namespace {
const char* kindName(ObjectKind k) {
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
  for (HGDIOBJ h : liveObjects())
    if (!std::binary_search(live_.begin(), live_.end(), h))
      out << "created " << kindName(objectKind(h)) << " #" << h << " was not deleted; ";
  if (gdi().stockDeletes != stockDeletes_)
    out << (gdi().stockDeletes - stockDeletes_) << " DeleteObject call(s) on stock objects; ";
  if (gdi().selectedDeletes != selectedDeletes_)
    out << (gdi().selectedDeletes - selectedDeletes_) << " DeleteObject call(s) on selected objects; ";
  DcState now = dcState(hdc_);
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
  if (s.size() >= 2) s.resize(s.size() - 2);
  return s;
}

}  // namespace fh

using namespace fh;
using namespace fh::detail;

extern "C" {

// ---- Objects ---------------------------------------------------------------

HGDIOBJ GetStockObject(int index) {
  return index >= 0 && index < kStockCount && stockObject(index, nullptr) ? static_cast<HGDIOBJ>(kStockBase + index)
                                                                          : 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_NULL) style = PS_SOLID;
  Object o;
  o.kind = ObjectKind::Pen;
  o.pen = PenInfo{style, std::max(width, 1), color & 0xFFFFFF};
  return addObject(o);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  Object o;
  o.kind = ObjectKind::Brush;
  o.brush = BrushInfo{false, color & 0xFFFFFF};
  return addObject(o);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return 0;
  Object o;
  o.kind = ObjectKind::Font;
  o.font = *lf;
  o.font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return addObject(o);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  Dc* d = dc(hdc);
  const Object* o = object(obj);
  if (!d) return 0;
  note(*d, "SelectObject", {obj});
  if (!o) return 0;
  DcState& s = d->state;
  HGDIOBJ old = 0;
  switch (o->kind) {
    case ObjectKind::Pen:
      old = s.pen;
      s.pen = obj;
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
      if (s.bitmap == obj) return obj;
      for (auto& [h, other] : gdi().dcs)
        if (other.state.bitmap == obj) return 0;
      old = s.bitmap;
      s.bitmap = obj;
      d->backend = o->surface;
      break;
    default:
      break;
  }
  return old;
}

BOOL DeleteObject(HGDIOBJ obj) {
  if (isStockObject(obj)) {
    ++gdi().stockDeletes;
    return 0;
  }
  if (!gdi().objects.contains(obj)) return 0;
  for (auto& [h, d] : gdi().dcs)
    if (d.ownBitmap == obj) return 0;  // a memory DC's first bitmap goes with the DC
  for (auto& [h, d] : gdi().dcs)
    if (d.state.pen == obj || d.state.brush == obj || d.state.font == obj || d.state.bitmap == obj) {
      ++gdi().selectedDeletes;
      return 0;
    }
  gdi().objects.erase(obj);
  return 1;
}

int GetObject(HGDIOBJ obj, int n, void* buf) {
  const Object* o = object(obj);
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
