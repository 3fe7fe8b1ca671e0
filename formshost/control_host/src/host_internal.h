// State shared by the units of the control host.
#pragma once

#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"

namespace fh::detail {

// Drops DCs and created GDI objects (resetHost).
void ResetGdi();
// The surface GetDC and BeginPaint draw on for a window.
std::shared_ptr<DcBackend> WindowSurface(HWND hwnd);
// The sink of a realised window, or null.
WindowSink* WindowSinkOf(HWND hwnd);
// Marks a window painted; used by BeginPaint.
void MarkPainted(HWND hwnd, PAINTSTRUCT* ps);
// Drops the opened-help list and the viewer (resetHost).
void ResetHelp();

}  // namespace fh::detail
