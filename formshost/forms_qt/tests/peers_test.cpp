// The peers against the model: geometry kept in twips when a scale changes,
// Paint from real repaints, a dragged thumb, lists changed item by item, menus
// and their shortcuts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "formshost/forms.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace fh::forms_qt {
namespace {

// Both forms write their activation events to this log, which puts the events of two windows in
// one order. Entries from before a test's own steps have to be cleared first.
struct Palette : Form {
  Palette() : Form("Palette") {
    move(9000, 0, 3000, 2000);
    Activate = [] { fh::TheForm<Palette>().log += "Activate "; };
    Deactivate = [] { fh::TheForm<Palette>().log += "Deactivate "; };
  }
  std::string log;
};

// One form with a control for each kind of peer under test. The handlers count paints and log the
// rest. Members are constructed in the order they are declared, so a parent such as Picture1 or
// mnEdit must stand before its children, and the menu items appear in that order too.
struct Board : Form {
  Board() : Form("Board") {
    move(0, 0, 7500, 6000);
    Text1.move(150, 150, 1500, 300);
    Picture1.move(1800, 150, 3000, 1500);
    Child1.move(150, 150, 1500, 450);
    List1.move(150, 1800, 2250, 1500);
    HScroll1.move(150, 3450, 3000, 255);
    HScroll1.setMax(100);
    Paint = [this] { ++formPaints; };
    // to_string writes a double with six decimals, hence the 4500.000000 in the expected text.
    MouseDown = [this](int, int, double x, double y) {
      log += "Down " + std::to_string(x) + "," + std::to_string(y) + " ";
    };
    Activate = [] { fh::TheForm<Palette>().log += "Board+ "; };
    Deactivate = [] { fh::TheForm<Palette>().log += "Board- "; };
    Picture1.Paint = [this] { ++picturePaints; };
    HScroll1.Scroll = [this] { log += "Scroll" + std::to_string(HScroll1.value()) + " "; };
    HScroll1.Change = [this] { log += "Change" + std::to_string(HScroll1.value()) + " "; };
    mnEdit.setCaption("編集(&E)");
    // Copy is enabled or disabled when its menu opens, from the selection at that moment, so its
    // state can be out of date until Edit's Click has run.
    mnEdit.Click = [this] {
      log += "Edit ";
      mnCopy.setEnabled(!Text1.selText().empty());
    };
    mnCopy.setCaption("コピー(&C)");
    mnCopy.setShortcut("Ctrl+C");
    mnCopy.Click = [this] { log += "Copy "; };
    mnNext.setCaption("次を検索(&N)");
    mnNext.setShortcut("F3");
    mnNext.Click = [this] { log += "Next "; };
    mnHidden.setCaption("隠し");
    Button1.move(5250, 150, 480, 480);
    Button1.setAccessibleName("登録");
    Picture2.move(5850, 150, 480, 480);
  }
  int formPaints = 0, picturePaints = 0;
  std::string log;
  TextBox Text1{this, "Text1"};
  PictureBox Picture1{this, "Picture1"};
  CommandButton Child1{&Picture1, "Child1"};
  ListBox List1{this, "List1"};
  HScrollBar HScroll1{this, "HScroll1"};
  Label Tip{this, "Tip"};
  Menu mnEdit{this, "mnEdit"};
  Menu mnCopy{&mnEdit, "mnCopy"};
  Menu mnNext{&mnEdit, "mnNext"};
  Menu mnHidden{&mnEdit, "mnHidden"};
  Image Button1{this, "Button1"};  // a picture button (it has a name)
  Image Picture2{this, "Picture2"};
};

class PeersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrontEnd(&fe);
    board = &TheForm<Board>();
    board->show();
  }
  // The forms end first, then the deletes still waiting are carried out, and the front end goes
  // last, as widgets being destroyed may still belong to it.
  void TearDown() override {
    End();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFrontEnd(nullptr);
  }
  QtFrontEnd fe;
  Board* board = nullptr;
};

// A label that sizes itself to its caption shows the whole caption on one
// line, border or not, in every font the programs use for such labels.
TEST_F(PeersTest, AnAutoSizedLabelShowsItsWholeCaption) {
  auto* label = qobject_cast<QLabel*>(fe.widget(board->Tip));
  ASSERT_NE(label, nullptr);
  for (const char* font : {"ＭＳ ゴシック", "ＭＳ 明朝", "System"}) {
    for (int border : {0, 1}) {
      board->Tip.setBorderStyle(border);
      board->Tip.setFont(Font{font, 9});
      board->Tip.setAutoSize(true);
      for (const char* caption : {"ｽｹｼﾞｭｰﾙｶﾚﾝﾀﾞｰ", "消去・アンドゥ", "メモ貼り付け", "Tip"}) {
        board->Tip.setCaption(caption);
        QApplication::processEvents();
        // The hint is Qt's own measure of the caption with the frame. A label smaller than that
        // would cut the text, so the model's measure may be larger but not smaller.
        const QSize needed = label->sizeHint();
        EXPECT_LE(needed.width(), label->width()) << font << " " << border << " " << caption;
        EXPECT_LE(needed.height(), label->height()) << font << " " << border << " " << caption;
      }
    }
  }
}

