// A host with one form and one tab control of 300 x 200 pixels whose window
// draws into a recording DC (text 30 x 12 pixels); events are logged with the record as they run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <formshost/ctlhost_host.h>
#include <formshost/recording_dc.h>

#include "dc_trace.h"
#include "tabcontrol/tab_record.h"

namespace pelix::test {

// A field of the packed record, by value: the test macros bind references, and a
// reference to a misaligned field is undefined behaviour.
template <typename T>
T Val(T value) {
  return value;
}

struct EventSeen {
  uint16_t index;
  int16_t currTab;
  int16_t firstTab;
  uint64_t atMs;
  bool operator==(const EventSeen&) const = default;
};

class PelixHost : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    fh::RegisterLinkedLibrary([](uint16_t, uint16_t) -> int16_t { return RegisterControlModel(); }, nullptr);
    model = fh::FindModel("PelixFrame");
    ASSERT_NE(model, nullptr);
    form = fh::CreateTopWindow(400, 300, 100, 50);
    ctl = fh::CreateControl(model, form, 300, 200, 10, 20);
    hwnd = fh::ControlWindow(ctl);
    surface = std::make_shared<FixedTextDc>();
    fh::SetWindowSurface(hwnd, surface);
    fh::SetEventHandler(ctl, [this](uint16_t e) { events.push_back({e, rec().CurrTab, rec().FirstTab, fh::NowMs()}); });
  }
  void TearDown() override { fh::ResetHost(); }

  TabRecord& rec() { return *static_cast<TabRecord*>(fh::ControlRecord(ctl)); }
  LRESULT send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return fh::SendToControl(ctl, msg, wp, lp); }
  int32_t setStatus(int property, int32_t value) { return static_cast<int32_t>(send(HM_SETPROPERTY, property, value)); }
  void mouse(UINT msg, int x, int y) { send(msg, 0, MAKELONG(x, y)); }
  // Paints through BeginPaint into the window's recording DC, which is cleared first.
  void paint() {
    surface->clear();
    send(WM_PAINT);
  }
  void moveCursor(int x, int y) {
    const POINT s = fh::ClientToScreen(hwnd, POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    fh::SetCursorPos(s.x, s.y);
  }

  const MODEL* model = nullptr;
  HWND form = 0;
  HCTL ctl = 0;
  HWND hwnd = 0;
  std::shared_ptr<FixedTextDc> surface;
  std::vector<EventSeen> events;
};

}  // namespace pelix::test
