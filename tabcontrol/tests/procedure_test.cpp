// The control procedure: message routing, tab clicks and Change, the held
// scroll button over the simulated clock, caption and font, help.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <formshost/help.h>

#include "pelix_fixture.h"
#include "tabcontrol/control_procedure.h"

namespace pelix::test {
namespace {

using Lines = std::vector<std::string>;

// Tests of the control with eight tabs, of which five fit. Mouse and timer messages are sent by
// hand, while time passes only through the simulated clock, so event times can be compared
// exactly.
class Procedure : public PelixHost {
 protected:
  void SetUp() override {
    PelixHost::SetUp();
    ASSERT_EQ(setStatus(kPropTabs, 8), 0);
    // A new control has lastVisible and arrowsShown at 0 until a paint fills them in, so the tests
    // start from a painted control as a user would see it.
    runPaints();  // five slots and the buttons
    surface->clear();
  }
  // Unlike paint(), this draws only if the window has been invalidated. The surface is cleared
  // first, so afterwards it holds just the calls of that paint, or nothing.
  void runPaints() {
    surface->clear();
    fh::RunPendingPaints();
  }
  // Lets the clock run in 200 ms steps, painting between the ticks as the host
  // does.
  void hold(int steps) {
    for (int i = 0; i < steps; ++i) {
      // One step is one timer period, so a held button gets one tick for each step. The paint that
      // follows brings lastVisible up to date with the new FirstTab before the next tick.
      fh::Advance(kRepeatMs);
      runPaints();
    }
  }
  std::vector<uint16_t> eventIndexes() const {
    std::vector<uint16_t> out;
    for (const EventSeen& e : events) out.push_back(e.index);
    return out;
  }
  // Triangles of the buttons drawn since the surface was cleared.
  Lines buttonTriangles() const {
    Lines out;
    // Tabs and buttons are both drawn with Polygon; the three points tell a button apart.
    for (const fh::DcCall& c : surface->named("Polygon"))
      if (c.points.size() == 3) out.push_back(Describe(c));
    return out;
  }
  // A pressed triangle is the raised one moved by one pixel on both axes, for example (288,18) to
  // (289,19).
  static constexpr const char* kButton2Raised = "Polygon[(288,18) (292,22) (288,26)]";
  static constexpr const char* kButton2Pressed = "Polygon[(289,19) (293,23) (289,27)]";
  static constexpr const char* kButton1Raised = "Polygon[(269,22) (273,18) (273,26)]";
  static constexpr const char* kButton1Pressed = "Polygon[(270,23) (274,19) (274,27)]";
};

TEST_F(Procedure, ClickOnAnotherTabSetsCurrTabBeforeChangeRuns) {
  // Tabs are 48 pixels wide, so x 100 lies in the third slot, 96 to 143.
  mouse(WM_LBUTTONDOWN, 100, 20);
  EXPECT_EQ(Val(rec().CurrTab), 3);
  // The fixture copies CurrTab while the event runs. The 3 in the log proves that the new tab was
  // stored before Change was raised, not after it.
  EXPECT_EQ(events, (std::vector<EventSeen>{{kEventChange, 3, 1, fh::NowMs()}}));
  EXPECT_TRUE(fh::PaintStateOf(hwnd).invalid);

  // The events column is a running total that includes the press above, so it stays at 1 until the
  // double click on tab 1 raises the second Change.
  const struct {
    UINT msg;
    int x, y;
    size_t events;
    int16_t currTab;
  } clicks[] = {
      {WM_LBUTTONDOWN, 110, 10, 1, 3},   // the current tab: nothing
      {WM_LBUTTONDOWN, 100, 40, 1, 3},   // the body
      {WM_LBUTTONDOWN, 250, 10, 1, 3},   // slot 6 is behind the buttons
      {WM_LBUTTONDBLCLK, 10, 10, 2, 1},  // a double click is a press
  };
  for (const auto& c : clicks) {
    mouse(c.msg, c.x, c.y);
    mouse(WM_LBUTTONUP, c.x, c.y);
    EXPECT_EQ(events.size(), c.events) << c.x << "," << c.y;
    EXPECT_EQ(Val(rec().CurrTab), c.currTab);
  }
  fh::SetProperty(ctl, kPropCurrTab, 4);  // program code raises no Change
  EXPECT_EQ(events.size(), 2u);
  // Every mouse message goes on to the default handling.
  EXPECT_EQ(fh::DefaultCalls().back().msg, WM_LBUTTONUP);
}

TEST_F(Procedure, HeldButtonRepeatsEvery200MsUntilTheRowEnds) {
  const uint64_t t0 = fh::NowMs();
  // The press is located by the coordinates in the message, but a tick looks at the real cursor.
  // Both must be over button 2 for the repeat to run.
  moveCursor(285, 20);
  mouse(WM_LBUTTONDOWN, 285, 20);
  EXPECT_EQ(HeldArrow(), 2);
  EXPECT_EQ(GetCapture(), hwnd);
  EXPECT_TRUE(fh::TimerRunning(hwnd, kRepeatTimer));
  EXPECT_EQ(surface->named("Polygon").size(),
            1u);  // drawn pressed at once, through GetDC
  EXPECT_EQ(buttonTriangles(), Lines{kButton2Pressed});
  runPaints();
  EXPECT_EQ(buttonTriangles(), (Lines{kButton1Raised, kButton2Pressed}));  // pressedArrow holds it

  // The press itself moves FirstTab to 2, and the ticks at 200 and 400 ms move it to 3 and 4.
  // Slots 4 to 8 then show the last tab, so the other three ticks raise nothing.
  hold(5);
  const std::vector<EventSeen> expected = {
      {kEventTopChange, 1, 2, t0}, {kEventTopChange, 1, 3, t0 + 200}, {kEventTopChange, 1, 4, t0 + 400}};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Val(rec().lastVisible), 8);

