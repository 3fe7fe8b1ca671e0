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

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::resetHost();
    probe::messages().clear();
    fh::registerLinkedLibrary(probe::init, probe::wep);
    form = fh::createTopWindow(400, 300, 100, 50);
    ctl = fh::createControl(probe::model(), form, 200, 100, 10, 20);
  }
  void TearDown() override { fh::resetHost(); }
  probe::Record& rec() { return *static_cast<probe::Record*>(fh::controlRecord(ctl)); }

  HWND form = 0;
  HCTL ctl = 0;
};

TEST_F(HostTest, EntryAnswersEveryOperation) {
  EXPECT_EQ(HostDerefControl(ctl), fh::controlRecord(ctl));
  EXPECT_EQ(HostDerefControl(ctl + 1000), nullptr);
  EXPECT_EQ(HostDerefControl(0), nullptr);
  EXPECT_EQ(HostEntry(9999, 1, 2, 3, 4, 5), 0);

  HSZ s = HostNewString(ctl, "ＭＳ 明朝|b");
  EXPECT_STREQ(HostStringText(s), "ＭＳ 明朝|b");
  EXPECT_EQ(fh::liveStrings(ctl), 2);  // with the probe's banner
  HostFreeString(s);
  EXPECT_STREQ(HostStringText(s), "");
  EXPECT_EQ(fh::liveStrings(ctl), 1);

  struct Case {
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

TEST_F(HostTest, ControlLifecycleGoesThroughTheControlProcedure) {
  ASSERT_GE(probe::messages().size(), 2u);
  EXPECT_EQ(probe::messages()[0].msg, WM_NCCREATE);
  EXPECT_EQ(Val(rec().window), fh::controlWindow(ctl));
  EXPECT_EQ(GetParent(fh::controlWindow(ctl)), form);
  EXPECT_EQ(fh::findModel("ProbeFrame"), probe::model());

  probe::messages().clear();
  fh::destroyWindow(form);
  ASSERT_FALSE(probe::messages().empty());
  EXPECT_EQ(probe::messages().back().msg, WM_NCDESTROY);
  EXPECT_EQ(fh::liveStrings(), 0);
  EXPECT_EQ(fh::controlRecord(ctl), nullptr);
  EXPECT_FALSE(fh::isWindow(form));
}

TEST_F(HostTest, LibraryIsLoadedByPathAndWepRunsOnUnload) {
  fh::resetHost();
  int lib = fh::loadControlLibrary(PROBE_MODULE_PATH);
  const MODEL* m = fh::firstModel(lib);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->npszClassName, "ProbeFrame");
  HCTL c = fh::createControl(m, fh::createTopWindow(50, 50), 40, 40);
  EXPECT_NE(HostDerefControl(c),
            nullptr);  // the library and the test share one host
  fh::destroyControl(c);
  fh::unloadControlLibrary(lib);
  EXPECT_EQ(fh::findModel("ProbeFrame"), nullptr);

  EXPECT_THROW(fh::loadControlLibrary("/nonexistent/none.so"), std::runtime_error);
  int before = probe::wepCalls();
  int linked = fh::registerLinkedLibrary(probe::init, probe::wep);
  fh::unloadControlLibrary(linked);
  EXPECT_EQ(probe::wepCalls(), before + 1);
  fh::registerLinkedModel(probe::model());
  EXPECT_EQ(fh::findModel("ProbeFrame"), probe::model());
}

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
        fh::setProperty(ctl, c.index, c.value);
        ADD_FAILURE() << "accepted";
      } catch (const fh::RuntimeError& e) {
        EXPECT_EQ(e.number, c.error);
        if (c.error == 380) {
          EXPECT_EQ(e.text, "プロパティの値が不正です。");
        }
      }
    } else {
      EXPECT_NO_THROW(fh::setProperty(ctl, c.index, c.value));
    }
    EXPECT_EQ(fh::getProperty(ctl, c.index), c.readBack);
  }
  EXPECT_EQ(fh::propertyIndex(probe::model(), "Count"), probe::kCount);

  // Straight from the record, with the width of the type.
  rec().count = -1;
  rec().width = static_cast<int32_t>(0xFFFF0001);
  EXPECT_EQ(fh::getProperty(ctl, probe::kCount), -1);
  EXPECT_EQ(fh::getProperty(ctl, probe::kWidth), static_cast<int32_t>(0xFFFF0001));
  EXPECT_EQ(fh::getProperty(ctl, probe::kFlag), 5);  // neighbours untouched

  try {
    fh::getProperty(ctl, probe::kAbout);
    ADD_FAILURE() << "(About) read at run time";
  } catch (const fh::RuntimeError& e) {
    EXPECT_EQ(e.number, 393);
  }
  EXPECT_THROW(fh::getProperty(ctl, probe::kName), std::invalid_argument);
  EXPECT_THROW(fh::getProperty(ctl, 99), std::invalid_argument);

  // A standard property and an unknown set go to the default procedure, which
  // accepts.
  fh::clearDefaultCalls();
  EXPECT_NO_THROW(fh::setProperty(ctl, probe::kName, 1));
  ASSERT_EQ(fh::defaultCalls().size(), 1u);
  EXPECT_EQ(fh::defaultCalls()[0].msg, HM_SETPROPERTY);
}

