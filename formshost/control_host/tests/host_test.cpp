// The host entry, controls and their properties, events, windows and timers.
#include "formshost/ctlhost_host.h"
#include "formshost/recording_dc.h"
#include "probe_control.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A field of a packed record, by value: the test macros bind references, and a
// reference to a misaligned field is undefined behaviour.
template <typename T>
T Val(T value) {
  return value;
}

// Sets up a form at (100,50) holding one 200 x 100 probe control at (10,20); the coordinates
// expected in the tests follow from these numbers.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    // The message list outlives a single test. Clearing it before the control is created makes its
    // first entry the creation message of this control.
    probe::Messages().clear();
    fh::RegisterLinkedLibrary(probe::Init, probe::Wep);
    form = fh::CreateTopWindow(400, 300, 100, 50);
    ctl = fh::CreateControl(probe::ProbeModel(), form, 200, 100, 10, 20);
  }
  void TearDown() override { fh::ResetHost(); }
  // Asks the host for the record each time instead of keeping a pointer, which would dangle once
  // the control is destroyed.
  probe::Record& rec() { return *static_cast<probe::Record*>(fh::ControlRecord(ctl)); }

  HWND form = 0;
  HCTL ctl = 0;
};

// Unknown handles and operations get a null or 0 answer rather than an error, and the string and
// unit conversions are checked with their edge values.
TEST_F(HostTest, EntryAnswersEveryOperation) {
  EXPECT_EQ(HostDerefControl(ctl), fh::ControlRecord(ctl));
  EXPECT_EQ(HostDerefControl(ctl + 1000), nullptr);
  EXPECT_EQ(HostDerefControl(0), nullptr);
  EXPECT_EQ(HostEntry(9999, 1, 2, 3, 4, 5), 0);

  HSZ s = HostNewString(ctl, "ＭＳ 明朝|b");
  EXPECT_STREQ(HostStringText(s), "ＭＳ 明朝|b");
  EXPECT_EQ(fh::LiveStrings(ctl), 2);  // with the probe's banner
  HostFreeString(s);
  // A freed string reads as empty text, not as a null pointer.
  EXPECT_STREQ(HostStringText(s), "");
  EXPECT_EQ(fh::LiveStrings(ctl), 1);

  struct Case {
    // One pixel is 15 twips. Going to pixels, 22 / 15 = 1.47 gives 1 and 23 / 15 = 1.53 gives 2;
    // negative values round the same way, so -8 / 15 = -0.53 gives -1.
    int32_t in, toTwips, toPixels;
  } cases[] = {{0, 0, 0},       {1, 15, 0},   {19, 285, 1}, {48, 720, 3},      {-2, -30, 0},
               {-16, -240, -1}, {22, 330, 1}, {23, 345, 2}, {1015, 15225, 68}, {-8, -120, -1}};  // nearest pixel
  for (auto c : cases) {
    EXPECT_EQ(HostPixelsToTwipsX(c.in), c.toTwips) << c.in;
    EXPECT_EQ(HostPixelsToTwipsY(c.in), c.toTwips) << c.in;
    EXPECT_EQ(HostTwipsToPixelsX(c.in), c.toPixels) << c.in;
    EXPECT_EQ(HostTwipsToPixelsY(c.in), c.toPixels) << c.in;
  }
}

// The control procedure sees WM_NCCREATE first and WM_NCDESTROY last.
TEST_F(HostTest, ControlLifecycleGoesThroughTheControlProcedure) {
  ASSERT_GE(probe::Messages().size(), 2u);
  EXPECT_EQ(probe::Messages()[0].msg, WM_NCCREATE);
  EXPECT_EQ(Val(rec().window), fh::ControlWindow(ctl));
  EXPECT_EQ(GetParent(fh::ControlWindow(ctl)), form);
  EXPECT_EQ(fh::FindModel("ProbeFrame"), probe::ProbeModel());

  probe::Messages().clear();
  // Destroying the form is enough: its window tree is walked and the child's control is destroyed
  // with it, which also frees the control's strings and its record.
  fh::DestroyWindow(form);
  ASSERT_FALSE(probe::Messages().empty());
  EXPECT_EQ(probe::Messages().back().msg, WM_NCDESTROY);
  EXPECT_EQ(fh::LiveStrings(), 0);
  EXPECT_EQ(fh::ControlRecord(ctl), nullptr);
  EXPECT_FALSE(fh::IsWindow(form));
}

