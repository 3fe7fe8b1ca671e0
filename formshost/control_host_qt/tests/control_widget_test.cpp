// The control widget in an offscreen window, with the probe control.
#include "formshost/control_host_qt/control_widget.h"
#include "formshost/help.h"
#include "probe_control.h"
#include "test_support/wait.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTextBrowser>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Gives each test a reset host, a 400 by 300 form and a shown 200 by 100 probe control, with the
// probe's message log emptied.
class ControlWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::ResetHost();
    probe::Messages().clear();
    form = fh::CreateTopWindow(400, 300);
    // The form answers WM_CTLCOLOR with a light gray brush; the painting test looks for that gray
    // in the control's corner.
    fh::SetMessageHandler(form, [](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
      return msg == WM_CTLCOLOR ? GetStockObject(LTGRAY_BRUSH) : 0;
    });
    widget.reset(fh::control_host_qt::ControlWidget::create(probe::ProbeModel(), form, 200, 100));
    widget->show();
    ctl = widget->control();
  }
  void TearDown() override {
    // The widget goes before the host state it was created on is reset.
    widget.reset();
    fh::ResetHost();
  }
  // Types other than down and up are sent as double clicks. A release reports no button held,
  // since Qt gives the state after the event. sendEvent delivers at once, so tests can check right
  // after the call.
  void click(UINT type, QPoint at) {
    QEvent::Type t = type == WM_LBUTTONDOWN ? QEvent::MouseButtonPress
                     : type == WM_LBUTTONUP ? QEvent::MouseButtonRelease
                                            : QEvent::MouseButtonDblClick;
    QMouseEvent e(t, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &e);
  }
  HWND form = 0;
  HCTL ctl = 0;
  std::unique_ptr<fh::control_host_qt::ControlWidget> widget;
};

TEST_F(ControlWidgetTest, AClickRaisesChangeWithTheNewValueInPlace) {
  std::vector<int32_t> atChange;
  // Reads the property inside the handler, which proves that the new value is stored before Change
  // is raised.
  fh::SetEventHandler(ctl, [&](uint16_t e) {
    if (e == 0) atChange.push_back(fh::GetProperty(ctl, probe::kCount));
  });
  fh::SetProperty(ctl, probe::kLimit, 2);
  click(WM_LBUTTONDOWN, {150, 40});
  click(WM_LBUTTONUP, {150, 40});
  click(WM_LBUTTONDBLCLK, {20, 40});
  EXPECT_EQ(atChange, std::vector<int32_t>{2});  // the probe raises Change on presses only
  // The three button messages have consecutive numbers, so the range keeps them and drops moves,
  // paints and the rest. The position is packed with x in the low word: (150, 40) is 40 * 65536 +
  // 150.
  std::vector<std::pair<UINT, LPARAM>> mouse;
  for (auto& m : probe::Messages())
    if (m.msg >= WM_LBUTTONDOWN && m.msg <= WM_LBUTTONDBLCLK) mouse.push_back({m.msg, m.lp});
  EXPECT_EQ(mouse, (std::vector<std::pair<UINT, LPARAM>>{{WM_LBUTTONDOWN, MAKELONG(150, 40)},
                                                         {WM_LBUTTONUP, MAKELONG(150, 40)},
                                                         {WM_LBUTTONDBLCLK, MAKELONG(20, 40)}}));
}

