// The end of an application that formshost made. Qt's Wayland client (6.4)
// can hang for good when the application is destroyed while its event thread
// waits in wl_display_read_events: the display's destructor waits for the
// thread, and the thread for a read that never comes. On Wayland the
// application is therefore left to the end of the process, as a program that
// calls exit() leaves it; everywhere else it is destroyed.
#pragma once

#include <QApplication>
#include <memory>

namespace fh::forms_qt {

void EndApplication(std::unique_ptr<QApplication> app);

}  // namespace fh::forms_qt
