// The host side of the control interface: what a host program or a test
// uses to load control libraries, make windows and controls, drive messages,
// timers, the cursor and painting. One host per process (the C calls of
// ctlhost.h reach the same state); everything runs on one thread.
#pragma once

#include "formshost/ctlhost.h"
#include "formshost/runtime_error.h"
#include "formshost/units.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fh {

class DcBackend;

// Signatures of a control library's exports.
using VbInitCcFn = int16_t (*)(uint16_t, uint16_t);
using WepFn = int16_t (*)(int16_t);

// ---- Start and reset ------------------------------------------------------

// Drops every control, window, DC, created GDI object, string, timer and
// library (calling WEP), and sets clock, cursor and hooks back. For tests.
void ResetHost();

// ---- Control libraries ----------------------------------------------------

// Loads a control library with dlopen, calls VBINITCC(0x0200, 1) once and
// keeps the model it registers. Returns the library id; throws
// std::runtime_error when the file, the exports or the registration fail.
int LoadControlLibrary(const std::string& path);
// Registers a library linked into the program: calls `init` once like
// loadControlLibrary. `wep` may be null.
int RegisterLinkedLibrary(VbInitCcFn init, WepFn wep);
// Registers a model straight away, as if a library's VBINITCC had done so.
int RegisterLinkedModel(const MODEL* model, WepFn wep = nullptr);
// Calls WEP and, for a loaded library, dlclose. Its controls must be gone.
void UnloadControlLibrary(int library);
// The model registered under a class name, or the only/first one; null if none.
const MODEL* FindModel(const std::string& className);
const MODEL* FirstModel(int library);

// ---- Windows --------------------------------------------------------------

using MessageHandler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Notified of what a realised window must show (the Qt binding implements it).
class WindowSink {
 public:
  virtual ~WindowSink() = default;
  virtual void invalidated(const RECT& rc, bool erase) = 0;
  virtual void timerSet(UINT id, UINT ms) = 0;
  virtual void timerKilled(UINT id) = 0;
  virtual void captureChanged(bool captured) = 0;
  // Drawing through GetDC ended (ReleaseDC): the picture changed outside a paint.
  virtual void drawnOutsidePaint() {}
};

// A top-level window (a form); origin in screen pixels. The first becomes active.
HWND CreateTopWindow(int width, int height, int screenX = 0, int screenY = 0);
// A child window; origin in the parent's client pixels.
HWND CreateChildWindow(HWND parent, int width, int height, int x = 0, int y = 0);
// Destroys the window and its children (controls receive WM_NCDESTROY).
void DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
// The form's answer to messages such as WM_CTLCOLOR.
void SetMessageHandler(HWND hwnd, MessageHandler handler);
// Client size; sends WM_SIZE (wParam 0, lParam width | height << 16) on change.
void SetClientSize(HWND hwnd, int width, int height);
void MoveWindow(HWND hwnd, int x, int y);
void SetActiveWindow(HWND hwnd);
void SetWindowSink(HWND hwnd, WindowSink* sink);
// Where GetDC and BeginPaint of the window draw; default: a drawing-less backend.
void SetWindowSurface(HWND hwnd, std::shared_ptr<DcBackend> surface);
// The window text kept by the default handling of WM_SETTEXT.
std::string WindowText(HWND hwnd);

struct PaintState {
  bool invalid = false;     // InvalidateRect since the last paint
  bool erase = false;       // one of them asked to erase
  RECT update{0, 0, 0, 0};  // union of the invalidated rectangles
  int invalidations = 0;    // InvalidateRect calls since the window was made
  int paints = 0;           // BeginPaint calls
};
PaintState PaintStateOf(HWND hwnd);
// Marks the window painted (as BeginPaint does) without drawing.
void Validate(HWND hwnd);
// Sends WM_PAINT (wParam 0) to every invalid window in handle order.
void RunPendingPaints();

// ---- Clock, timers, cursor, capture ---------------------------------------

uint64_t NowMs();
// Moves the clock on; due WM_TIMER messages are sent in time order (ties in
// the order the timers were set); a timer fires once per elapsed interval.
void Advance(uint32_t ms);
bool TimerRunning(HWND hwnd, UINT id);
// The cursor in screen pixels as GetCursorPos reports it.
void SetCursorPos(int x, int y);
// Replaces the stored position by a provider (the Qt binding reads QCursor).
void SetCursorProvider(std::function<POINT()> provider);
POINT ClientToScreen(HWND hwnd, POINT pt);

