// A small form in real widgets: clicks, typing, model changes, geometry,
// boxes answered through their buttons, modal forms, menus and timers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "formshost/forms.h"
#include "formshost/forms/popup_menu.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "test_support/wait.h"

namespace fh::forms_qt {

// The tests here drive one form through its Qt widgets and compare two views of it: the model's
// properties and event log on one side, and widget geometry, text and state on the other. The
// fixture installs its front end before showing the form, then ends the program and flushes
// pending widget deletions before uninstalling it. Handlers append short tokens to one shared log
// string, so a test clears it before each sequence it checks. Modal calls block, so their answers
// are queued with whenModal beforehand. Popup menus need the registration declared here to run
// before the first PopupMenu.
void RegisterPopupMenus();  // popup_menu_peer.cpp

namespace {

// Close has no handler here. The modal test assigns one that hides the form, which is what ends
// the modal run.
struct Dialog : Form {
  Dialog() : Form("Dialog") { setBorderStyle(1); }
  CommandButton Close{this, "Close"};
};

// Members are constructed in declaration order before the constructor body runs, so mnFile must
// stay above mnFind and mnWrap, which take its address as their parent. Because log is declared
// before the controls, it also outlives them on destruction, and their handlers write to it.
struct Demo : Form {
  Demo() : Form("Demo") {
    setCaption("Talo");
    setBackColor(0x00C0C0C0);
    setMaxButton(false);
    move(0, 0, 8820, 6720);
    Title.move(1020, 120, 1935, 255);
    // Colours hold blue in the high byte and red in the low one, so this is pure blue, read back
    // later as QColor(0, 0, 255).
    Title.setForeColor(0x00FF0000);
    Title.setFontSize(12);
    Title.setAlignment(vbCenter);
    Later.move(7620, 0, 375, 375);
    Later.setCaption("≫");
    Later.Click = [this] { log += "Click "; };
    Later.MouseDown = [this](int b, int, double, double) { log += "Down" + std::to_string(b) + " "; };
    Later.MouseUp = [this](int b, int, double, double) { log += "Up" + std::to_string(b) + " "; };
    Text1.move(120, 1860, 3675, 405);
    // The code arrives by reference and is logged after the filter. A swallowed '#' therefore
    // appears as Key0, and no Change follows it.
    Text1.KeyPress = [this](int& k) {
      if (k == '#') k = 0;  // swallowed
      log += "Key" + std::to_string(k) + " ";
    };
    Text1.Change = [this] { log += "Change "; };
    // The tops come out at 480 and 1380 twips. The single Click handler below serves both labels
    // and is told the index.
    for (int k = 0; k < 2; ++k) Day.add(k).move(0, 480 + 900 * k, 615, 255);
    Day.Click = [this](int k) { log += "Day" + std::to_string(k) + " "; };
    List1.move(600, 2400, 3675, 840);
    List1.Click = [this] { log += "List" + std::to_string(List1.listIndex()) + " "; };
    Tick.setInterval(5);
    // The timer stays off until its own test enables it, so ticks is still 0 when counting begins.
    Tick.setEnabled(false);
    Tick.Timer = [this] { ++ticks; };
    mnFile.setCaption("ファイル(&F)");
    mnFile.Click = [this] { log += "File "; };
    mnFind.setCaption("検索(&S)...");
    mnFind.setShortcut("Ctrl+F");
    mnFind.Click = [this] { log += "Find "; };
    mnWrap.setCaption("折り返し(&W)");
    // The check mark flips only because this handler sets it on the model. The menu test expects
    // the QAction to show the same state after one trigger.
    mnWrap.Click = [this] { mnWrap.setChecked(!mnWrap.checked()); };
  }
  std::string log;
  int ticks = 0;
  Label Title{this, "Title"};
  CommandButton Later{this, "Later"};
  TextBox Text1{this, "Text1"};
  ControlArray<Label> Day{this, "Day"};
  ListBox List1{this, "List1"};
  TimerControl Tick{this, "Tick"};
  Menu mnFile{this, "mnFile"};
  Menu mnFind{&mnFile, "mnFind"};
  Menu mnWrap{&mnFile, "mnWrap"};
};

// Types any text as the keyboard (or an input method committing per key) would.
void Type(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    // Only ASCII letters and digits get a key code, that of the upper-case letter: 'a' is sent as
    // key 65 with the text "a". Characters such as '#' and '日' go out with key 0, so their text
    // alone identifies them.
    QKeyEvent press(QEvent::KeyPress, ch.isLetterOrNumber() && ch.unicode() < 128 ? ch.toUpper().unicode() : 0,
                    Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
    // sendEvent delivers synchronously, so the model has handled each character before the next is
    // sent, and tests can check right after Type returns.
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

class QtFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrontEnd(&fe);
    App.setTitle("Talo");
    TheForm<Demo>().show();
    demo = &TheForm<Demo>();
  }
  // The order matters. End runs while the front end is still installed. The deferred deletions are
  // then sent by hand, since no event loop is running to do it. The pointer is cleared last,
  // before the fixture's fe member is destroyed.
  void TearDown() override {
    End();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFrontEnd(nullptr);
  }
  template <class W = QWidget>
  W* widgetOf(const Object& o) {
    // Gives null when the widget is of another class, so a wrong widget type shows up as a failed
    // ASSERT_TRUE in the tests that check it.
    return qobject_cast<W*>(fe.widget(o));
  }
  // Acts on the next modal dialog once it is up (message box, input box, modal form).
  static void whenModal(std::function<void(QWidget*)> act) {
    // Call this before the blocking call. The timer fires inside the modal's own event loop, which
    // is why act may capture the caller's locals by reference: they are still alive while that
    // call waits.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        // Stopped before act runs, because act may process events and would otherwise be entered
        // again. The timer is deleted later, not here, since its own timeout signal is still being
        // delivered.
        poll->stop();
        poll->deleteLater();
        act(w);
      }
    });
    poll->start(5);
  }
  QtFrontEnd fe;
  Demo* demo = nullptr;
};

