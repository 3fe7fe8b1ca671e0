// The control procedure: routes every message of a tab control.
//
// While a scroll button is held the control captures the mouse, so the
// release always reaches the control that holds the button; it lets the
// capture go on the release.
#pragma once

#include "tabcontrol/tab_record.h"

namespace pelix {

// One call of the control procedure; lives as long as the call, so a nested
// call made by event code cannot change what the outer call passes on.
struct CtlMessage {
  HCTL control;
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  TabRecord* record;
};

// Identifier and interval of the auto-repeat timer of a held scroll button.
inline constexpr UINT kRepeatTimer = 1;
inline constexpr UINT kRepeatMs = 200;

LRESULT ControlProcedure(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The scroll button held with the mouse, shared by all tab controls: 0 none, 1 or 2.
int16_t HeldArrow();

}  // namespace pelix
