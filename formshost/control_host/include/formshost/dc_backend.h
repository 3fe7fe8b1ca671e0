// Device contexts: the state a DC holds and the backend that draws for it.
// The drawing calls of ctlhost.h resolve handles and modes into a DcState
// and hand the primitives to the DC's backend.
#pragma once

#include "formshost/ctlhost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

struct PenInfo {
  int style = PS_SOLID;  // PS_SOLID or PS_NULL
  int width = 1;
  COLORREF color = 0;
  bool null() const { return style == PS_NULL; }
};

struct BrushInfo {
  bool isNull = false;  // NULL_BRUSH: no fill
  COLORREF color = 0xFFFFFF;
};

struct DcState {
  HDC hdc = 0;
  HWND hwnd = 0;
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  PenInfo penInfo;
  BrushInfo brushInfo;
  LOGFONT fontInfo{};
  int bkMode = OPAQUE;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF textColor = 0;
  UINT textAlign = 0;
  int rop2 = R2_COPYPEN;  // the pen's mix mode
  HBITMAP bitmap = 0;     // a memory DC's selected bitmap
  POINT pos{0, 0};        // current position
};

struct TextSize {
  int cx = 0;
  int cy = 0;
  int ascent = 0;  // baseline below the top of the text
};

// One call made on a DC, with its arguments as given.
struct DcCall {
  std::string name;
  std::vector<int32_t> args;
  std::vector<POINT> points;
  std::string text;
  DcState state;  // the DC's state when the call was made
};

// The mix mode `rop2` (R2_BLACK .. R2_WHITE) of pen colour `pen` over the
// picture's colour `dst`, both 0x00BBGGRR: the code less one is the truth
// table of (P, D) = (1,1), (1,0), (0,1), (0,0) from the high bit down.
inline COLORREF MixPen(int rop2, COLORREF pen, COLORREF dst) {
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
  COLORREF out = 0;
  if (table & 8) out |= pen & dst;
  if (table & 4) out |= pen & ~dst;
  if (table & 2) out |= ~pen & dst;
  if (table & 1) out |= ~pen & ~dst;
  return out & 0xFFFFFF;
}

// A BitBlt raster operation (its bits 16..23, the result for P = 0xF0,
// S = 0xCC, D = 0xAA) on pattern, source and destination colours.
inline COLORREF RasterOp(uint32_t rop, COLORREF p, COLORREF s, COLORREF d) {
  const unsigned table = (rop >> 16) & 0xFF;
  COLORREF out = 0;
  for (unsigned i = 0; i < 8; ++i)
    if (table & (1u << i)) out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return out & 0xFFFFFF;
}

// Receives a DC's primitives. Coordinates are in the DC's pixels.
class DcBackend {
 public:
  virtual ~DcBackend() = default;
  // Every call on the DC, before it acts (recording backends keep them).
  virtual void noteCall(const DcCall&) {}
  // Segments between consecutive points with the pen; the last point is left out.
  virtual void polyline(const DcState& st, std::span<const POINT> pts) = 0;
  // Filled with the brush in alternate mode, outlined with the pen.
  virtual void polygon(const DcState& st, std::span<const POINT> pts) = 0;
  // Outline with the pen on the outermost pixels inside, inside filled
  // with the brush; right and bottom excluded.
  virtual void rectangle(const DcState& st, const RECT& rc) = 0;
  virtual void fillRect(const DcState& st, const RECT& rc, const BrushInfo& brush) = 0;
  virtual TextSize textExtent(const LOGFONT& font, std::string_view text) = 0;
  // One run of text with its reference point at (x, y); the alignment
  // flags of st.textAlign (right, center, bottom, baseline) tell which
  // point of the text, turned by the font's escapement, lies there.
  virtual void textOut(const DcState& st, int x, int y, std::string_view text, const RECT* clip) = 0;

  // Pixel access for BitBlt, GetPixel and SetPixel; a backend without a
  // picture keeps these defaults (size 0 x 0, nothing read or written).
  virtual int pixelWidth() const { return 0; }
  virtual int pixelHeight() const { return 0; }
  // w x h pixels at (x, y), row by row, as 0x00BBGGRR; the rectangle lies
  // inside the picture (callers clip).
  virtual void readPixels(int /*x*/, int /*y*/, int /*w*/, int /*h*/, COLORREF* /*out*/) const {}
  virtual void writePixels(int /*x*/, int /*y*/, int /*w*/, int /*h*/, const COLORREF* /*in*/) {}
};

