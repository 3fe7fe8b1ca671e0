// Real keys on the widgets of every control that takes the focus: the model's
// key events, Enter and Esc, combo box typing, and the access keys of labels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace fh::forms_qt {
namespace {

using Log = std::vector<std::string>;

// One form with a control of each kind under test, all logging keys in the same format, "name Down
// code", so a test can compare whole sequences. Declaration order matters: it gives the tab order
// until a test changes it, and Name1 must come directly before Text2 for its access key to lead
// there. The fixture shows and activates the form, the tests send keys to its widgets, and the log
// is then compared with the model and widget state.
struct KeyForm : Form {
  KeyForm() : Form("KeyForm") {
    move(0, 0, 6000, 6000);
    int top = 0;
    // Rows are 360 twips high and 420 apart. The tenth starts at 3780 and ends at 4140, inside the
    // form's 6000.
    for (Control* c :
         std::vector<Control*>{&Text1, &Combo, &List, &Check, &Ok, &Quit, &Bar, &Picture, &Name1, &Text2}) {
      c->move(0, top, 2400, 360);
      top += 420;
      c->KeyDown = [this, c](int& k, int) { log.push_back(c->name() + " Down " + std::to_string(k)); };
      c->KeyPress = [this, c](int& k) {
        // Logged before the filter, so a swallowed '#' still appears as Press 35.
        log.push_back(c->name() + " Press " + std::to_string(k));
        if (k == '#') k = 0;
      };
      c->KeyUp = [this, c](int& k, int) { log.push_back(c->name() + " Up " + std::to_string(k)); };
    }
    // Runs only while key preview is on, so "Form Down" lines are missing from the tests that
    // leave it off.
    KeyDown = [this](int& k, int) { log.push_back("Form Down " + std::to_string(k)); };
    // Ok answers Enter and Quit answers Esc from controls that do not use those keys themselves.
    Ok.setDefault(true);
    Quit.setCancel(true);
    Ok.Click = [this] { log.push_back("Click Ok"); };
    Quit.Click = [this] { log.push_back("Click Quit"); };
    Check.Click = [this] { log.push_back("Click Check"); };
    Combo.Change = [this] { log.push_back("Change Combo"); };
    List.Click = [this] { log.push_back("Click List " + std::to_string(List.listIndex())); };
    Bar.Change = [this] { log.push_back("Change Bar " + std::to_string(Bar.value())); };
    Bar.setMax(10);
    for (const char* item : {"一", "二", "三"}) {
      List.addItem(item);
      Combo.addItem(item);
    }
    Name1.setCaption("名前(&N)");
  }
  Log log;
  TextBox Text1{this, "Text1"};
  ComboBox Combo{this, "Combo"};
  ListBox List{this, "List"};
  CheckBox Check{this, "Check"};
  CommandButton Ok{this, "Ok"};
  CommandButton Quit{this, "Quit"};
  VScrollBar Bar{this, "Bar"};
  PictureBox Picture{this, "Picture"};
  Label Name1{this, "Name1"};
  TextBox Text2{this, "Text2"};
};

class QtKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrontEnd(&fe);
    TheForm<KeyForm>().show();
    k = &TheForm<KeyForm>();
    QWidget* w = fe.window(*k);
    // Keyboard focus exists only in the active window. Without this, the hasFocus and focusWidget
    // checks would depend on the window system.
    w->activateWindow();
    QApplication::setActiveWindow(w);
  }
  void TearDown() override {
    End();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFrontEnd(nullptr);
  }
  QWidget* w(const Object& o) { return fe.widget(o); }
  // The lines of the log that are not key events.
  Log actions() const {
    Log out;
    // Key lines carry the event word between spaces, as in "Ok Down 48". Lines such as "Click Ok"
    // or "Change Combo" have none and are kept.
    for (const auto& line : k->log)
      if (line.find(" Down ") == std::string::npos && line.find(" Press ") == std::string::npos &&
          line.find(" Up ") == std::string::npos)
        out.push_back(line);
    return out;
  }
  QtFrontEnd fe;
  KeyForm* k = nullptr;
};

TEST_F(QtKeysTest, EveryFocusableWidgetRaisesTheKeyEventsInOrderWithTheFormFirst) {
  k->setKeyPreview(true);
  for (Control* c : std::vector<Control*>{&k->Ok, &k->Check, &k->List, &k->Combo, &k->Bar, &k->Picture}) {
    k->log.clear();
    // No setFocus comes first: the key itself must leave the control focused in the model, as
    // checked below. For '0' the key code and the character code are both 48.
    QTest::keyClick(w(*c), Qt::Key_0);
    const std::string n = c->name();
    Log want{"Form Down 48", n + " Down 48", n + " Press 48", n + " Up 48"};
    // Typing changes the combo's text, and that Change falls after Press and before Up.
    if (c == &k->Combo) want.insert(want.begin() + 3, "Change Combo");
    EXPECT_EQ(k->log, want) << n;
    EXPECT_TRUE(c->hasFocus()) << n;
  }
}

TEST_F(QtKeysTest, TabFollowsTheModelsTabIndexNotTheOrderOfCreation) {
  // Text2 and Ok take places 0 and 1. The remaining controls keep their creation order, so Text1
  // follows Ok.
  k->Text2.setTabIndex(0);  // created last
  k->Ok.setTabIndex(1);
  w(k->Text2)->setFocus();
  QTest::keyClick(w(k->Text2), Qt::Key_Tab);
  EXPECT_TRUE(w(k->Ok)->hasFocus());
  QTest::keyClick(w(k->Ok), Qt::Key_Tab);
  EXPECT_TRUE(w(k->Text1)->hasFocus());  // then the others in their order
}