TEST_F(QtFrontEndTest, TwipsBecomePixelsAndTheFormSizeIsTheWindowSize) {
  // One pixel is 15 twips. Title at 1020, 120 with size 1935 × 255 becomes 68, 8 and 129 × 17.
  // Day[1] has its top at 480 + 900 = 1380 twips, which is 92 pixels.
  struct Case {
    const Object* control;
    QRect pixels;
  } cases[] = {
      {&demo->Title, QRect(68, 8, 129, 17)},
      {&demo->Later, QRect(508, 0, 25, 25)},
      {&demo->Day[1], QRect(0, 92, 41, 17)},
  };
  for (const auto& c : cases) EXPECT_EQ(fe.widget(*c.control)->geometry(), c.pixels) << c.control->name();
  QWidget* w = fe.window(*demo);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Talo");
  // 8820 × 6720 twips: a window of 588 × 448 pixels (the window manager's frame
  // lies outside it), whose client area is that less the menu bar.
  int menu = w->findChild<QMenuBar*>()->height();
  EXPECT_GT(menu, 0);
  EXPECT_EQ(w->size(), QSize(588, 448));
  EXPECT_EQ(fe.widget(demo->Title)->parentWidget()->size(), QSize(588, 448 - menu));
  // The model's scale height is the client area in twips, not the window's. A menu bar 22 pixels
  // high, for example, would leave 426 pixels, or 6720 - 330 = 6390 twips.
  EXPECT_DOUBLE_EQ(demo->scaleHeight(), 6720 - 15 * menu);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);

  // A move after the form is shown reaches the widget at once: 1500 / 15 = 100 and 300 / 15 = 20.
  demo->Title.move(1500, 300);
  EXPECT_EQ(fe.widget(demo->Title)->pos(), QPoint(100, 20));
}

TEST_F(QtFrontEndTest, RealClicksRaiseTheModelsEvents) {
  QTest::mouseClick(widgetOf(demo->Later), Qt::LeftButton);
  EXPECT_EQ(demo->log, "Down1 Up1 Click ");

  demo->log.clear();
  QTest::mouseClick(widgetOf(demo->Day[1]), Qt::LeftButton);
  QTest::mouseClick(widgetOf(demo->Later), Qt::RightButton);
  EXPECT_EQ(demo->log, "Day1 Down2 Up2 ");  // the right button clicks nothing

  demo->log.clear();
  demo->List1.addItem("一");
  demo->List1.addItem("二");
  auto* list = widgetOf<QListWidget>(demo->List1);
  ASSERT_EQ(list->count(), 2);
  // The items are drawn in the viewport and visualItemRect uses its coordinates, so the click goes
  // there and not to the list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(demo->List1.listIndex(), 1);
  // This is "List" plus the index 1, not the control's name. It shows that listIndex had already
  // changed when Click ran.
  EXPECT_EQ(demo->log, "List1 ");
}

// Wayland tells where the pointer is only in the events over the program's
// windows: a menu opens where the click that asked for it was, in that
// click's window, wherever QCursor::pos() says the pointer is.
TEST_F(QtFrontEndTest, APopupMenuOpensAtTheClickThatAskedForIt) {
  RegisterPopupMenus();
  // Replaces the logging handler for this test. PopupMenu has to return with the menu still open,
  // since the menu is looked up only after the click has finished.
  demo->Later.MouseDown = [this](int button, int, double, double) {
    if (button == vbRightButton) PopupMenu(demo->mnFile);
  };
  // Puts the pointer far from the button, so a menu placed by the cursor position would fail the
  // comparison below.
  QCursor::setPos(700, 550);
  QWidget* later = widgetOf(demo->Later);
  QTest::mouseClick(later, Qt::RightButton, {}, QPoint(5, 6));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->pos(), later->mapToGlobal(QPoint(5, 6)));
  EXPECT_EQ(menu->parentWidget(), fe.window(*demo));
  menu->close();
}