// Twips stay the stored measure and a scale is just a way to read and write them. Text1 is at 150
// / 15 = 10 and stays there when the form changes to pixels.
TEST_F(PeersTest, SwitchingToPixelsMovesNothing) {
  QRect text = fe.widget(board->Text1)->geometry(), child = fe.widget(board->Child1)->geometry();
  EXPECT_EQ(text, QRect(10, 10, 100, 20));
  board->setScaleMode(vbPixels);
  board->Picture1.setScaleMode(vbPixels);
  EXPECT_EQ(fe.widget(board->Text1)->geometry(), text);
  EXPECT_EQ(fe.widget(board->Child1)->geometry(), child);
  // A child is measured in the scale of its container, here Picture1 and not the form.
  board->Child1.setWidth(1);  // one pixel
  board->Text1.move(20, 30);
  EXPECT_EQ(fe.widget(board->Child1)->width(), 1);
  EXPECT_EQ(fe.widget(board->Text1)->pos(), QPoint(20, 30));
  board->setScaleMode(vbTwips);
  // 20 pixels read back as 20 * 15 = 300 twips; below, Child1's one pixel reads as 15.
  EXPECT_EQ(board->Text1.left(), 300);
  board->Picture1.setScaleMode(vbTwips);
  EXPECT_EQ(board->Child1.width(), 15);
}

TEST_F(PeersTest, MousePositionsComeInTheFormsScale) {
  // Child1 lies in the picture and the picture in the form's client area, so two steps up reach
  // the widget that takes the form's mouse events.
  QWidget* client = fe.widget(board->Child1)->parentWidget()->parentWidget();
  // The point (300, 200) lies clear of the controls. The same point reads as 300 * 15 = 4500 and
  // 200 * 15 = 3000 in twips, and unchanged in pixels.
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(300, 200));
  board->setScaleMode(vbPixels);
  QTest::mousePress(client, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(board->log, "Down 4500.000000,3000.000000 Down 300.000000,200.000000 ");
}

TEST_F(PeersTest, ActivatingAnotherWindowDeactivatesTheFormBefore) {
  Palette& palette = TheForm<Palette>();
  palette.log.clear();
  palette.show();  // Board was the active form
  QApplication::setActiveWindow(fe.window(*board));
  QApplication::setActiveWindow(fe.window(*board));  // already active: nothing more
  QApplication::setActiveWindow(fe.window(palette));
  // The form that loses the activation is told before the one that gains it. Showing the palette
  // gives "Board- Activate", going back gives "Deactivate Board+", and the last call gives the
  // first pair again.
  EXPECT_EQ(palette.log, "Board- Activate Deactivate Board+ Board- Activate ");
}

TEST_F(PeersTest, WindowStateAndScreenSizeAreTheRealOnes) {
  QWidget* w = fe.window(*board);
  board->setWindowState(vbMaximized);
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
  board->setWindowState(vbMinimized);
  EXPECT_TRUE(w->windowState() & Qt::WindowMinimized);
  board->setWindowState(vbNormal);
  EXPECT_FALSE(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
  w->showMinimized();  // the user's choice reaches the model
  EXPECT_EQ(board->windowState(), vbMinimized);
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The model's screen is in twips: a width of 800 pixels reads as 12000.
  EXPECT_EQ(Screen.width(), 15 * screen.width());
  EXPECT_EQ(Screen.height(), 15 * screen.height());
}

TEST_F(PeersTest, ZOrderRaisesAndLowersAmongTheSiblings) {
  QWidget* text = fe.widget(board->Text1);
  // Qt keeps sibling widgets in their stacking order, the lowest first, so the front of this list
  // is the bottom and the back is the top. zOrder(1) sends a control to the bottom and zOrder(0)
  // brings it to the top.
  auto stack = [&] { return text->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); };
  board->Text1.zOrder(1);
  EXPECT_EQ(stack().front(), text);
  board->Text1.zOrder(0);
  EXPECT_EQ(stack().back(), text);
}

TEST_F(PeersTest, RepaintsRaisePaintUnlessAutoRedraw) {
  // repaint does nothing on a widget that is not visible, so the counts below need the window on
  // screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fe.window(*board)));
  QWidget* pic = fe.widget(board->Picture1);
  // Showing the window may already have painted, so the test compares with this count and not with
  // zero. repaint paints before it returns, so no event pass is needed.
  int before = board->picturePaints;
  pic->repaint();
  EXPECT_EQ(board->picturePaints, before + 1);
  board->Picture1.setAutoRedraw(true);
  pic->repaint();
  EXPECT_EQ(board->picturePaints, before + 1);
  int forms = board->formPaints;
  fe.widget(board->Child1)->parentWidget()->parentWidget()->repaint();  // the form's client area
  EXPECT_GT(board->formPaints, forms);
}

