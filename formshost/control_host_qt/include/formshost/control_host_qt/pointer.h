// The pointer as the program's own windows last saw it. Wayland tells a
// program where the pointer is only through the events over its windows
// (QCursor::pos() stays where it was), so positions for menus, the cursor
// position of the control host and drags come from the last mouse event.
#pragma once

#include <QPoint>

class QWidget;

namespace fh::control_host_qt {

// Starts following the mouse events of the application (once; later calls do nothing).
void FollowPointer();
// The last mouse event's position in the coordinates the program uses for
// the screen (its window's origin added), QCursor::pos() before any event.
QPoint PointerOnScreen();
// The top-level window the last mouse event went to, nullptr before any.
QWidget* PointerWindow();

}  // namespace fh::control_host_qt
