// The screen through the desktop portal's Screenshot call (Wayland, where a
// program cannot read the screen itself).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "formshost/control_host_qt/raster_dc.h"

namespace fh::control_host_qt {

// A picture of the screen, or why there is none, in words for the user.
struct ScreenShot {
  std::shared_ptr<RasterDc> picture;
  std::string failure;
};

// Asks the portal for a picture taken without asking the user (interactive
// off). Events run while the desktop answers, which may first ask the user's
// permission; after `wait` without an answer the request is closed. The file
// the portal wrote is removed.
ScreenShot GrabScreenThroughPortal(std::chrono::milliseconds wait = std::chrono::seconds(30));

// Whether the program draws on a Wayland display (Qt's wayland platform).
bool OnWayland();
// Whether the desktop session is Wayland, also for a program on its X server
// (XWayland), whose root window does not show the screen.
bool InWaylandSession();

}  // namespace fh::control_host_qt