TEST_F(HostTest, SavedPropertiesAreRestoredInListOrder) {
  // Count 5 is only valid once Limit 8 is in place; Hidden has no set message
  // but is saved from the record, so it goes straight back there; the standard
  // name is skipped; a bad width is refused and the rest still applies.
  std::vector<int> refused = fh::restoreProperties(ctl, {{probe::kCount, 5},
                                                         {probe::kWidth, 0},
                                                         {probe::kName, 3},
                                                         {probe::kHidden, 9},
                                                         {probe::kLimit, 8},
                                                         {probe::kColor, 0x123456}});
  EXPECT_EQ(refused, std::vector<int>{probe::kWidth});
  EXPECT_EQ(Val(rec().limit), 8);
  EXPECT_EQ(Val(rec().count), 5);
  EXPECT_EQ(Val(rec().color), 0x123456u);
  EXPECT_EQ(Val(rec().hidden), 9);
  std::vector<WPARAM> order;
  for (auto& m : probe::messages())
    if (m.msg == HM_SETPROPERTY) order.push_back(m.wp);
  EXPECT_EQ(order, (std::vector<WPARAM>{probe::kColor, probe::kLimit, probe::kCount, probe::kWidth}));
}

TEST_F(HostTest, EventsRunInsideRaiseEventAndErrorsStopOnlyTheHandler) {
  std::vector<int32_t> seen;
  fh::setEventHandler(ctl, [&](uint16_t index) {
    EXPECT_EQ(index, 0);
    seen.push_back(fh::getProperty(ctl, probe::kCount));  // already the new value
    fh::setProperty(ctl, probe::kLimit, -1);              // untrapped: 380
    seen.push_back(-99);                                  // not reached
  });
  fh::sendToControl(ctl, WM_LBUTTONDOWN, 0, MAKELONG(150, 10));
  EXPECT_EQ(seen, std::vector<int32_t>{2});
  ASSERT_EQ(fh::untrappedErrors().size(), 1u);
  EXPECT_EQ(fh::untrappedErrors()[0].number, 380);
  fh::sendToControl(ctl, WM_LBUTTONDOWN, 0, MAKELONG(150, 10));  // same value: no event
  EXPECT_EQ(seen.size(), 1u);

  fh::setEventHandler(ctl, [](uint16_t) { throw std::out_of_range("outside"); });
  fh::sendToControl(ctl, WM_LBUTTONDOWN, 0, MAKELONG(10, 10));  // does not unwind through the control
  ASSERT_EQ(fh::untrappedErrors().size(), 2u);
  EXPECT_EQ(fh::untrappedErrors()[1].text, "outside");
}