  // The release has to undo all that the press set up: timer, capture, held button, pressedArrow
  // and the pressed look.
  mouse(WM_LBUTTONUP, 285, 20);
  EXPECT_FALSE(fh::TimerRunning(hwnd, kRepeatTimer));
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(HeldArrow(), 0);
  EXPECT_EQ(Val(rec().pressedArrow), 0);
  EXPECT_EQ(buttonTriangles().back(), kButton2Raised);
  // Three more periods without an event show that no tick is left over.
  hold(3);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(Procedure, CursorLeavingPausesTheRepeatAndComingBackResumesIt) {
  // With twenty tabs the row does not run out during this test, so a missing step can only come
  // from the cursor position.
  rec().Tabs = 20;
  moveCursor(285, 20);
  mouse(WM_LBUTTONDOWN, 285, 20);
  ASSERT_EQ(events.size(), 1u);

  moveCursor(150, 100);
  surface->clear();
  // The clock is advanced without a paint here, so the single triangle was drawn by the tick
  // itself.
  fh::Advance(kRepeatMs);
  EXPECT_EQ(buttonTriangles(), Lines{kButton2Raised});
  EXPECT_EQ(Val(rec().pressedArrow), 0);
  hold(3);
  EXPECT_EQ(events.size(), 1u);
  // Two states are kept apart: pressedArrow, which decides how the button is painted, is cleared
  // when the cursor leaves, while HeldArrow keeps the button so that the repeat can resume.
  EXPECT_EQ(HeldArrow(), 2);

  moveCursor(290, 25);
  // Two ticks with the cursor back on the button take FirstTab from 2 to 4.
  hold(2);
  EXPECT_EQ(eventIndexes(), (std::vector<uint16_t>{1, 1, 1}));
  EXPECT_EQ(Val(rec().FirstTab), 4);
  send(WM_TIMER, 7);  // any timer's tick repeats the held button
  EXPECT_EQ(Val(rec().FirstTab), 5);
  runPaints();
  events.clear();
  // Over the other button the held one does not step either.
  moveCursor(265, 20);
  hold(1);
  EXPECT_TRUE(events.empty());
  // The release ends the repeat even though the cursor is over the other button.
  mouse(WM_LBUTTONUP, 265, 20);
  EXPECT_FALSE(fh::TimerRunning(hwnd, kRepeatTimer));
}

TEST_F(Procedure, ButtonThatCannotMoveIsDrawnPressedButStartsNothing) {
  mouse(WM_LBUTTONDOWN, 265, 20);  // button 1 with FirstTab 1
  EXPECT_EQ(buttonTriangles(), Lines{kButton1Pressed});
  EXPECT_TRUE(events.empty());
  // FirstTab cannot go below 1, so there is nothing to repeat and no timer is started. The button
  // still counts as held, which is why the release has to draw it raised again.
  EXPECT_FALSE(fh::TimerRunning(hwnd, kRepeatTimer));
  EXPECT_EQ(HeldArrow(), 1);
  EXPECT_EQ(fh::PaintStateOf(hwnd).invalid, false);
  mouse(WM_LBUTTONUP, 265, 20);
  EXPECT_EQ(buttonTriangles().back(), kButton1Raised);
  EXPECT_EQ(HeldArrow(), 0);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Procedure, TimerTicksWhileIdleAndReleasesWithoutButtonChangeNothing) {
  send(WM_TIMER, kRepeatTimer);
  mouse(WM_LBUTTONUP, 285, 20);
  EXPECT_TRUE(events.empty());
  // The surface was cleared in SetUp, so an empty list means that neither message drew anything.
  EXPECT_TRUE(surface->calls.empty());
  EXPECT_EQ(Val(rec().FirstTab), 1);
}

TEST_F(Procedure, DestroyingTheControlWhileAButtonIsHeldLetsTheMouseGo) {
  moveCursor(285, 20);
  mouse(WM_LBUTTONDOWN, 285, 20);
  ASSERT_EQ(GetCapture(), hwnd);
  fh::DestroyControl(ctl);
  EXPECT_EQ(GetCapture(), 0);
  // HeldArrow takes no control, so its value is not tied to the record and must be reset when the
  // control holding the mouse is destroyed.
  EXPECT_EQ(HeldArrow(), 0);
}

TEST_F(Procedure, MessageWithoutRecordIsPassedOn) {
  fh::ClearDefaultCalls();
  // No control has this handle, so no record can be found. Even Tabs 0, which a live control
  // refuses with 380, has to go to the default handling here.
  const HCTL unknown = ctl + 1000;
  ControlProcedure(unknown, hwnd, WM_LBUTTONDOWN, 0, MAKELONG(100, 20));
  ControlProcedure(unknown, hwnd, HM_SETPROPERTY, kPropTabs, 0);
  ASSERT_EQ(fh::DefaultCalls().size(), 2u);
  EXPECT_EQ(fh::DefaultCalls()[0].hctl, unknown);
  EXPECT_EQ(fh::DefaultCalls()[1].msg, HM_SETPROPERTY);
  EXPECT_TRUE(events.empty());
}

TEST_F(Procedure, EachMessageIsAnsweredOrPassedOnAsRouted) {
  char buffer[16] = "";
  const char* text = "X|Y";
  LOGFONT lf{};
  const HFONT font = CreateFontIndirect(&lf);
  // The rows run in order on one control and build on each other: WM_GETTEXT returns the 3
  // characters that WM_SETTEXT stored, and WM_GETFONT the font set just before it.
  const struct {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    bool passedOn;
    LRESULT result;  // when answered here
  } cases[] = {
      {WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), true, 0},
      {WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer), false, 3},
      {WM_GETTEXTLENGTH, 0, 0, false, 3},
      {WM_SETFONT, font, 0, true, 0},
      {WM_GETFONT, 0, 0, false, font},
      {WM_PAINT, 0, 0, true, 0},
      {WM_TIMER, kRepeatTimer, 0, true, 0},
      {WM_LBUTTONDOWN, 0, MAKELONG(100, 20), true, 0},
      {WM_LBUTTONUP, 0, MAKELONG(100, 20), true, 0},
      {WM_LBUTTONDBLCLK, 0, MAKELONG(10, 20), true, 0},
      {HM_SETPROPERTY, kPropTabs, 9, false, 0},
      {HM_SETPROPERTY, kPropCurrTab, 0, false, 380},
      {HM_SETPROPERTY, kPropFirstTab, 2, true, 0},
      {WM_KEYDOWN, 0x25, 0, true, 0},
      {WM_SIZE, 0, MAKELONG(100, 100), true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.msg << " wParam " << std::dec << c.wp);
    fh::ClearDefaultCalls();
    const LRESULT result = send(c.msg, c.wp, c.lp);
    if (c.passedOn) {
      // Exactly one call is expected, so a message that is passed on twice fails as well as one
      // that is dropped.
      ASSERT_EQ(fh::DefaultCalls().size(), 1u);
      const fh::DefaultCall& d = fh::DefaultCalls()[0];
      EXPECT_EQ((std::vector<LPARAM>{d.msg, d.wp, d.lp}), (std::vector<LPARAM>{c.msg, c.wp, c.lp}));
      EXPECT_EQ(d.hwnd, hwnd);
      EXPECT_EQ(d.hctl, ctl);
    } else {
      EXPECT_TRUE(fh::DefaultCalls().empty());
      EXPECT_EQ(result, c.result);
    }
  }
  EXPECT_STREQ(buffer, "X|Y");
  EXPECT_EQ(Val(rec().Tabs), 9);
  // The FirstTab row was only passed on, and the record keeps its 1.
  EXPECT_EQ(Val(rec().FirstTab), 1);
  DeleteObject(font);
}

