// The desktop's side of the run-time services, for the Qt front end.
#pragma once

namespace fh {

// Rings the desktop's bell on Beep (QApplication::beep). Call once the
// program's QApplication exists; scripted runs install their own hook instead.
void UseDesktopBeep();

}  // namespace fh
