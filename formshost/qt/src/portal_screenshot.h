// The screen through the desktop portal's Screenshot call (Wayland, where a
// program cannot read the screen itself).
#pragma once

#include <memory>

#include "formshost/qt/raster_dc.h"

namespace fh::qt {

// A picture of the screen taken without asking the user (interactive off);
// null when there is no portal, the user or the desktop refused, or no answer
// came within ten seconds. The file the portal wrote is removed.
std::shared_ptr<RasterDc> grabScreenThroughPortal();

// Whether the program runs on a Wayland display.
bool onWayland();

}  // namespace fh::qt
