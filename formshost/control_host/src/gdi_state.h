// The GDI state that the drawing units share: created and stock objects
// and the device contexts with their backends.
#pragma once

#include "host_internal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fh::detail {

constexpr HGDIOBJ kStockBase = 1;  // stock object i has handle i + 1
constexpr int kStockCount = 14;
constexpr HGDIOBJ kFirstCreated = 32;

struct Object {
  ObjectKind kind = ObjectKind::None;
  PenInfo pen;
  BrushInfo brush;
  LOGFONT font{};
  std::shared_ptr<DcBackend> surface;  // a bitmap's picture
};

enum class DcKind {
  Plain,    // createDc
  Window,   // GetDC, BeginPaint
  Memory,   // CreateCompatibleDC: draws on its selected bitmap
  Display,  // CreateDC("DISPLAY"): draws on the frozen screen picture
};

struct Dc {
  DcState state;
  std::shared_ptr<DcBackend> backend;
  DcKind kind = DcKind::Plain;
  HBITMAP ownBitmap = 0;  // a memory DC's first bitmap, deleted with it
};

struct Gdi {
  std::map<HGDIOBJ, Object> objects;  // created ones
  HGDIOBJ nextObject = kFirstCreated;
  std::map<HDC, Dc> dcs;
  HDC nextDc = 1;
  uint64_t stockDeletes = 0;
  uint64_t selectedDeletes = 0;
  std::shared_ptr<DcBackend> display;  // the frozen screen picture
  std::function<void()> displayChanged;
};

Gdi& TheGdi();

// A stock object by its GetStockObject index; false for an unused index.
bool StockObject(int index, Object* out);
// A stock or created object; null for an unknown handle.
const Object* ObjectOf(HGDIOBJ h);
HGDIOBJ AddObject(Object o);
Dc* DcOf(HDC h);
// A DC of `kind` with the default selection, drawing into `backend`.
HDC NewDc(std::shared_ptr<DcBackend> backend, HWND hwnd, DcKind kind);
// Tells a display's observer that a drawing call changed the picture.
void Drawn(const Dc& d);
// Tells the DC's backend of a call before it acts.
void Note(Dc& d, const char* name, std::vector<int32_t> args, std::vector<POINT> pts = {}, std::string text = {});

}  // namespace fh::detail
