// Screen captures in real windows: fh::openCaptureWindow shows a
// DisplayWindow full screen over the frozen picture of the screen.
#pragma once

namespace fh::control_host_qt {

// Installs the screen grab (Qt's on X11, the desktop portal's Screenshot on
// Wayland) and the full-screen capture window.
// The screen is grabbed after pending window changes (a window the program
// just hid) have reached the display.
void UseCaptureWindows();

}  // namespace fh::control_host_qt
