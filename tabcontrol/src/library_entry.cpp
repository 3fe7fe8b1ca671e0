// The three exports of libpelix.so and the library entry.
//
// The library entry runs as an ELF constructor when the host loads
// libpelix.so with dlopen. Linux hands a shared object no instance handle and
// the host tells libraries apart by the VBINITCC call in progress, so the
// entry stores the handle 0 ("the module being loaded"), which VBINITCC then
// passes to HostRegisterModel.
#include "tabcontrol/control_procedure.h"
#include "tabcontrol/tab_record.h"

#define PELIX_EXPORT extern "C" __attribute__((visibility("default")))

PELIX_EXPORT int16_t VBINITCC(WORD, WORD) { return pelix::RegisterControlModel(); }

PELIX_EXPORT LRESULT CTLPROC(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return pelix::ControlProcedure(hctl, hwnd, msg, wp, lp);
}

PELIX_EXPORT int16_t WEP(int16_t) { return 1; }

namespace {
__attribute__((constructor)) void LibraryEntry() { pelix::LibMain(0, 0, 0, ""); }
}  // namespace