TEST_F(Procedure, GetTextCopiesWhatTheBufferHolds) {
  // The size includes the terminator: 4 yields "ABC" and 1 yields an empty string. With 0 nothing
  // may be written, which the preset "#" shows. The row without a caption must come first, because
  // the later rows set one.
  const struct {
    const char* caption;  // nullptr: none set
    WPARAM size;
    LRESULT result;
    std::string buffer;
  } cases[] = {
      {nullptr, 10, 0, ""}, {"ABCD", 0, 0, "#"}, {"ABCD", 1, 0, ""}, {"ABCD", 4, 3, "ABC"}, {"ABCD", 10, 4, "ABCD"},
  };
  for (const auto& c : cases) {
    if (c.caption) fh::SetCaption(ctl, c.caption);
    char buffer[16] = "#";
    EXPECT_EQ(send(WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer)), c.result) << c.size;
    EXPECT_EQ(std::string(buffer), c.buffer) << c.size;
    EXPECT_EQ(send(WM_GETTEXTLENGTH), c.caption ? 4 : 0);
  }
  EXPECT_EQ(fh::Caption(ctl), "ABCD");
}

TEST_F(Procedure, SetTextReplacesTheCaptionStringAndRepaints) {
  fh::SetCaption(ctl, "A|B");
  // The paint state is reset between the two captions so that the erase flag can only come from
  // the second. The string count would be 3 if the first caption were not released.
  fh::Validate(hwnd);
  fh::SetCaption(ctl, "C|D");
  EXPECT_EQ(fh::LiveStrings(ctl), 2);  // banner and caption
  EXPECT_TRUE(fh::PaintStateOf(hwnd).erase);
  EXPECT_EQ(fh::DefaultCalls().back().msg, WM_SETTEXT);
}

