// A custom control of libpelix.so and drag and drop in real (offscreen) windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "../../forms/custom_controls/tests/pelix_form.h"
#include "../src/drag_tracker.h"
#include "formshost/control_host_qt/control_widget.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace fh::forms_qt {
namespace {

// Runs a form with a custom tab control in real windows, feeds it mouse events and checks the
// form's event log, the widget tree and grabbed pixels. The front end is set before the form is
// fetched and shown, because the tests look up its widgets there. Positions go in as pixels and
// come back in the log at 15 units a pixel. Each test starts with an empty log, so it can compare
// the whole text.
class CustomControlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrontEnd(&fe);
    App.setTitle("Fenko");
    f = &TheForm<testing::PelixForm>();
    f->Label2.setDragMode(vbAutomatic);
    f->show();
    pelix = dynamic_cast<fh::control_host_qt::ControlWidget*>(fe.widget(f->Pelix1));
    ASSERT_TRUE(pelix);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fe.window(*f)));
    pelix->repaint();  // the tab control lays its row out while it paints
    f->log.clear();
  }
  void TearDown() override {
    End();
    // No event loop runs here, so deferred deletes are carried out by hand while the front end is
    // still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFrontEnd(nullptr);
  }
  // Delivers the event straight to `w` and returns once it is handled, so the log can be read at
  // once. `held` is the button state after the event: left for a press, none for its release.
  static void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  QtFrontEnd fe;
  testing::PelixForm* f = nullptr;
  fh::control_host_qt::ControlWidget* pelix = nullptr;
};

TEST_F(CustomControlWindowTest, TheControlWidgetShowsTheControlAndHoldsItsChildren) {
  EXPECT_EQ(pelix->control(), f->Pelix1.handle());
  EXPECT_EQ(pelix->geometry(), QRect(0, 32, 609, 241));
  EXPECT_EQ(fe.widget(f->Label2)->parentWidget(), pelix);
  EXPECT_EQ(fe.widget(f->Picture2)->parentWidget(), pelix);
  // A deep copy, so the repaint below cannot change the image it is compared with.
  QImage before = pelix->picture().copy();
  f->Pelix1.set("CurrTab", 3);
  pelix->repaint();
  EXPECT_NE(pelix->picture(), before) << "the new current tab is painted";
  EXPECT_THROW(f->Pelix1.set("Tabs", 0), RuntimeError);
}

// What the user sees: the child painted over the tab control, where the
// design puts it inside the control.
TEST_F(CustomControlWindowTest, TheChildrenShowOverTheControlInTheWindow) {
  f->Picture2.setBackColor(0x000000FF);  // red
  QImage shown = fe.window(*f)->grab().toImage();
  // 4740 / 15 = 316 and 480 / 15 = 32, then 20 pixels further in on both axes: 336, 52.
  QPoint inPelix(4740 / 15 + 20, 480 / 15 + 20);  // inside Picture2, in the control's pixels
  QPoint at = pelix->mapTo(fe.window(*f), inPelix);
  EXPECT_EQ(shown.pixelColor(at), QColor(255, 0, 0));
  // picture() is expected to hold the control's painting without its child widgets: grey where the
  // window grab shows red.
  EXPECT_EQ(pelix->picture().pixelColor(inPelix), QColor(192, 192, 192)) << "the control's own body there";
  f->Picture2.setVisible(false);
  shown = fe.window(*f)->grab().toImage();
  EXPECT_EQ(shown.pixelColor(at), QColor(192, 192, 192)) << "hidden: the control's body shows";
}

TEST_F(CustomControlWindowTest, ClicksAndDoubleClicksOnATabReachTheForm) {
  int x = 0, y = 0;
  ASSERT_TRUE(f->Pelix1.tabPoint(2, x, y));
  QTest::mouseClick(pelix, Qt::LeftButton, {}, QPoint(x, y));
  std::string at = std::to_string(x * 15) + "," + std::to_string(y * 15);
  EXPECT_EQ(f->log, "Change 2; MouseDown 1 " + at + "; MouseUp 1 " + at + "; Click");
  f->log.clear();
  // What the window system delivers for a double click.
  send(pelix, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton);
  send(pelix, QEvent::MouseButtonRelease, QPoint(x, y), Qt::NoButton);
  send(pelix, QEvent::MouseButtonDblClick, QPoint(x, y), Qt::LeftButton);
  send(pelix, QEvent::MouseButtonRelease, QPoint(x, y), Qt::NoButton);
  // The second press comes as a double click, so DblClick stands where a second MouseDown would,
  // and its release adds no Click. Change is missing because tab 2 is already current.
  EXPECT_EQ(f->log, "MouseDown 1 " + at + "; MouseUp 1 " + at + "; Click; DblClick; MouseUp 1 " + at);
  EXPECT_EQ(f->Pelix1.get("CurrTab"), 2);
  f->log.clear();
  QTest::mouseClick(pelix, Qt::RightButton, {}, QPoint(x, y));
  EXPECT_EQ(f->log, "MouseDown 2 " + at + "; MouseUp 2 " + at) << "the right button clicks nothing";
}

TEST_F(CustomControlWindowTest, AnAutomaticDragFollowsThePointerAndDropsOnTheTabControl) {
  QWidget* label = fe.widget(f->Label2);
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_TRUE(DragOverlay()) << "the drag icon is shown";
  int x = 0, y = 0;
  ASSERT_TRUE(f->Pelix1.tabPoint(3, x, y));
  // The label took the press, but the move and release go to the tab control; the log must then
  // hold drag events only, no MouseUp or Click.
  send(pelix, QEvent::MouseMove, QPoint(x, y), Qt::LeftButton);
  // Inside the program's own window, in its coordinates (Wayland gives no others).
  EXPECT_EQ(DragOverlay()->window(), fe.window(*f));
  EXPECT_EQ(DragOverlay()->pos(), pelix->mapTo(fe.window(*f), QPoint(x, y)) - QPoint(3, 3))
      << "held where it was grabbed";
  send(pelix, QEvent::MouseButtonRelease, QPoint(x, y), Qt::NoButton);
  std::string at = std::to_string(x * 15) + "," + std::to_string(y * 15);
  EXPECT_EQ(f->log, "DragOver Label2 " + at + " 0; DragDrop Label2 " + at);
  // Deferred deletes are flushed first, so that an overlay waiting for deletion is gone before the
  // check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(DragOverlay(), nullptr);
  EXPECT_EQ(DragSource(), nullptr);
}

}  // namespace
}  // namespace fh::forms_qt
