// Device contexts: the state a DC holds and the backend that draws for it.
// The drawing calls of ctlhost.h resolve handles and modes into a DcState
// and hand the primitives to the DC's backend.
#pragma once

#include "formshost/ctlhost.h"

#include <cstdint>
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
  POINT pos{0, 0};  // current position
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

// A DC drawing into `backend`, for a window (0: none). Defaults: BLACK_PEN,
// WHITE_BRUSH, SYSTEM_FONT, OPAQUE, white background, black text, TA_TOP|TA_LEFT, (0,0).
HDC createDc(std::shared_ptr<DcBackend> backend, HWND hwnd = 0);
void deleteDc(HDC hdc);
bool isDc(HDC hdc);
DcState dcState(HDC hdc);
std::shared_ptr<DcBackend> dcBackend(HDC hdc);

// GDI objects.
enum class ObjectKind { None, Pen, Brush, Font };
ObjectKind objectKind(HGDIOBJ obj);
bool isStockObject(HGDIOBJ obj);
PenInfo penInfo(HPEN pen);
BrushInfo brushInfo(HBRUSH brush);
LOGFONT fontInfo(HFONT font);
// Created objects alive (not stock).
std::vector<HGDIOBJ> liveObjects();

// Copies a face name into a LOGFONT (UTF-8, cut at a character boundary).
void setFaceName(LOGFONT& lf, std::string_view face);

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