TEST_F(HostTest, WindowsKeepOriginsCaptureAndInvalidation) {
  HWND child = fh::controlWindow(ctl);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 110);
  EXPECT_EQ(p.y, 70);
  fh::setCursorPos(115, 73);
  GetCursorPos(&p);
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 3);
  EXPECT_EQ(GetActiveWindow(), form);

  EXPECT_EQ(SetCapture(child), 0);
  EXPECT_EQ(GetCapture(), child);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0);

  RECT rc;
  GetClientRect(child, &rc);
  EXPECT_EQ(rc.right, 200);
  EXPECT_EQ(rc.bottom, 100);
  fh::validate(child);
  RECT part{1, 2, 3, 4};
  InvalidateRect(child, &part, 0);
  EXPECT_TRUE(fh::paintState(child).invalid);
  EXPECT_FALSE(fh::paintState(child).erase);
  fh::setProperty(ctl, probe::kFlag, 1);  // invalidates all with erase
  EXPECT_TRUE(fh::paintState(child).erase);
  EXPECT_EQ(fh::paintState(child).update.right, 200);

  // Painting: the parent's WM_CTLCOLOR answer fills the background.
  auto surface = std::make_shared<fh::RecordingDc>();
  fh::setWindowSurface(child, surface);
  HBRUSH back = CreateSolidBrush(0x00FF00);
  fh::setMessageHandler(form, [&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg != WM_CTLCOLOR || LOWORD(lp) != child) return 0;
    SetTextColor(wp, 0x0000FF);
    return back;
  });
  fh::runPendingPaints();
  EXPECT_FALSE(fh::paintState(child).invalid);
  EXPECT_EQ(fh::paintState(child).paints, 1);
  auto fills = surface->named("FillRect");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].args, (std::vector<int32_t>{0, 0, 200, 100, back}));
  EXPECT_EQ(surface->named("Rectangle").at(0).state.textColor, 0x0000FFu);
}

TEST_F(HostTest, TimersFireInTimeOrderOverTheSimulatedClock) {
  HWND w = fh::controlWindow(ctl);
  std::vector<std::pair<uint64_t, WPARAM>> ticks;
  HWND other = fh::createChildWindow(form, 10, 10);
  fh::setEventHandler(ctl, [&](uint16_t) { ticks.push_back({fh::nowMs(), probe::messages().back().wp}); });
  fh::setMessageHandler(other, [&](HWND h, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
    if (msg == WM_TIMER) {
      ticks.push_back({fh::nowMs(), 100 + wp});
      if (fh::nowMs() >= 600) KillTimer(h, wp);
    }
    return 0;
  });
  SetTimer(w, 1, 200, nullptr);
  SetTimer(other, 7, 300, nullptr);
  fh::advance(650);
  EXPECT_EQ(ticks, (std::vector<std::pair<uint64_t, WPARAM>>{{200, 1}, {300, 107}, {400, 1}, {600, 1}, {600, 107}}));
  EXPECT_EQ(fh::nowMs(), 650u);
  EXPECT_FALSE(fh::timerRunning(other, 7));
  SetTimer(w, 1, 200, nullptr);  // setting again restarts the interval
  fh::advance(199);
  EXPECT_EQ(ticks.size(), 5u);
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
  fh::advance(1000);
  EXPECT_EQ(ticks.size(), 5u);
}

TEST_F(HostTest, CaptionAndFontReachTheControl) {
  fh::setCaption(ctl, "あ|b");
  EXPECT_EQ(fh::caption(ctl),
            "あ|b");  // kept by the default procedure for the probe
  LOGFONT lf{};
  lf.lfHeight = -12;
  HFONT f = CreateFontIndirect(&lf);
  fh::setFont(ctl, f);
  EXPECT_EQ(probe::messages().back().msg, WM_SETFONT);
  EXPECT_EQ(probe::messages().back().wp, f);
}

}  // namespace