TEST_F(HostTest, LibraryIsLoadedByPathAndWepRunsOnUnload) {
  // Drops the copy of the probe linked in by SetUp; otherwise FindModel would still find its class
  // after the loaded library is gone.
  fh::ResetHost();
  int lib = fh::LoadControlLibrary(PROBE_MODULE_PATH);
  const MODEL* m = fh::FirstModel(lib);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->npszClassName, "ProbeFrame");
  HCTL c = fh::CreateControl(m, fh::CreateTopWindow(50, 50), 40, 40);
  EXPECT_NE(HostDerefControl(c),
            nullptr);  // the library and the test share one host
  // The control goes before its library, whose code still has to handle the destroy messages.
  fh::DestroyControl(c);
  fh::UnloadControlLibrary(lib);
  EXPECT_EQ(fh::FindModel("ProbeFrame"), nullptr);

  EXPECT_THROW(fh::LoadControlLibrary("/nonexistent/none.so"), std::runtime_error);
  // Compares with a count taken beforehand, as the counter may already have been raised by earlier
  // unloads.
  int before = probe::WepCalls();
  int linked = fh::RegisterLinkedLibrary(probe::Init, probe::Wep);
  fh::UnloadControlLibrary(linked);
  EXPECT_EQ(probe::WepCalls(), before + 1);
  // A model can also be registered by itself, without library entry and exit functions.
  fh::RegisterLinkedModel(probe::ProbeModel());
  EXPECT_EQ(fh::FindModel("ProbeFrame"), probe::ProbeModel());
}

// The cases run in order on one control and build on each other: Count 3 is refused because Limit
// is still 2, and the value read back is the 2 accepted just before. 0x10001 is stored as its low
// word, 1.
TEST_F(HostTest, PropertiesAreSetThroughTheControlAndReadFromTheRecord) {
  struct Case {
    int index;
    int32_t value;
    int error;  // 0: accepted
    int32_t readBack;
  } cases[] = {
      {probe::kFlag, 5, 0, 5},
      {probe::kColor, static_cast<int32_t>(0x8000000F), 0, static_cast<int32_t>(0x8000000F)},
      {probe::kLimit, 0, 380, 2},
      {probe::kCount, 2, 0, 2},
      {probe::kCount, 3, 380, 2},
      {probe::kCount, 0x10001, 0, 1},  // 16-bit properties use the low word
      {probe::kWidth, 70000, 0, 70000},
      {probe::kWidth, -1, 380, 70000},
      {probe::kHidden, 4, 382, 0},
      {probe::kPlain, -7, 0, -7},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.index);
    if (c.error) {
      try {
        fh::SetProperty(ctl, c.index, c.value);
        // Reached just when no error was raised, so a wrongly accepted value fails the test.
        ADD_FAILURE() << "accepted";
      } catch (const fh::RuntimeError& e) {
        EXPECT_EQ(e.number, c.error);
        if (c.error == 380) {
          EXPECT_EQ(e.text, "プロパティの値が不正です。");
        }
      }
    } else {
      EXPECT_NO_THROW(fh::SetProperty(ctl, c.index, c.value));
    }
    // Read after failures as well: a refused value must leave the old one in place.
    EXPECT_EQ(fh::GetProperty(ctl, c.index), c.readBack);
  }
  EXPECT_EQ(fh::PropertyIndex(probe::ProbeModel(), "Count"), probe::kCount);

  // Straight from the record, with the width of the type.
  rec().count = -1;
  rec().width = static_cast<int32_t>(0xFFFF0001);
  EXPECT_EQ(fh::GetProperty(ctl, probe::kCount), -1);
  EXPECT_EQ(fh::GetProperty(ctl, probe::kWidth), static_cast<int32_t>(0xFFFF0001));
  EXPECT_EQ(fh::GetProperty(ctl, probe::kFlag), 5);  // neighbours untouched

  try {
    fh::GetProperty(ctl, probe::kAbout);
    ADD_FAILURE() << "(About) read at run time";
  } catch (const fh::RuntimeError& e) {
    // This property has no value at run time, so reading it raises a numbered runtime error. A
    // standard property or an unknown index is a caller's mistake and throws invalid_argument
    // instead.
    EXPECT_EQ(e.number, 393);
  }
  EXPECT_THROW(fh::GetProperty(ctl, probe::kName), std::invalid_argument);
  EXPECT_THROW(fh::GetProperty(ctl, 99), std::invalid_argument);

  // A standard property and an unknown set go to the default procedure, which
  // accepts.
  fh::ClearDefaultCalls();
  EXPECT_NO_THROW(fh::SetProperty(ctl, probe::kName, 1));
  ASSERT_EQ(fh::DefaultCalls().size(), 1u);
  EXPECT_EQ(fh::DefaultCalls()[0].msg, HM_SETPROPERTY);
}