// Draws nothing; text measures 8 px per ASCII byte and 16 px per other
// character, height |lfHeight| (16 when 0) scaled alike.
class NullDc : public DcBackend {
 public:
  void polyline(const DcState&, std::span<const POINT>) override {}
  void polygon(const DcState&, std::span<const POINT>) override {}
  void rectangle(const DcState&, const RECT&) override {}
  void fillRect(const DcState&, const RECT&, const BrushInfo&) override {}
  TextSize textExtent(const LOGFONT& font, std::string_view text) override;
  void textOut(const DcState&, int, int, std::string_view, const RECT*) override {}
};

// A picture without drawing: black pixels of its own that BitBlt, GetPixel
// and SetPixel read and write, and that the primitives leave alone. The
// host's bitmaps until a front end installs a drawing one
// (setBitmapFactory).
class PixelBuffer : public NullDc {
 public:
  PixelBuffer(int width, int height);
  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  void readPixels(int x, int y, int w, int h, COLORREF* out) const override;
  void writePixels(int x, int y, int w, int h, const COLORREF* in) override;

 private:
  int width_, height_;
  std::vector<COLORREF> pixels_;
};

// A DC drawing into `backend`, for a window (0: none). Defaults: BLACK_PEN,
// WHITE_BRUSH, SYSTEM_FONT, OPAQUE, white background, black text, TA_TOP|TA_LEFT, (0,0).
HDC CreateDc(std::shared_ptr<DcBackend> backend, HWND hwnd = 0);
void DeleteDc(HDC hdc);
bool IsDc(HDC hdc);
DcState DcStateOf(HDC hdc);
std::shared_ptr<DcBackend> DcBackendOf(HDC hdc);

// GDI objects.
enum class ObjectKind { None, Pen, Brush, Font, Bitmap };
ObjectKind ObjectKindOf(HGDIOBJ obj);
bool IsStockObject(HGDIOBJ obj);
PenInfo PenInfoOf(HPEN pen);
BrushInfo BrushInfoOf(HBRUSH brush);
LOGFONT FontInfo(HFONT font);
// Created objects alive (not stock).
std::vector<HGDIOBJ> LiveObjects();

// The picture a bitmap holds (null for other handles).
std::shared_ptr<DcBackend> BitmapSurface(HBITMAP bitmap);
// Makes the picture of every new bitmap (CreateCompatibleBitmap): the Qt
// binding installs raster pictures that draw; the default is a PixelBuffer.
// Kept across resetHost.
void SetBitmapFactory(std::function<std::shared_ptr<DcBackend>(int width, int height)> factory);

// The display: a frozen picture of the screen that CreateDC("DISPLAY") DCs
// draw on and copy from. Headless runs and tests give the picture; under a
// real display the Qt binding installs a grabber that takes it from the
// screen. The picture is taken once, when a display DC is made while none is
// held, and stays frozen until setDisplayPicture(nullptr).
void SetDisplayPicture(std::shared_ptr<DcBackend> picture);
std::shared_ptr<DcBackend> DisplayPicture();
void SetDisplayGrabber(std::function<std::shared_ptr<DcBackend>()> grab);
// Why the last grab gave no picture, in words for the user ("" after a grab
// that gave one, or when the grabber did not say): a grabber sets it before
// it returns null.
void SetDisplayFailure(std::string why);
const std::string& DisplayFailure();
// Told after each drawing call on a display DC (a window showing the
// picture repaints).
void SetDisplayObserver(std::function<void()> changed);

// Copies a face name into a LOGFONT (UTF-8, cut at a character boundary).
void SetFaceName(LOGFONT& lf, std::string_view face);

// A snapshot of the objects and modes around a drawing step. check() tells
// in words what the step left wrong: created objects not deleted, attempts
// to delete a stock object or a selected object, a DC returned with another
// pen, brush or font selected, or another background mode or text
// alignment. The text colour is free to change. "" when all is in order.
class ObjectAccount {
 public:
  explicit ObjectAccount(HDC hdc);
  std::string check() const;

 private:
  HDC hdc_;
  std::vector<HGDIOBJ> live_;
  uint64_t stockDeletes_;
  uint64_t selectedDeletes_;
  DcState state_;
};

}  // namespace fh