// ---- Controls -------------------------------------------------------------

using EventHandler = std::function<void(uint16_t eventIndex)>;

// Creates a control: a zero-filled record of cbCtlExtra bytes, an HCTL and a
// child window of `parent`; sends WM_NCCREATE and WM_CREATE through CTLPROC.
HCTL CreateControl(const MODEL* model, HWND parent, int width, int height, int x = 0, int y = 0);
// Sends WM_DESTROY and WM_NCDESTROY, then drops record and window.
void DestroyControl(HCTL hctl);
HWND ControlWindow(HCTL hctl);
HCTL ControlOfWindow(HWND hwnd);  // 0 when the window is no control
const MODEL* ControlModel(HCTL hctl);
void* ControlRecord(HCTL hctl);  // null for an unknown handle
// CTLPROC(hctl, its window, msg, wp, lp).
LRESULT SendToControl(HCTL hctl, UINT msg, WPARAM wp, LPARAM lp);

// The program's handler of the control's events; runs inside HostRaiseEvent.
void SetEventHandler(HCTL hctl, EventHandler handler);
// The mouse messages the control passes on to the default procedure
// (WM_MOUSEMOVE, WM_LBUTTONDOWN ... WM_MBUTTONDBLCLK), so that a forms layer
// raises the standard mouse events, Click and DblClick after the control
// has handled them. Runs guarded like an event handler.
using MouseHandler = std::function<void(UINT msg, WPARAM wp, LPARAM lp)>;
void SetDefaultMouseHandler(HCTL hctl, MouseHandler handler);
// Errors that escaped an event handler or a form's message handler: they
// stop that handler, are reported here (default: kept, see untrappedErrors)
// and the program goes on. Other exceptions never unwind through a control
// either: they are reported as number 0 with their what() text, so a forms
// layer with its own error type catches it inside its handlers.
void SetErrorReporter(std::function<void(const RuntimeError&)> reporter);
std::vector<RuntimeError> UntrappedErrors();

// Sets a property by its list index as program code does. A custom property
// with PF_fSetMsg, and every standard property, goes to the control as
// HM_SETPROPERTY; one without it is written into the record. Throws RuntimeError
// 380 for a status of 380 (any nonzero status becomes that error number),
// 382 for PF_fNoRuntimeW.
void SetProperty(HCTL hctl, int index, int32_t value);
// Reads a custom property from the record at its offset: 16 bits signed for
// DT_SHORT, DT_BOOL, DT_ENUM; 32 bits for DT_COLOR, DT_XPOS, DT_YPOS, DT_HSZ.
// Throws RuntimeError 393 for PF_fNoRuntimeR, std::invalid_argument for a
// standard property or an index outside the list.
int32_t GetProperty(HCTL hctl, int index);
// The property list index of a custom property by name; -1 when none.
int PropertyIndex(const MODEL* model, const std::string& name);

struct SavedProperty {
  int index;
  int32_t value;
};
// Applies saved values in property list order (whatever order they are
// given in), as the form loader does: write-protection does not apply; a
// custom property without PF_fSetMsg that is saved from the record
// (PF_fSaveData) is written back into the record without a message; other
// custom properties without PF_fSetMsg and standard ones are skipped. Returns the
// indexes the control refused (nonzero status); the rest still apply.
std::vector<int> RestoreProperties(HCTL hctl, const std::vector<SavedProperty>& saved);

// HM_HELP with wParam = kind | number << 8; returns the control's result.
LRESULT RequestHelp(HCTL hctl, int kind, int number);
void SetCaption(HCTL hctl, const std::string& text);  // WM_SETTEXT
std::string Caption(HCTL hctl);                       // WM_GETTEXTLENGTH + WM_GETTEXT
void SetFont(HCTL hctl, HFONT font);                  // WM_SETFONT (lParam 0)

// What the default control procedure was asked, newest last.
struct DefaultCall {
  HCTL hctl;
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
const std::vector<DefaultCall>& DefaultCalls();
void ClearDefaultCalls();

// Live host strings owned by a control (0 = all controls).
int LiveStrings(HCTL owner = 0);

}  // namespace fh