// The values are passed in one order and must be applied in the order of the model's property
// list, whatever order they were saved in.
TEST_F(HostTest, SavedPropertiesAreRestoredInListOrder) {
  // Count 5 is only valid once Limit 8 is in place; Hidden has no set message
  // but is saved from the record, so it goes straight back there; the standard
  // name is skipped; a bad width is refused and the rest still applies.
  std::vector<int> refused = fh::RestoreProperties(ctl, {{probe::kCount, 5},
                                                         {probe::kWidth, 0},
                                                         {probe::kName, 3},
                                                         {probe::kHidden, 9},
                                                         {probe::kLimit, 8},
                                                         {probe::kColor, 0x123456}});
  EXPECT_EQ(refused, std::vector<int>{probe::kWidth});
  EXPECT_EQ(Val(rec().limit), 8);
  // 5 is above the initial limit of 2, so this value shows that Limit was applied before Count
  // although it came later in the input.
  EXPECT_EQ(Val(rec().count), 5);
  EXPECT_EQ(Val(rec().color), 0x123456u);
  EXPECT_EQ(Val(rec().hidden), 9);
  std::vector<WPARAM> order;
  for (auto& m : probe::Messages())
    if (m.msg == HM_SETPROPERTY) order.push_back(m.wp);
  // Width appears because it was sent and then refused; Hidden and the standard name are absent
  // because no set message went out for them.
  EXPECT_EQ(order, (std::vector<WPARAM>{probe::kColor, probe::kLimit, probe::kCount, probe::kWidth}));
}

// An error raised in an event handler ends that handler and is recorded, while the control that
// raised the event carries on.
TEST_F(HostTest, EventsRunInsideRaiseEventAndErrorsStopOnlyTheHandler) {
  std::vector<int32_t> seen;
  fh::SetEventHandler(ctl, [&](uint16_t index) {
    EXPECT_EQ(index, 0);
    seen.push_back(fh::GetProperty(ctl, probe::kCount));  // already the new value
    // Throws out of the handler, so the push below does not run and seen keeps its single entry.
    fh::SetProperty(ctl, probe::kLimit, -1);              // untrapped: 380
    seen.push_back(-99);                                  // not reached
  });
  fh::SendToControl(ctl, WM_LBUTTONDOWN, 0, MAKELONG(150, 10));
  EXPECT_EQ(seen, std::vector<int32_t>{2});
  ASSERT_EQ(fh::UntrappedErrors().size(), 1u);
  EXPECT_EQ(fh::UntrappedErrors()[0].number, 380);
  // The same click leaves Count at 2, and the event is raised on a change alone.
  fh::SendToControl(ctl, WM_LBUTTONDOWN, 0, MAKELONG(150, 10));  // same value: no event
  EXPECT_EQ(seen.size(), 1u);

  // Exceptions other than runtime errors are caught too, and their text is kept.
  fh::SetEventHandler(ctl, [](uint16_t) { throw std::out_of_range("outside"); });
  fh::SendToControl(ctl, WM_LBUTTONDOWN, 0, MAKELONG(10, 10));  // does not unwind through the control
  ASSERT_EQ(fh::UntrappedErrors().size(), 2u);
  EXPECT_EQ(fh::UntrappedErrors()[1].text, "outside");
}

