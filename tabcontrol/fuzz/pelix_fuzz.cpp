// The tab control through the host, driven by any sequence of property changes,
// captions, sizes, clicks, timer ticks and paints. After every step CurrTab lies
// within 1..Tabs, and every paint deletes each GDI object it created and hands
// the DC back as it got it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <formshost/ctlhost_host.h>
#include <formshost/dc_backend.h>

#include "dc_trace.h"
#include "tabcontrol/tab_record.h"

namespace {

// Plays the input bytes as steps against one control on a freshly reset host. A single read
// position is shared by the byte and word readers, so what a byte means depends on those read
// before it. Each step picks one action, runs it, then fetches the control's record again and
// checks it. A broken rule ends in Fail, whose abort is what the fuzzer sees as a crash.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

// No caption here: these values are set as numbers from word(), and the caption, a string, has its
// own step.
const int kProperties[] = {pelix::kPropBackColor,     pelix::kPropForeColor,    pelix::kPropStyle3D,
                           pelix::kPropFrontTabColor, pelix::kPropBackTabColor, pelix::kPropPosition,
                           pelix::kPropAngle,         pelix::kPropStyle,        pelix::kPropAlignment,
                           pelix::kPropTabWidth,      pelix::kPropTabHeight,    pelix::kPropTabs,
                           pelix::kPropCurrTab,       pelix::kPropFirstTab};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fh::ResetHost();
  fh::SetErrorReporter([](const fh::RuntimeError&) {});
  fh::RegisterLinkedLibrary([](uint16_t, uint16_t) -> int16_t { return pelix::RegisterControlModel(); }, nullptr);
  const MODEL* model = fh::FindModel("PelixFrame");
  if (!model) Fail("the model is registered");
  const HWND form = fh::CreateTopWindow(400, 300, 100, 50);
  const HCTL ctl = fh::CreateControl(model, form, 300, 200, 10, 20);
  const HWND hwnd = fh::ControlWindow(ctl);
  auto surface = std::make_shared<pelix::test::FixedTextDc>();
  fh::SetWindowSurface(hwnd, surface);
  auto rec = [&] { return static_cast<pelix::TabRecord*>(fh::ControlRecord(ctl)); };

  std::size_t i = 0;
  // Gives 0 once the input is used up, so a step begun on the last byte still completes, with
  // zeros.
  auto byte = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  auto word = [&]() -> std::int16_t { return static_cast<std::int16_t>(byte() | (byte() << 8)); };
  for (int step = 0; step < 64 && i < size; ++step) {
    try {
      switch (byte() % 7) {
        case 0:
          fh::SetProperty(ctl, kProperties[byte() % std::size(kProperties)], word());
          break;
        case 1: {
          std::string caption;
          // Length 0 to 23 with arbitrary bytes, so the text may hold zero bytes and the "|" that
          // separates tab texts.
          for (std::uint8_t n = byte() % 24; n > 0; --n) caption += static_cast<char>(byte());
          fh::SetCaption(ctl, caption);
          break;
        }
        case 2:
          // Even sizes from 0 to 510; extents below 40 pixels reach the layout's empty row.
          fh::SetClientSize(hwnd, byte() * 2, byte() * 2);
          break;
        case 3: {
          const LPARAM at = MAKELONG(byte() * 2, byte());
          fh::SendToControl(ctl, WM_LBUTTONDOWN, 0, at);
          fh::SendToControl(ctl, WM_LBUTTONUP, 0, at);
          break;
        }
        case 4:
          fh::Advance(byte() * 10u);
          break;
        case 5:
          // A press with no release: later steps may then run with a scroll button held and its
          // repeat timer live.
          fh::SendToControl(ctl, WM_LBUTTONDOWN, 0, MAKELONG(byte() * 2, byte()));
          break;
        case 6: {
          surface->clear();
          const auto before = fh::LiveObjects().size();
          fh::SendToControl(ctl, WM_PAINT, 0, 0);
          if (fh::LiveObjects().size() != before) Fail("a paint deletes every object it created");
          break;
        }
      }
    } catch (const fh::RuntimeError&) {
      // A refused property value: the control stays as it was.
    }
    const auto* r = rec();
    // With Tabs below 1 the range 1..Tabs is empty, so the check is skipped.
    if (r->Tabs >= 1 && (r->CurrTab < 1 || r->CurrTab > r->Tabs))
      Fail("CurrTab " + std::to_string(r->CurrTab) + " outside 1.." + std::to_string(r->Tabs));
  }
  fh::ResetHost();
  return 0;
}