TEST_F(Procedure, FontIsKeptWithoutRepaint) {
  LOGFONT lf{};
  const HFONT font = CreateFontIndirect(&lf);
  // Setting up the control leaves it invalid, so this is needed to see that the font alone asks
  // for no repaint.
  fh::Validate(hwnd);
  fh::SetFont(ctl, font);
  EXPECT_EQ(Val(rec().tabFont), font);
  EXPECT_FALSE(fh::PaintStateOf(hwnd).invalid);
  EXPECT_EQ(send(WM_GETFONT), font);
  DeleteObject(font);
}

TEST_F(Procedure, PaintWithADcInWParamUsesItWithoutBeginPaint) {
  const auto other = std::make_shared<FixedTextDc>();
  const HDC dc = fh::CreateDc(other, hwnd);
  // The count rises only for a paint through BeginPaint, so it must stay the same when the caller
  // supplies the DC.
  const int paints = fh::PaintStateOf(hwnd).paints;
  send(WM_PAINT, dc);
  EXPECT_EQ(fh::PaintStateOf(hwnd).paints, paints);
  EXPECT_FALSE(other->named("Polygon").empty());
  EXPECT_TRUE(surface->calls.empty());
  send(WM_PAINT, 0);
  EXPECT_EQ(fh::PaintStateOf(hwnd).paints, paints + 1);
  EXPECT_FALSE(surface->calls.empty());
  EXPECT_EQ(fh::DefaultCalls().back().msg, WM_PAINT);
  fh::DeleteDc(dc);
}

