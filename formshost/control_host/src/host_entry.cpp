// The host entry, host strings, the default control procedure and the
// small system calls.
#include "host_state.h"

#include "formshost/system_colors.h"

#include <algorithm>
#include <cstring>

namespace fh {

using namespace detail;

// Answers the calls that control libraries make back into the host. HostEntry switches on a code
// and casts its integer arguments to what that code needs, working on the shared State: models,
// controls and host strings. Messages that a control does not handle itself go to DefaultProc,
// which logs them, serves the window text and painting, and passes mouse messages to the control's
// onMouse handler.
const std::vector<DefaultCall>& DefaultCalls() { return St().defaults; }
void ClearDefaultCalls() { St().defaults.clear(); }

int LiveStrings(HCTL owner) {
  // Owner 0 stands for every owner.
  return static_cast<int>(std::count_if(St().strings.begin(), St().strings.end(),
                                        [&](auto& s) { return owner == 0 || s.second.owner == owner; }));
}

namespace detail {
LRESULT DefaultProc(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Logged before the window is looked up, so messages for unknown windows appear in the list as
  // well.
  St().defaults.push_back(DefaultCall{hctl, hwnd, msg, wp, lp});
  Window* w = WindowOf(hwnd);
  switch (msg) {
    case WM_SETTEXT:
      if (w) w->text = lp ? reinterpret_cast<const char*>(lp) : "";
      return 0;
    case WM_GETTEXT: {
      if (!w || wp == 0 || !lp) return 0;
      // wp is the buffer size including the terminator: with text "Hello" and wp 4, three bytes
      // are copied, then the terminator, and 3 is returned.
      size_t n = std::min<size_t>(wp - 1, w->text.size());
      std::memcpy(reinterpret_cast<char*>(lp), w->text.data(), n);
      reinterpret_cast<char*>(lp)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    case WM_PAINT:
      if (w && wp == 0) Validate(hwnd);
      return 0;
    default:
      if (msg >= WM_MOUSEMOVE && msg <= 0x0209) {  // WM_MBUTTONDBLCLK
        Control* c = ControlOf(hctl);
        // Works on a copy, so the function object outlives the call even if the handler replaces
        // onMouse or destroys its control.
        MouseHandler handler = c ? c->onMouse : nullptr;
        if (handler) Guarded([&] { handler(msg, wp, lp); });
      }
      return 0;  // set property, help and the rest: accepted, nothing to do
  }
}
}  // namespace detail

}  // namespace fh

using namespace fh;
using namespace fh::detail;

// ---- The host entry -------------------------------------------------------

extern "C" intptr_t HostEntry(int code, intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  switch (code) {
    case HOST_REGISTER_MODEL: {
      auto* model = reinterpret_cast<const MODEL*>(a1);
      // loadingLibrary is set only while RegisterLibrary runs a library's init function. At other
      // times it is 0, which no library has as its id, and the registration is refused.
      auto it = St().libraries.find(St().loadingLibrary);
      if (!model || it == St().libraries.end()) return 0;
      it->second.models.push_back(model);
      return 1;
    }
    case HOST_DEREF_CONTROL:
      return reinterpret_cast<intptr_t>(ControlRecord(static_cast<HCTL>(a0)));
    case HOST_DEFAULT_PROC:
      return DefaultProc(static_cast<HCTL>(a0), static_cast<HWND>(a1), static_cast<UINT>(a2), static_cast<WPARAM>(a3),
                         a4);
    case HOST_RAISE_EVENT: {
      Control* c = ControlOf(static_cast<HCTL>(a0));
      if (!c) return 0;
      EventHandler handler = c->onEvent;  // survives a handler that replaces itself
      if (handler) Guarded([&] { handler(static_cast<uint16_t>(a1)); });
      return 0;
    }
    case HOST_NEW_STRING: {
      HSZ h = NextHandle(St().nextString, St().strings);
      // The text is copied into the table, so the caller's buffer may go away afterwards. A null
      // pointer is stored as an empty string.
      St().strings.emplace(h, HostString{static_cast<HCTL>(a0), a1 ? reinterpret_cast<const char*>(a1) : ""});
      return h;
    }
    case HOST_FREE_STRING:
      St().strings.erase(static_cast<HSZ>(a0));
      return 0;
    case HOST_STRING_TEXT: {
      auto it = St().strings.find(static_cast<HSZ>(a0));
      // The pointer leads into the stored string and is valid until that string is freed. An
      // unknown handle gives "" and not null.
      return reinterpret_cast<intptr_t>(it == St().strings.end() ? "" : it->second.text.c_str());
    }
    case HOST_PIXELS_TO_TWIPS_X:
    case HOST_PIXELS_TO_TWIPS_Y:
      return PixelsToTwips(static_cast<int32_t>(a0));
    case HOST_TWIPS_TO_PIXELS_X:
    case HOST_TWIPS_TO_PIXELS_Y:
      return TwipsToPixels(static_cast<double>(a0));
    default:
      return 0;
  }
}

// ---- Text helpers and system colours --------------------------------------

extern "C" {
int Lstrlen(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

char* Lstrcpyn(char* dst, const char* src, int n) {
  if (!dst || n <= 0) return dst;
  int i = 0;
  // Stops at n - 1 characters to leave room for the terminator: n 4 turns "Hello" into "Hel". A
  // null source gives an empty string.
  for (; src && i < n - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = '\0';
  return dst;
}

COLORREF GetSysColor(int index) { return SystemColor(index); }

}  // extern "C"