TEST_F(QtFrontEndTest, TypingGoesThroughTheModel) {
  auto* edit = widgetOf<QLineEdit>(demo->Text1);
  ASSERT_TRUE(edit);
  edit->setFocus();
  Type(edit, "a#b");
  EXPECT_EQ(demo->Text1.text(), "ab");
  // 'a' gives Key97 and Change, '#' gives only Key0, and 'b' gives Key98 and Change.
  EXPECT_EQ(demo->log, "Key97 Change Key0 Key98 Change ");
  // The caret goes from 2 to 1, "日" makes "a日b", and Backspace takes it out again. Home and
  // Shift+Right then select the first character, so the selection starts at 0 with length 1.
  QTest::keyClick(edit, Qt::Key_Left);
  Type(edit, "日");
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(demo->Text1.text(), "ab");
  EXPECT_EQ(demo->Text1.selStart(), 0);
  EXPECT_EQ(demo->Text1.selLength(), 1);
  EXPECT_EQ(edit->text(), "ab");
  EXPECT_EQ(edit->selectedText(), "a");

  // A change by the program shows without coming back as input.
  demo->log.clear();
  demo->Text1.setText("96/04/01");
  demo->Text1.setSelStart(3);
  demo->Text1.setSelLength(2);
  EXPECT_EQ(edit->text(), "96/04/01");
  EXPECT_EQ(edit->selectedText(), "04");
  EXPECT_EQ(demo->log, "Change ");
  // An edit the widget makes itself (here: typed over the selection by the widget) reaches the model.
  edit->insert("12");
  emit edit->textEdited(edit->text());
  EXPECT_EQ(demo->Text1.text(), "96/12/01");
  EXPECT_EQ(demo->Text1.selStart(), 5);
}

TEST_F(QtFrontEndTest, ModelChangesShowInTheWidgets) {
  auto* title = widgetOf<QLabel>(demo->Title);
  demo->Title.setCaption("1996年 4月");
  EXPECT_EQ(title->text(), "1996年 4月");
  EXPECT_EQ(title->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(title->font().family(), "IPAGothic");
  // Red and green are both full in this value, hence yellow in the palette.
  demo->Day[0].setBackColor(0x0000FFFF);
  EXPECT_EQ(fe.widget(demo->Day[0])->palette().color(QPalette::Window), QColor(255, 255, 0));
  demo->Later.setVisible(false);
  EXPECT_FALSE(fe.widget(demo->Later)->isVisible());
  // The form's pointer is checked on Title's parent, the client area that holds the controls.
  demo->setMousePointer(vbHourglass);
  EXPECT_EQ(fe.widget(demo->Title)->parentWidget()->cursor().shape(), Qt::WaitCursor);
}

TEST_F(QtFrontEndTest, MessageBoxesAnswerWithTheButtonChosen) {
  // The button set, icon and default button are added into one number. Enter takes the first
  // button unless vbDefaultButton2 moves the default, and Escape answers as Cancel.
  struct Case {
    int type;
    const char* buttons;  // texts left to right
    const char* press;    // a button's text, or "Enter"/"Escape"
    int result;
  } cases[] = {
      {vbOKOnly, "OK", "OK", vbOK},
      {vbOKCancel + vbExclamation, "OK|キャンセル", "キャンセル", vbCancel},
      {vbOKCancel, "OK|キャンセル", "Escape", vbCancel},
      {vbAbortRetryIgnore + vbCritical, "中止|再試行|無視", "再試行", vbRetry},
      {vbYesNoCancel + vbQuestion, "はい|いいえ|キャンセル", "いいえ", vbNo},
      {vbYesNo + vbDefaultButton2, "はい|いいえ", "Enter", vbNo},
      {vbRetryCancel + vbInformation, "再試行|キャンセル", "Enter", vbRetry},
  };
  for (const auto& c : cases) {
    QString seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_TRUE(box);
      icon = box->icon();
      QStringList texts;
      for (QAbstractButton* b : box->buttons()) texts << b->text();
      seen = texts.join('|');
      QString press = c.press;
      if (press == "Enter")
        QTest::keyClick(box, Qt::Key_Return);
      else if (press == "Escape")
        QTest::keyClick(box, Qt::Key_Escape);
      else
        for (QAbstractButton* b : box->buttons())
          if (b->text() == press) b->click();
    });
    EXPECT_EQ(MsgBox("古いデータを整理します", c.type, "データ整理"), c.result) << c.type;
    EXPECT_EQ(seen, c.buttons) << c.type;
    QMessageBox::Icon want[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question, QMessageBox::Warning,
                                QMessageBox::Information};
    // The icon sits in bits 4 to 6: vbCritical is 16 and gives index 1, vbExclamation is 48 and
    // gives 3. A type without an icon, such as vbYesNo + vbDefaultButton2, gives 0.
    EXPECT_EQ(icon, want[(c.type & 0x70) >> 4]) << c.type;
  }
}

