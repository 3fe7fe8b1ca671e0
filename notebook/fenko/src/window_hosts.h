// The main window as the host of the hyper-note window and of the sticky
// windows with the screen capture: what those units need of Form1.
#pragma once

#include "capture_command.h"
#include "hyper_host.h"

namespace notebook::fenko {

class Form1;

// The hosts of `w` (made on first use; the hyper-note window's host is set too),
// with the main-window state of the sticky notes: rotation, capture flag, capture.
struct WindowHosts;
WindowHosts& HostsOf(Form1& w);
HyperHost& HyperHostOf(Form1& w);
StickyHost& StickyHostOf(Form1& w);
StickyNotes& StickyNotesOf(Form1& w);
AreaCapture& AreaCaptureOf(Form1& w);

}  // namespace notebook::fenko