TEST_F(ControlWidgetTest, PaintsThroughTheRasterDcAndFollowsInvalidation) {
  // A COLORREF holds red in its low byte, so 0x0000FF is the red expected at the centre, (100,
  // 50).
  fh::SetProperty(ctl, probe::kColor, 0x0000FF);  // invalidates: update() follows
  QImage shot = widget->grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));  // the form's WM_CTLCOLOR brush
  EXPECT_EQ(shot.pixelColor(1, 1), QColor(0, 0, 0));           // the outline
  EXPECT_EQ(shot.pixelColor(100, 50), QColor(0xFF, 0, 0));     // the record's colour
  // Painting must have validated the window, or it would go on asking for paints.
  EXPECT_FALSE(fh::PaintStateOf(widget->window()).invalid);

  // Drawing through GetDC outside a paint shows and stays until the next invalidation.
  HDC dc = GetDC(widget->window());
  // Right and bottom are excluded: the fill covers 10 to 19 both ways, and (15, 15) lies well
  // inside.
  RECT spot{10, 10, 20, 20};
  FillRect(dc, &spot, GetStockObject(BLACK_BRUSH));
  ReleaseDC(widget->window(), dc);
  EXPECT_EQ(widget->grab().toImage().pixelColor(15, 15), QColor(0, 0, 0));

  widget->resize(300, 120);
  RECT rc;
  GetClientRect(widget->window(), &rc);
  EXPECT_EQ(rc.right, 300);
  EXPECT_EQ(rc.bottom, 120);
  bool sized = false;
  // WM_SIZE carries the width in the low word and the height in the high word. Other messages may
  // surround it, so one match is enough.
  for (auto& m : probe::Messages()) sized = sized || (m.msg == WM_SIZE && m.lp == MAKELONG(300, 120));
  EXPECT_TRUE(sized);
  shot = widget->grab().toImage();
  // One pixel in from the last one, (299, 119), as (1, 1) was from the first.
  EXPECT_EQ(shot.pixelColor(298, 118), QColor(0, 0, 0));  // outline at the new size
}

TEST_F(ControlWidgetTest, TimersTickAndCaptureGrabsTheMouse) {
  int ticks = 0;
  // Counts event 1 only; the other events of the probe add 0.
  fh::SetEventHandler(ctl, [&](uint16_t e) { ticks += e == 1; });
  SetTimer(widget->window(), 1, 5, nullptr);
  // Timers tick only while events run, so the wait runs them itself.
  EXPECT_TRUE(fh::testing::WaitUntil([&] { return ticks >= 2; },
                                     [] { QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50); }));
  KillTimer(widget->window(), 1);
  // Copied after KillTimer; the 30 ms that follow are six periods of the 5 ms timer, enough for a
  // surviving one to show.
  int stopped = ticks;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 30) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(ticks, stopped);

  // The host's capture has to reach Qt's mouse grab, and its release has to free it again.
  SetCapture(widget->window());
  EXPECT_EQ(QWidget::mouseGrabber(), widget.get());
  ReleaseCapture();
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace

namespace {

// Wayland gives the pointer only in events over the program's windows:
// GetCursorPos answers with the last of them, in the screen coordinates the
// control's window origin is kept in (mapToGlobal), wherever QCursor is.
TEST_F(ControlWidgetTest, GetCursorPosIsWhereTheLastMouseEventWas) {
  // Puts QCursor elsewhere, so that an answer taken from it would not match the event's position.
  QCursor::setPos(390, 290);
  QMouseEvent move(QEvent::MouseMove, QPointF(37, 21), widget->mapToGlobal(QPointF(37, 21)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // sendEvent passes through the application's event filters, where PointerFollower notes the
  // receiver and the position; no real pointer has to move.
  QApplication::sendEvent(widget.get(), &move);
  POINT at{};
  ASSERT_TRUE(GetCursorPos(&at));
  const QPoint want = widget->mapToGlobal(QPoint(37, 21));
  EXPECT_EQ(at.x, want.x());
  EXPECT_EQ(at.y, want.y());
}

TEST(HelpWindow, ShowsTheTopicWinHelpOpened) {
  fh::ResetHost();
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("fh-qthelp-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before WinHelp
  // looks for it. The name is asked for below in capitals, so the lookup has to ignore case.
  std::ofstream(dir / "Pelix.hlp") << "#12000 CurrTab プロパティ\n現在のタブです。\n";
  fh::SetHelpFolder(dir);
  fh::control_host_qt::InstallHelpViewer();
  EXPECT_TRUE(WinHelp(0, "PELIX.HLP", HELP_CONTEXT, 12000));
  QWidget* shown = nullptr;
  // The viewer puts the topic's title first in the window title, which tells its window from other
  // top-level ones.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith("CurrTab")) shown = w;
  ASSERT_NE(shown, nullptr);
  auto* browser = qobject_cast<QTextBrowser*>(shown);
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().contains("現在のタブです。"));
  // The viewer sets WA_DeleteOnClose, so closing also gets rid of the browser; its QPointer then
  // turns null and a later topic gets a new window.
  shown->close();
  fh::ResetHost();
  std::filesystem::remove_all(dir);
}

}  // namespace