// Help requests run against a small help file written for each test, which lists the 18 contexts
// that the control can open.
class Help : public PelixHost {
 protected:
  void SetUp() override {
    PelixHost::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("pelix_help_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / "PELIX.HLP");
    for (unsigned context : {1000u, 7000u, 8000u, 9000u, 10000u, 11000u, 12000u, 13000u, 14000u, 15000u, 16000u, 17000u,
                             18000u, 19000u, 20000u, 21000u, 22000u, 23000u})
      file << "#" << context << " topic\n";
    // Closing writes the buffered topics to disk before the host is pointed at the folder.
    file.close();
    fh::SetHelpFolder(folder);
  }
  void TearDown() override {
    // The host is reset before the folder it was given is removed.
    PelixHost::TearDown();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(Help, OpensTheContextOfEachSubjectAndPassesTheRestOn) {
  // Kind and number are looked up together: number 33 opens context 20000 for kind 1 but is passed
  // on for kind 4. Within kind 1, 36 and 12 show that numbers just outside the known ones are not
  // answered.
  const struct {
    int kind, number;
    unsigned context;  // 0: passed on
  } cases[] = {
      {1, 33, 20000}, {1, 2, 9000},  {1, 3, 14000},  {1, 11, 11000}, {1, 24, 18000}, {1, 25, 15000}, {1, 26, 10000},
      {1, 27, 16000}, {1, 28, 8000}, {1, 29, 17000}, {1, 30, 7000},  {1, 31, 21000}, {1, 32, 19000}, {1, 34, 12000},
      {1, 35, 13000}, {2, 0, 22000}, {2, 1, 23000},  {3, 0, 1000},   {1, 36, 0},     {1, 0, 0},      {1, 12, 0},
      {2, 2, 0},      {2, 4, 0},     {4, 33, 0},     {0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " number " << c.number);
    fh::ClearOpenedHelp();
    fh::ClearDefaultCalls();
    const LRESULT result = fh::RequestHelp(ctl, c.kind, c.number);
    // A request is either answered here with 0 or handed on exactly once, never both.
    if (c.context) {
      EXPECT_EQ(result, 0);
      ASSERT_EQ(fh::OpenedHelp().size(), 1u);
      EXPECT_EQ(fh::OpenedHelp()[0].context, c.context);
      EXPECT_EQ(std::filesystem::path(fh::OpenedHelp()[0].file).filename(), "PELIX.HLP");
      EXPECT_TRUE(fh::DefaultCalls().empty());
    } else {
      EXPECT_TRUE(fh::OpenedHelp().empty());
      ASSERT_EQ(fh::DefaultCalls().size(), 1u);
      EXPECT_EQ(fh::DefaultCalls()[0].msg, HM_HELP);
    }
  }
}

}  // namespace
}  // namespace pelix::test