TEST_F(QtFrontEndTest, InputBoxGivesTheTextOrNothingWhenCancelled) {
  struct Case {
    const char* typed;
    const char* button;
    std::string result;
  } cases[] = {
      {"会議", "InputBoxOK", "既定会議"},
      {"会議", "InputBoxCancel", ""},
  };
  for (const auto& c : cases) {
    whenModal([&](QWidget* w) {
      auto* edit = w->findChild<QLineEdit*>("InputBoxEdit");
      ASSERT_TRUE(edit);
      // Moves the caret behind the default text and drops any selection, so the typed "会議" is
      // appended to "既定" instead of replacing it.
      edit->end(false);
      Type(edit, QString::fromUtf8(c.typed));
      w->findChild<QPushButton*>(c.button)->click();
    });
    EXPECT_EQ(InputBox("検索する文字を入力してください", std::nullopt, "既定"), c.result) << c.button;
  }
}

TEST_F(QtFrontEndTest, ModalFormRunsUntilHiddenAndFrameCloseUnloads) {
  auto& dialog = TheForm<Dialog>();
  dialog.Close.Click = [&] { dialog.hide(); };
  bool wasModal = false;
  whenModal([&](QWidget* w) {
    // Read before the click, because the click hides the dialog and ends its modal state.
    wasModal = w == fe.window(dialog) && w->windowModality() == Qt::ApplicationModal;
    QTest::mouseClick(fe.widget(dialog.Close), Qt::LeftButton);
  });
  // Returns only once the handler has hidden the dialog. Hiding does not unload it, so its window
  // can still be queried below.
  dialog.show(vbModal);
  EXPECT_TRUE(wasModal);
  EXPECT_FALSE(dialog.visible());
  EXPECT_FALSE(fe.window(dialog)->isVisible());

  // Closing through the frame asks the model, which unloads the form.
  dialog.show();
  fe.window(dialog)->close();
  EXPECT_FALSE(FindForm("Dialog"));
}

TEST_F(QtFrontEndTest, MenusTimersAndShortcuts) {
  auto* bar = fe.window(*demo)->findChild<QMenuBar*>();
  ASSERT_TRUE(bar);
  // Only mnFile is on the bar. The other two menus have it as their parent and become its actions,
  // in declaration order.
  ASSERT_EQ(bar->actions().size(), 1);
  QMenu* file = bar->actions()[0]->menu();
  ASSERT_TRUE(file);
  EXPECT_EQ(bar->actions()[0]->text(), "ファイル(&F)");
  ASSERT_EQ(file->actions().size(), 2);
  EXPECT_EQ(file->actions()[0]->text(), "検索(&S)...\tCtrl+F");
  file->actions()[1]->trigger();
  EXPECT_TRUE(demo->mnWrap.checked());
  EXPECT_TRUE(file->actions()[1]->isChecked());
  demo->mnFind.setEnabled(false);
  EXPECT_FALSE(file->actions()[0]->isEnabled());
  // Enabled again because the shortcut test below needs the item to respond.
  demo->mnFind.setEnabled(true);

  QWidget* w = fe.window(*demo);
  // Shortcuts work only in the active window, so the form is activated before the key is sent.
  w->activateWindow();
  QApplication::setActiveWindow(w);
  demo->log.clear();
  QTest::keyClick(fe.widget(demo->Text1), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(demo->log, "File Find ");  // the menu opens on the way to its item
  // The shortcut uses up the key, so no "f" is typed into the focused field.
  EXPECT_EQ(demo->Text1.text(), "");

  demo->Tick.setEnabled(true);
  EXPECT_TRUE(fh::testing::WaitUntil([&] { return demo->ticks >= 2; }, [] { QTest::qWait(5); }));
  demo->Tick.setEnabled(false);
  // Sampled after the timer is switched off. The 30 ms wait spans six intervals of 5 ms, so a
  // timer still running would be noticed.
  int ticks = demo->ticks;
  QTest::qWait(30);
  EXPECT_EQ(demo->ticks, ticks);
}

}  // namespace
}  // namespace fh::forms_qt