// While the thumb is held, each new position raises Scroll and the value follows. Change comes
// once, when the thumb is let go, with the last position.
TEST_F(PeersTest, DraggingTheThumbScrollsAndChangesWhenLetGo) {
  auto* bar = qobject_cast<QScrollBar*>(fe.widget(board->HScroll1));
  ASSERT_TRUE(bar);
  bar->setSliderDown(true);
  bar->setSliderPosition(30);
  bar->setSliderPosition(45);
  bar->setSliderDown(false);
  EXPECT_EQ(board->log, "Scroll30 Scroll45 Change45 ");
  EXPECT_EQ(board->HScroll1.value(), 45);
}

TEST_F(PeersTest, ListChangesApplyItemByItem) {
  auto* list = qobject_cast<QListWidget*>(fe.widget(board->List1));
  ASSERT_TRUE(list);
  for (const char* item : {"一", "二", "三"}) board->List1.addItem(item);
  // Items added at the end show together: at the next event pass, or as soon
  // as the widget is asked for.
  ASSERT_EQ(qobject_cast<QListWidget*>(fe.widget(board->List1))->count(), 3);
  board->List1.addItem("四");
  QCoreApplication::processEvents();
  ASSERT_EQ(list->count(), 4);
  board->List1.removeItem(3);
  QListWidgetItem* first = list->item(0);
  board->List1.setListIndex(2);
  // The list goes from 一 二 三 to 零 一 二 三, and the selected 三 moves from 2 to 3. Renaming item 1 and
  // removing item 2 leaves 零 壱 三, with the selection back at 2. The selection follows its item and
  // not its number.
  board->List1.addItem("零", 0);
  board->List1.setList(1, "壱");
  EXPECT_EQ(list->item(1), first);  // kept, not made anew
  board->List1.removeItem(2);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "零");
  EXPECT_EQ(list->item(1)->text(), "壱");
  EXPECT_EQ(list->item(2)->text(), "三");
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(board->List1.listIndex(), 2);
  board->List1.clear();
  EXPECT_EQ(list->count(), 0);
}

TEST_F(PeersTest, MenusFollowTheModelAndTheirShortcutsWinOverTheTextBox) {
  auto* bar = fe.window(*board)->findChild<QMenuBar*>();
  ASSERT_TRUE(bar);
  // The form has one menu title, so it is the bar's first action; its items stand in the order the
  // form declares them.
  QMenu* edit = bar->actions()[0]->menu();
  ASSERT_EQ(edit->actions().size(), 3);
  QAction *copy = edit->actions()[0], *hidden = edit->actions()[2];
  board->mnHidden.setVisible(false);
  EXPECT_FALSE(hidden->isVisible());
  board->mnHidden.setChecked(true);
  EXPECT_TRUE(hidden->isChecked());
  board->mnHidden.setEnabled(false);
  EXPECT_FALSE(hidden->isEnabled());

  // The title's Click comes before its items show (here it disables Copy).
  emit edit->aboutToShow();
  EXPECT_EQ(board->log, "Edit ");
  // Nothing is selected in Text1 yet, so Edit's handler turns Copy off.
  EXPECT_FALSE(copy->isEnabled());

  QWidget* w = fe.window(*board);
  w->activateWindow();
  // A widget gets the real keyboard focus only in the active window, and the key presses below
  // depend on it.
  QApplication::setActiveWindow(w);
  auto* text = qobject_cast<QLineEdit*>(fe.widget(board->Text1));
  ASSERT_TRUE(text);
  text->setFocus();
  board->Text1.setText("abc");
  // With two characters selected, Edit's handler turns Copy on again when the first shortcut runs
  // it. Ctrl+C is also the text box's own key for copying, so the log shows that the menu got it.
  board->Text1.setSelLength(2);
  board->log.clear();
  QTest::keyClick(text, Qt::Key_F3);
  QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(board->log, "Edit Next Edit Copy ");  // the menu opens on the way to its item
}

// The dark pixels along a widget's top edge.
int DarkOnTopEdge(QWidget* w) {
  const QImage shown = w->grab().toImage();
  int dark = 0;
  // A comparison adds 1 when true, so this counts pixels with a grey value below 64.
  for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, 0)) < 64;
  return dark;
}

// A picture button with the focus shows a dotted frame, as buttons do; a
// picture that is no button takes no focus.
TEST_F(PeersTest, APictureButtonWithTheFocusShowsADottedFrame) {
  QWidget* w = fe.window(*board);
  w->activateWindow();
  QApplication::setActiveWindow(w);
  QWidget* button = fe.widget(board->Button1);
  QWidget* picture = fe.widget(board->Picture2);
  EXPECT_EQ(DarkOnTopEdge(button), 0);
  button->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(button->hasFocus());
  const int dots = DarkOnTopEdge(button);
  // The button is 480 / 15 = 32 pixels wide, so 8 to 24 dark pixels pass as dots: a solid line
  // would give about 32 and no frame gives 0.
  EXPECT_GE(dots, button->width() / 4);
  EXPECT_LE(dots, button->width() * 3 / 4) << "dotted, not solid";
  fe.widget(board->Text1)->setFocus();
  EXPECT_EQ(DarkOnTopEdge(button), 0);
  EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace fh::forms_qt