// Follows one window through coordinates, capture, invalidation and painting; the painting part
// relies on the invalidation left pending before it.
TEST_F(HostTest, WindowsKeepOriginsCaptureAndInvalidation) {
  HWND child = fh::ControlWindow(ctl);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // 100 + 10 and 50 + 20: the form's origin plus the control's.
  EXPECT_EQ(p.x, 110);
  EXPECT_EQ(p.y, 70);
  fh::SetCursorPos(115, 73);
  GetCursorPos(&p);
  ScreenToClient(child, &p);
  // Screen (115,73) minus the control's origin (110,70).
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 3);
  EXPECT_EQ(GetActiveWindow(), form);

  // The return value is the previous holder; nothing had the capture yet.
  EXPECT_EQ(SetCapture(child), 0);
  EXPECT_EQ(GetCapture(), child);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0);

  RECT rc;
  GetClientRect(child, &rc);
  EXPECT_EQ(rc.right, 200);
  EXPECT_EQ(rc.bottom, 100);
  // Clears what is still pending from before, so the next checks see just the small rectangle
  // invalidated here.
  fh::Validate(child);
  RECT part{1, 2, 3, 4};
  InvalidateRect(child, &part, 0);
  EXPECT_TRUE(fh::PaintStateOf(child).invalid);
  EXPECT_FALSE(fh::PaintStateOf(child).erase);
  fh::SetProperty(ctl, probe::kFlag, 1);  // invalidates all with erase
  EXPECT_TRUE(fh::PaintStateOf(child).erase);
  // The small rectangle has grown to the full width, because pending areas are merged.
  EXPECT_EQ(fh::PaintStateOf(child).update.right, 200);

  // Painting: the parent's WM_CTLCOLOR answer fills the background.
  auto surface = std::make_shared<fh::RecordingDc>();
  // The surface has to be in place before the paint runs, or the drawing would go to the shared
  // empty backend.
  fh::SetWindowSurface(child, surface);
  HBRUSH back = CreateSolidBrush(0x00FF00);
  // Answers for this child alone: the low word of lp is the window asking and wp is its DC. The
  // returned brush is for the background, and colours set on the DC stay in force for the drawing
  // that follows.
  fh::SetMessageHandler(form, [&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != WM_CTLCOLOR || LOWORD(lp) != child) return 0;
    SetTextColor(wp, 0x0000FF);
    return back;
  });
  fh::RunPendingPaints();
  EXPECT_FALSE(fh::PaintStateOf(child).invalid);
  EXPECT_EQ(fh::PaintStateOf(child).paints, 1);
  auto fills = surface->named("FillRect");
  ASSERT_EQ(fills.size(), 1u);
  // The arguments are the four edges of the rectangle followed by the brush handle.
  EXPECT_EQ(fills[0].args, (std::vector<int32_t>{0, 0, 200, 100, back}));
  EXPECT_EQ(surface->named("Rectangle").at(0).state.textColor, 0x0000FFu);
}

// Two timers on different windows share the clock: one reports through the control's event, the
// other through a window handler that adds 100 to its id to tell them apart.
TEST_F(HostTest, TimersFireInTimeOrderOverTheSimulatedClock) {
  HWND w = fh::ControlWindow(ctl);
  std::vector<std::pair<uint64_t, WPARAM>> ticks;
  HWND other = fh::CreateChildWindow(form, 10, 10);
  fh::SetEventHandler(ctl, [&](uint16_t) { ticks.push_back({fh::NowMs(), probe::Messages().back().wp}); });
  fh::SetMessageHandler(other, [&](HWND h, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
    if (msg == WM_TIMER) {
      ticks.push_back({fh::NowMs(), 100 + wp});
      // Kills the timer from within its own message, which Advance must survive.
      if (fh::NowMs() >= 600) KillTimer(h, wp);
    }
    return 0;
  });
  SetTimer(w, 1, 200, nullptr);
  SetTimer(other, 7, 300, nullptr);
  fh::Advance(650);
  // At 600 both are due, and timer 1 goes first because it was set first.
  EXPECT_EQ(ticks, (std::vector<std::pair<uint64_t, WPARAM>>{{200, 1}, {300, 107}, {400, 1}, {600, 1}, {600, 107}}));
  EXPECT_EQ(fh::NowMs(), 650u);
  EXPECT_FALSE(fh::TimerRunning(other, 7));
  // The clock stands at 650, so the timer is now due at 850. The advance below stops at 849
  // without a tick; on its old schedule it would have fired at 800.
  SetTimer(w, 1, 200, nullptr);  // setting again restarts the interval
  fh::Advance(199);
  EXPECT_EQ(ticks.size(), 5u);
  EXPECT_TRUE(KillTimer(w, 1));
  // The timer is already gone, so the second kill reports that there was none.
  EXPECT_FALSE(KillTimer(w, 1));
  fh::Advance(1000);
  EXPECT_EQ(ticks.size(), 5u);
}

TEST_F(HostTest, CaptionAndFontReachTheControl) {
  fh::SetCaption(ctl, "あ|b");
  EXPECT_EQ(fh::Caption(ctl),
            "あ|b");  // kept by the default procedure for the probe
  LOGFONT lf{};
  // The rest of the record stays zero; a height is enough to create a font.
  lf.lfHeight = -12;
  HFONT f = CreateFontIndirect(&lf);
  fh::SetFont(ctl, f);
  EXPECT_EQ(probe::Messages().back().msg, WM_SETFONT);
  // The font travels as its handle in wp, so the control gets the very object passed to SetFont.
  EXPECT_EQ(probe::Messages().back().wp, f);
}

}  // namespace
