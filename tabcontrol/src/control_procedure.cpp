// Message routing, mouse handling with auto-repeat, caption, font and help.
#include "tabcontrol/control_procedure.h"

#include "tabcontrol/tab_drawing.h"
#include "tabcontrol/tab_layout.h"
#include "tabcontrol/tab_properties.h"

namespace pelix {
namespace {

// Holds the number of the scroll button in use, one value for all controls, and so ties the mouse
// handlers together: a press sets it and captures the mouse, a timer tick steps the row while the
// cursor is over that button, and the release redraws the button and clears it. A handler either
// gives the message's result itself or lets ControlProcedure pass the message on to the host's
// default.
int16_t heldArrow = 0;

LRESULT PassOn(const CtlMessage& m) { return HostDefaultProc(m.control, m.window, m.message, m.wParam, m.lParam); }

// The signed cast matters under mouse capture, when points left of or above the window arrive: a
// low word of 0xFFFF is -1, not 65535.
int16_t PointX(LPARAM lp) { return static_cast<int16_t>(LOWORD(lp)); }
int16_t PointY(LPARAM lp) { return static_cast<int16_t>(HIWORD(lp)); }

void SetCaption(const CtlMessage& m) {
  TabRecord& rec = *m.record;
  if (rec.captionText != 0) HostFreeString(rec.captionText);
  const char* text = reinterpret_cast<const char*>(m.lParam);
  rec.captionText = HostNewString(m.control, text ? text : "");
  RepaintAll(rec);
}

// wParam counts the ending zero, the result does not: for "Pelix" a size of 4 copies "Pel" and the
// zero and returns 3; a size of 10 copies 6 bytes and returns 5.
LRESULT GetCaption(const CtlMessage& m) {
  const int size = m.wParam;
  char* buffer = reinterpret_cast<char*>(m.lParam);
  if (size == 0 || buffer == nullptr) return 0;
  if (m.record->captionText == 0) {
    buffer[0] = '\0';
    return 0;
  }
  const char* text = HostStringText(m.record->captionText);
  const int length = Lstrlen(text);
  const int copied = size < length + 1 ? size : length + 1;
  Lstrcpyn(buffer, text, copied);
  buffer[copied - 1] = '\0';
  return copied - 1;
}

LRESULT GetCaptionLength(const CtlMessage& m) {
  return m.record->captionText ? Lstrlen(HostStringText(m.record->captionText)) : 0;
}

void Paint(const CtlMessage& m) {
  // A nonzero wParam is a DC supplied by the sender, so BeginPaint and EndPaint are left out.
  if (m.wParam != 0) {
    PaintControl(*m.record, static_cast<HDC>(m.wParam));
    return;
  }
  PAINTSTRUCT ps{};
  const HDC dc = BeginPaint(m.window, &ps);
  PaintControl(*m.record, dc);
  EndPaint(m.window, &ps);
}

// Draws button k pressed and moves the row one step; the step's result.
int StepHeldArrow(const CtlMessage& m, int k) {
  TabRecord& rec = *m.record;
  const HDC dc = GetDC(m.window);
  if (rec.arrowsShown == 1) DrawArrowButton(rec, dc, k, true);
  const int moved = ScrollStep(rec, k);
  ReleaseDC(m.window, dc);
  return moved;
}

void ReleaseHeldPicture(const CtlMessage& m, int k) {
  const HDC dc = GetDC(m.window);
  ReleaseArrow(*m.record, dc, k);
  ReleaseDC(m.window, dc);
}

void Press(const CtlMessage& m) {
  TabRecord& rec = *m.record;
  const int x = PointX(m.lParam), y = PointY(m.lParam);
  heldArrow = static_cast<int16_t>(HitArrow(rec, x, y));
  if (heldArrow == 1 || heldArrow == 2) {
    SetCapture(m.window);
    // A result of 0 means the row cannot move: no event and no timer, but the capture stays, so
    // the release still raises the button.
    if (StepHeldArrow(m, heldArrow) > 0) {
      HostRaiseEvent(m.control, kEventTopChange, nullptr);
      SetTimer(m.window, kRepeatTimer, kRepeatMs, nullptr);
    }
    return;
  }
  const int i = HitTab(rec, x, y);
  if (i > 0 && i != rec.CurrTab) {
    // CurrTab is set before the event, so event code already reads the new tab.
    SetCurrTab(rec, i);
    HostRaiseEvent(m.control, kEventChange, nullptr);
  }
}

void Repeat(const CtlMessage& m) {
  if (heldArrow == 0) return;
  POINT pt{};
  GetCursorPos(&pt);
  ScreenToClient(m.window, &pt);
  if (HitArrow(*m.record, pt.x, pt.y) == heldArrow) {
    if (StepHeldArrow(m, heldArrow) > 0) HostRaiseEvent(m.control, kEventTopChange, nullptr);
  } else {
    // Paused until the cursor comes back while the mouse button is down.
    ReleaseHeldPicture(m, heldArrow);
  }
}

void Release(const CtlMessage& m) {
  KillTimer(m.window, kRepeatTimer);
  if (heldArrow > 0) {
    ReleaseHeldPicture(m, heldArrow);
    heldArrow = 0;
    ReleaseCapture();
  }
}

LRESULT Help(const CtlMessage& m) {
  // The low byte is the kind, the high byte the number: 0x1B01 is property 27, Position, and opens
  // context 16000.
  const uint32_t context = HelpContext(m.wParam & 0xFF, m.wParam >> 8);
  if (context == 0) return PassOn(m);
  WinHelp(GetActiveWindow(), kHelpFile, HELP_CONTEXT, context);
  return 0;
}

// The held button is shared by all controls, so the capture test keeps the end of one control from
// cancelling a hold in another.
void Destroy(const CtlMessage& m) {
  ReleaseStrings(*m.record);
  // A control destroyed while it holds a scroll button lets the mouse go.
  if (heldArrow != 0 && GetCapture() == m.window) {
    heldArrow = 0;
    ReleaseCapture();
  }
}

}  // namespace

int16_t HeldArrow() { return heldArrow; }

LRESULT ControlProcedure(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const CtlMessage m{hctl, hwnd, msg, wp, lp, static_cast<TabRecord*>(HostDerefControl(hctl))};
  if (m.record == nullptr) return PassOn(m);
  // Set before the switch because RepaintAll receives only the record and has to find the window
  // there.
  m.record->controlWindow = hwnd;

  switch (msg) {
    case WM_SETTEXT:
      SetCaption(m);
      break;
    case WM_GETTEXT:
      return GetCaption(m);
    case WM_GETTEXTLENGTH:
      return GetCaptionLength(m);
    case WM_PAINT:
      Paint(m);
      break;
    case WM_SETFONT:
      m.record->tabFont = wp;
      break;
    case WM_GETFONT:
      return m.record->tabFont;
    case WM_NCCREATE:
      CreateDefaults(*m.record, hctl);
      heldArrow = 0;
      break;
    case WM_NCDESTROY:
      Destroy(m);
      break;
    case WM_TIMER:
      Repeat(m);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(m);
      break;
    case WM_LBUTTONUP:
      Release(m);
      break;
    case HM_SETPROPERTY:
      if (const PropertySetter setter = SetterFor(wp)) return setter(*m.record, static_cast<int32_t>(lp));
      break;
    case HM_HELP:
      return Help(m);
    default:
      break;
  }
  // Cases that break also reach the host's default; those that return do not.
  return PassOn(m);
}

}  // namespace pelix
