/*
 * Routes the program's Beep to the desktop's bell through QApplication.
 */
#include "formshost/pictures/desktop.h"

#include <QApplication>

#include "formshost/beep.h"

namespace fh {

void UseDesktopBeep() {
  SetBeepHook([] { QApplication::beep(); });
}

}  // namespace fh
