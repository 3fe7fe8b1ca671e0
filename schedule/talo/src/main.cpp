// The schedule program: `talo [yy/mm/dd]` opens the calendar window on that
// date (today without one).
#include "calendar_window.h"
#include "formshost/forms.h"
#ifdef TALO_WITH_QT
#include "formshost/qtforms/runner.h"
#endif

int main(int argc, char** argv) {
#ifdef TALO_WITH_QT
  fh::qtforms::RegisterRunner();
#endif
  return fh::RunApplication(argc, argv, "Talo", [] { fh::form<talo::TaloFrm>().show(); });
}