TEST_F(QtKeysTest, KeysDoWhatTheModelSaysAndTheWidgetDoesNotDoItAgain) {
  // The rows run in order on one form without a reset, so later ones build on earlier ones. Down
  // takes the list from no selection to index 0 and End then goes to 2. The bar moves from 0 to 1
  // with Down and to 2 with PageDown. Enter on Quit clicks Quit, because a focused button comes
  // before the default one.
  struct Case {
    Control* control;
    Qt::Key key;
    Log actions;
  } cases[] = {
      {&k->Text1, Qt::Key_Return, {"Click Ok"}},
      {&k->Check, Qt::Key_Return, {"Click Ok"}},
      {&k->Combo, Qt::Key_Return, {"Click Ok"}},
      {&k->Quit, Qt::Key_Return, {"Click Quit"}},  // the focused button
      {&k->List, Qt::Key_Escape, {"Click Quit"}},
      {&k->Text1, Qt::Key_Escape, {"Click Quit"}},
      {&k->Check, Qt::Key_Space, {"Click Check"}},
      {&k->Ok, Qt::Key_Space, {"Click Ok"}},
      {&k->List, Qt::Key_Down, {"Click List 0"}},
      {&k->List, Qt::Key_End, {"Click List 2"}},  // the widget's own key, after the key events
      {&k->Bar, Qt::Key_Down, {"Change Bar 1"}},
      {&k->Bar, Qt::Key_PageDown, {"Change Bar 2"}},
  };
  for (auto& c : cases) {
    k->log.clear();
    QTest::keyClick(w(*c.control), c.key);
    EXPECT_EQ(actions(), c.actions) << c.control->name() << " " << c.key;
  }
  // Final state after all rows. Space was pressed once on Check, so a second toggle by the widget
  // would have left it unchecked.
  EXPECT_EQ(k->Check.value(), vbChecked);
  EXPECT_TRUE(qobject_cast<QCheckBox*>(w(k->Check))->isChecked());
  EXPECT_EQ(qobject_cast<QComboBox*>(w(k->Combo))->count(), 3);  // Enter added no item
  EXPECT_EQ(qobject_cast<QListWidget*>(w(k->List))->currentRow(), 2);
  EXPECT_EQ(qobject_cast<QScrollBar*>(w(k->Bar))->value(), 2);
}

TEST_F(QtKeysTest, TypingInAComboBoxRaisesKeyPressWhichMaySwallowTheKey) {
  auto* combo = qobject_cast<QComboBox*>(w(k->Combo));
  // '#' leaves only its Press line, with no Down, Up or Change. Left then gives Down and Up
  // without Press and puts the caret between 'a' and 'b', so Backspace deletes the 'a' and leaves
  // "b" with the caret at 0.
  QTest::keyClicks(combo, "a#b");
  QTest::keyClick(combo, Qt::Key_Left);
  QTest::keyClick(combo, Qt::Key_Backspace);
  EXPECT_EQ(k->Combo.text(), "b");
  EXPECT_EQ(combo->currentText(), "b");
  EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
  EXPECT_EQ(k->log, (Log{"Combo Down 65", "Combo Press 97", "Change Combo", "Combo Up 65", "Combo Press 35",
                         "Combo Down 66", "Combo Press 98", "Change Combo", "Combo Up 66", "Combo Down 37",
                         "Combo Up 37", "Combo Down 8", "Combo Press 8", "Change Combo", "Combo Up 8"}));
}

TEST_F(QtKeysTest, MaxLengthHoldsForTypingAndPastingInTheWidget) {
  auto* edit = qobject_cast<QLineEdit*>(w(k->Text1));
  k->Text1.setMaxLength(3);
  // The fourth character finds the field full and is dropped.
  QTest::keyClicks(edit, "abcd");
  EXPECT_EQ(k->Text1.text(), "abc");
  k->Text1.setText("1234");  // the program may set more
  EXPECT_EQ(edit->text(), "1234");
  edit->setCursorPosition(2);
  // The widget now holds "12xy34", while the model's four characters already exceed the limit of
  // 3. There is no room for the insertion, so the model keeps "1234" and the widget is set back to
  // it.
  edit->insert("xy");  // a paste, as the widget makes it
  emit edit->textEdited(edit->text());
  EXPECT_EQ(k->Text1.text(), "1234");
  EXPECT_EQ(edit->text(), "1234");
}

TEST_F(QtKeysTest, LabelShowsItsAccessKeyAndAltMovesTheFocusPastIt) {
  auto* label = qobject_cast<QLabel*>(w(k->Name1));
  EXPECT_EQ(label->text(), "名前(&N)");  // shown as a mnemonic: the buddy makes QLabel underline it
  EXPECT_TRUE(label->buddy());
  EXPECT_EQ(k->Name1.caption(), "名前(&N)");
  k->log.clear();
  // The key goes to Text1, but the label claims it. Since a label cannot take the focus, the next
  // control, Text2, gets it.
  QTest::keyClick(w(k->Text1), Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(k->Text2.hasFocus());
  EXPECT_EQ(QApplication::focusWidget(), w(k->Text2));
  // The access key is used up completely: neither text box sees a key event.
  EXPECT_EQ(k->log, Log{});
}

}  // namespace
}  // namespace fh::forms_qt
