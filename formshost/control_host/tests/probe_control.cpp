/*
 * Implements a small custom control that logs the messages it receives, so a test can read back
 * what the host sent. Init hands kModel to the host, which then drives CALLPROC. State lives in
 * the Record that HostDerefControl returns for a control, while the message log and the Wep
 * counter are shared by all controls. Host property writes and mouse clicks both go through
 * SetProperty, so they meet the same range checks.
 */
#include "probe_control.h"

#include <cstddef>

namespace probe {

namespace {

int gWepCalls = 0;

const char kBanner[] = "Probe 1.0";

PROPINFO pFlag{"Flag", DT_BOOL | PF_fSetMsg | PF_fGetData | PF_fSaveData, offsetof(Record, flag), 0, 0, nullptr, 0};
PROPINFO pColor{"Color", DT_COLOR | PF_fSetMsg | PF_fGetData | PF_fSaveData, offsetof(Record, color), 0, 0, nullptr, 0};
PROPINFO pLimit{"Limit", DT_SHORT | PF_fSetMsg | PF_fGetData | PF_fSaveData, offsetof(Record, limit), 0, 0, nullptr, 0};
PROPINFO pCount{"Count", DT_SHORT | PF_fSetMsg | PF_fGetData | PF_fSaveData, offsetof(Record, count), 0, 0, nullptr, 0};
PROPINFO pWidth{"Width", DT_XPOS | PF_fSetMsg | PF_fGetData | PF_fSaveData, offsetof(Record, width), 0, 0, nullptr, 0};
PROPINFO pHidden{"Hidden",
                 DT_SHORT | PF_fNoShow | PF_fNoRuntimeW | PF_fGetData | PF_fSaveData,
                 offsetof(Record, hidden),
                 0,
                 0,
                 nullptr,
                 0};
PROPINFO pAbout{"(About)",
                DT_HSZ | PF_fSetMsg | PF_fNoRuntimeW | PF_fGetData | PF_fSaveData | PF_fNoRuntimeR,
                offsetof(Record, about),
                0,
                0,
                nullptr,
                0};
PROPINFO pPlain{"Plain", DT_SHORT | PF_fGetData, offsetof(Record, plain), 0, 0, nullptr, 0};

// Order matters: an entry's position is the index SetProperty switches on. The two standard
// entries take 0 and 1, so pFlag lands on 2, which is kFlag. Moving an entry means changing the
// enum too.
const PROPLISTENTRY kProps[] = {0xFFFF,
                                0xFFF3,
                                reinterpret_cast<PROPLISTENTRY>(&pFlag),
                                reinterpret_cast<PROPLISTENTRY>(&pColor),
                                reinterpret_cast<PROPLISTENTRY>(&pLimit),
                                reinterpret_cast<PROPLISTENTRY>(&pCount),
                                reinterpret_cast<PROPLISTENTRY>(&pWidth),
                                reinterpret_cast<PROPLISTENTRY>(&pHidden),
                                reinterpret_cast<PROPLISTENTRY>(&pAbout),
                                reinterpret_cast<PROPLISTENTRY>(&pPlain),
                                0};

EVENTINFO eChange{"Change", 0, 0, nullptr, nullptr, 0};
EVENTINFO eTick{"Tick", 0, 0, nullptr, nullptr, 0};
// Position is the event number given to HostRaiseEvent: 0 for Change, 1 for Tick.
const EVENTLISTENTRY kEvents[] = {reinterpret_cast<EVENTLISTENTRY>(&eChange), reinterpret_cast<EVENTLISTENTRY>(&eTick),
                                  0xFFFF, 0};

// Returns 0 when stored, 380 when the value is refused and -1 when the index has no case here.
// Both failures leave the record untouched and skip the repaint.
LRESULT SetProperty(Record* r, HWND hwnd, WPARAM index, LPARAM value) {
  switch (index) {
    case kFlag:
      r->flag = static_cast<int16_t>(value);
      break;
    case kColor:
      r->color = static_cast<uint32_t>(value);
      break;
    case kLimit:
      // The test sees the value cut to 16 bits, as it will be stored: 65535 becomes -1 and is
      // refused.
      if (static_cast<int16_t>(value) <= 0) return 380;
      r->limit = static_cast<int16_t>(value);
      break;
    case kCount:
      if (static_cast<int16_t>(value) < 1 || static_cast<int16_t>(value) > r->limit) return 380;
      r->count = static_cast<int16_t>(value);
      break;
    case kWidth:
      if (static_cast<int32_t>(value) <= 0) return 380;
      r->width = static_cast<int32_t>(value);
      break;
    default:
      return -1;
  }
  InvalidateRect(hwnd, nullptr, 1);
  return 0;
}

void Paint(Record* r, HWND hwnd, HDC dc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH back = static_cast<HBRUSH>(SendMessage(GetParent(hwnd), WM_CTLCOLOR, dc, MAKELONG(hwnd, 0)));
  if (back) FillRect(dc, &rc, back);
  HBRUSH body = CreateSolidBrush(r->color);
  HGDIOBJ old = SelectObject(dc, body);
  Rectangle(dc, rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
  // A brush must not be deleted while selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(body);
}

LRESULT CALLPROC(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Logged before the record lookup, so messages that arrive without a record are recorded too.
  Messages().push_back(Message{hwnd, msg, wp, lp});
  auto* r = static_cast<Record*>(HostDerefControl(hctl));
  if (!r) return HostDefaultProc(hctl, hwnd, msg, wp, lp);
  r->window = hwnd;
  switch (msg) {
    case WM_NCCREATE:
      // Written directly, without SetProperty; the starting pair already satisfies 1 <= count <=
      // limit.
      r->limit = 2;
      r->count = 1;
      r->about = HostNewString(hctl, kBanner);
      break;
    case WM_NCDESTROY:
      HostFreeString(r->about);
      break;
    case HM_SETPROPERTY: {
      LRESULT status = SetProperty(r, hwnd, wp, lp);
      // A refusal (380) goes back to the caller like success does; only -1 falls through to the
      // default procedure.
      if (status >= 0) return status;
      break;
    }
    case WM_PAINT:
      // A nonzero wParam is the DC to draw on, so no BeginPaint/EndPaint pair is made for it.
      if (wp) {
        Paint(r, hwnd, wp);
      } else {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Paint(r, hwnd, dc);
        EndPaint(hwnd, &ps);
      }
      break;
    case WM_LBUTTONDOWN: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      int16_t want = LOWORD(lp) < rc.right / 2 ? 1 : 2;
      // Raises Change only if Count really changed. With a client width of 100, x = 49 asks for 1
      // and x = 50 for 2; if Limit is 1, the 2 is refused and no event follows.
      if (want != r->count && SetProperty(r, hwnd, kCount, want) == 0) HostRaiseEvent(hctl, 0, nullptr);
      break;
    }
    case WM_TIMER:
      HostRaiseEvent(hctl, 1, nullptr);
      break;
    case HM_HELP:
      if ((wp & 0xFF) == 3) return WinHelp(GetActiveWindow(), "PELIX.HLP", HELP_CONTEXT, 1000) ? 0 : 1;
      break;
    default:
      break;
  }
  return HostDefaultProc(hctl, hwnd, msg, wp, lp);
}

const MODEL kModel{0x0200, 0,       CALLPROC, 3, 0, sizeof(Record), 0, "Probe", "ProbeFrame", nullptr,
                   kProps, kEvents, 1,        0, 1};

}  // namespace

std::vector<Message>& Messages() {
  // Built on first call; a later push_back may move the elements, so don't keep references to them
  // across messages.
  static std::vector<Message> m;
  return m;
}

const MODEL* ProbeModel() { return &kModel; }

int16_t Init(uint16_t, uint16_t) { return HostRegisterModel(7, &kModel); }

int16_t Wep(int16_t) {
  ++gWepCalls;
  return 1;
}

int WepCalls() { return gWepCalls; }

}  // namespace probe

// Exports when built as a loadable control library.
#ifdef PROBE_EXPORTS
extern "C" __attribute__((visibility("default"))) int16_t VBINITCC(uint16_t a, uint16_t b) { return probe::Init(a, b); }
extern "C" __attribute__((visibility("default"))) int16_t WEP(int16_t a) { return probe::Wep(a); }
#endif
