// Input methods and the widgets' own edits on every field that takes typed
// text: what the model gets (text, caret, Change, KeyPress), what the widget
// keeps, and the keys of a composition.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCharFormat>
#include <algorithm>
#include <string>
#include <vector>

#include "formshost/forms.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace fh::forms_qt {
namespace {

using Log = std::vector<std::string>;

struct ImeForm : Form {
  ImeForm() : Form("ImeForm") {
    move(0, 0, 6000, 4000);
    Line.move(0, 0, 3000, 360);
    Memo.move(0, 420, 3000, 1200);
    Memo.setMultiLine(true);
    Combo.move(0, 1700, 3000, 360);
    Combo.addItem("一");
    for (Control* c : std::vector<Control*>{&Line, &Memo, &Combo}) {
      c->KeyDown = [this, c](int& k, int) { log.push_back(c->name() + " Down " + std::to_string(k)); };
      c->KeyPress = [this, c](int& k) {
        log.push_back(c->name() + " Press " + std::to_string(k));
        if (k == '#') k = 0;
      };
    }
    Line.Change = [this] { log.push_back("Change Line"); };
    Memo.Change = [this] { log.push_back("Change Memo"); };
    Combo.Change = [this] { log.push_back("Change Combo"); };
    Ok.move(3600, 0, 1200, 360);
    Ok.setDefault(true);
    Ok.Click = [this] { log.push_back("Click Ok"); };
  }
  Log log;
  TextBox Line{this, "Line"};
  TextBox Memo{this, "Memo"};
  ComboBox Combo{this, "Combo"};
  CommandButton Ok{this, "Ok"};
};

// A composition as input methods show it: underlined, the caret at its end.
void Preedit(const QString& text) {
  QTextCharFormat underline;
  underline.setFontUnderline(true);
  QList<QInputMethodEvent::Attribute> attributes{
      {QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), underline},
      {QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1, {}}};
  QInputMethodEvent event(text, attributes);
  QApplication::sendEvent(QApplication::focusWidget(), &event);
}

// A commit, optionally with the composition that goes on after it (the next
// letter typed without converting) and a range it replaces.
void Commit(const QString& text, const QString& next = {}, int from = 0, int length = 0) {
  QInputMethodEvent event(next, {});
  event.setCommitString(text, from, length);
  QApplication::sendEvent(QApplication::focusWidget(), &event);
}

class InputMethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrontEnd(&fe);
    TheForm<ImeForm>().show();
    f = &TheForm<ImeForm>();
    QWidget* window = fe.window(*f);
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
  void TearDown() override {
    End();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFrontEnd(nullptr);
  }
  QWidget* w(const Object& o) { return fe.widget(o); }
  QLineEdit* lineOf(const Control& c) {
    if (auto* combo = qobject_cast<QComboBox*>(w(c))) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w(c));
  }
  // What the widget holds, with "\n" for a line break.
  std::string widgetText(const Control& c) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w(c))) return plain->toPlainText().toStdString();
    return lineOf(c)->text().toStdString();
  }
  int widgetCaret(const Control& c) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w(c))) return plain->textCursor().position();
    return lineOf(c)->cursorPosition();
  }
  // The control focused with `text` in it and the caret after its third character.
  void startWith(Control& c, const std::string& text) {
    if (auto* t = dynamic_cast<TextBox*>(&c)) {
      t->setText(text);
      t->setSelStart(3);
    } else {
      auto& combo = static_cast<ComboBox&>(c);
      combo.setText(text);
      combo.setSelStart(3);
    }
    w(c)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w(c)) << c.name();
    f->log.clear();
  }
  static const EditText& field(const Control& c) { return *c.editField(); }

  QtFrontEnd fe;
  ImeForm* f = nullptr;
};

TEST_F(InputMethodTest, ACompositionIsNoTextAndEachCommitArrivesOnceWithTheCaretAfterIt) {
  for (Control* c : std::vector<Control*>{&f->Line, &f->Memo, &f->Combo}) {
    const std::string n = c->name();
    startWith(*c, "abc");
    Preedit("にほんご");
    Preedit("日本語");
    EXPECT_EQ(field(*c).text(), "abc") << n;
    EXPECT_EQ(c->composition(), "日本語") << n;
    EXPECT_EQ(f->log, Log{}) << n;  // no KeyPress, no Change for a composition
    Commit("日本語");
    EXPECT_EQ(field(*c).text(), "abc日本語") << n;
    EXPECT_EQ(field(*c).selStart(), 6) << n;
    EXPECT_EQ(c->composition(), "") << n;
    EXPECT_EQ(widgetText(*c), "abc日本語") << n;
    // Each character as typed, no keyboard key events.
    EXPECT_EQ(f->log, (Log{n + " Press 26085", "Change " + n, n + " Press 26412", "Change " + n, n + " Press 35486",
                           "Change " + n}))
        << n;
    // The second commit lands after the first, also with the next letter composing.
    Preedit("です");
    Commit("です", "k");
    EXPECT_EQ(c->composition(), "k") << n;
    Commit("か");
    EXPECT_EQ(field(*c).text(), "abc日本語ですか") << n;
    EXPECT_EQ(widgetText(*c), "abc日本語ですか") << n;
    EXPECT_EQ(field(*c).selStart(), 9) << n;
    EXPECT_EQ(widgetCaret(*c), 9) << n;
  }
}

TEST_F(InputMethodTest, EnterEndingAConversionIsTheInputMethodsAndTheNextEnterIsTheProgramsAgain) {
  startWith(f->Line, "abc");
  Preedit("にほんご");
  QTest::keyClick(w(f->Line), Qt::Key_Return);
  EXPECT_EQ(f->log, Log{});  // no default button, no key events
  Commit("日本語");
  f->log.clear();
  QTest::keyClick(w(f->Line), Qt::Key_Return);
  EXPECT_EQ(f->log, (Log{"Line Down 13", "Line Press 13", "Click Ok"}));

  startWith(f->Memo, "abc");
  Preedit("にほんご");
  QTest::keyClick(w(f->Memo), Qt::Key_Return);
  Commit("日本語");
  EXPECT_EQ(f->Memo.text(), "abc日本語");  // no line break from the Enter of the conversion
  QTest::keyClick(w(f->Memo), Qt::Key_Return);
  EXPECT_EQ(f->Memo.text(), "abc日本語\r\n");
  EXPECT_EQ(widgetText(f->Memo), "abc日本語\n");

  // A field that loses the focus composes no more: its keys reach the program.
  startWith(f->Combo, "abc");
  Preedit("に");
  w(f->Line)->setFocus();
  EXPECT_EQ(f->Combo.composition(), "");
  QTest::keyClick(w(f->Line), Qt::Key_X);
  EXPECT_EQ(f->Line.text(), "abc日本語x");
}

TEST_F(InputMethodTest, ACommitReplacesTheRangeTheInputMethodNamesInCharactersNotUtf16Units) {
  struct Case {
    Control* control;
    std::string text;
    int from, length;
    std::string want;
    int caret;
  } cases[] = {
      {&f->Line, "abcdef", -2, 2, "aXdef", 2},
      {&f->Memo, "abcdef", -2, 2, "aXdef", 2},
      {&f->Combo, "abcdef", -1, 3, "abXf", 3},
      {&f->Line, "𠮷bcd", -4, 3, "Xcd", 1},  // 𠮷 is two UTF-16 units, one character
  };
  for (const auto& c : cases) {
    startWith(*c.control, c.text);
    Commit("X", {}, c.from, c.length);
    EXPECT_EQ(field(*c.control).text(), c.want) << c.control->name() << " " << c.text;
    EXPECT_EQ(widgetText(*c.control), c.want) << c.control->name();
    EXPECT_EQ(field(*c.control).selStart(), c.caret) << c.control->name() << " " << c.text;
  }
  startWith(f->Line, "abcdef");
  Commit("", {}, -1, 1);  // a replacement without text deletes
  EXPECT_EQ(f->Line.text(), "abdef");
}

TEST_F(InputMethodTest, KeyPressMaySwallowCommittedCharactersAndMaxLengthCutsTheCommitNotTheComposition) {
  startWith(f->Line, "abc");
  Commit("x#y");
  EXPECT_EQ(f->Line.text(), "abcxy");
  EXPECT_EQ(widgetText(f->Line), "abcxy");
  EXPECT_EQ(f->Line.selStart(), 5);

  startWith(f->Memo, "ab");
  f->Memo.setSelStart(2);
  f->Memo.setMaxLength(4);
  Preedit("にほんご");
  EXPECT_EQ(f->Memo.composition(), "にほんご");
  Commit("日本語");
  EXPECT_EQ(f->Memo.text(), "ab日本");
  EXPECT_EQ(widgetText(f->Memo), "ab日本");
  EXPECT_EQ(widgetCaret(f->Memo), 4);
}

TEST_F(InputMethodTest, ThePlaceTheCandidatesShowAtIsTheCaret) {
  for (Control* c : std::vector<Control*>{&f->Line, &f->Memo, &f->Combo}) {
    startWith(*c, "abc");
    QObject* focus = QApplication::focusWidget();
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImHints);
    QApplication::sendEvent(focus, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool()) << c->name();
    QRect caret = query.value(Qt::ImCursorRectangle).toRect();
    QWidget* widget = w(*c);
    EXPECT_TRUE(widget->rect().contains(caret.center())) << c->name();
    // After the caret at the end of "abc", not at the field's start.
    EXPECT_GT(caret.left(), QFontMetrics(widget->font()).horizontalAdvance("ab")) << c->name();
  }
  f->Line.setPasswordChar("*");
  startWith(f->Line, "abc");
  QInputMethodQueryEvent query(Qt::ImHints);
  QApplication::sendEvent(QApplication::focusWidget(), &query);
  EXPECT_TRUE(query.value(Qt::ImHints).toInt() & Qt::ImhHiddenText);
}

// The widget's own edits: its context menu's Paste, a drop.
TEST_F(InputMethodTest, APasteFromTheWidgetsMenuAndADropReachTheModelOnce) {
  for (Control* c : std::vector<Control*>{&f->Line, &f->Memo, &f->Combo}) {
    const std::string n = c->name();
    startWith(*c, "abc");
    QApplication::clipboard()->setText("日本語");
    QWidget* edit = qobject_cast<QPlainTextEdit*>(w(*c)) ? w(*c) : lineOf(*c);
    std::unique_ptr<QMenu> menu(qobject_cast<QPlainTextEdit*>(edit)
                                    ? static_cast<QPlainTextEdit*>(edit)->createStandardContextMenu()
                                    : static_cast<QLineEdit*>(edit)->createStandardContextMenu());
    QAction* paste = nullptr;
    // The menu's Paste names its shortcut, in whatever language the menu speaks.
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
      if (a->text().endsWith("\t" + shortcut)) paste = a;
    ASSERT_TRUE(paste) << n;
    paste->trigger();
    EXPECT_EQ(field(*c).text(), "abc日本語") << n;
    EXPECT_EQ(field(*c).selStart(), 6) << n;
    EXPECT_EQ(f->log, Log{"Change " + n}) << n;

    f->log.clear();
    QMimeData data;
    data.setText("です");
    QWidget* target = qobject_cast<QPlainTextEdit*>(edit) ? static_cast<QPlainTextEdit*>(edit)->viewport() : edit;
    QPoint end = target->rect().center() + QPoint(target->width() / 2 - 2, 0);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(field(*c).text(), widgetText(*c)) << n;
    EXPECT_NE(field(*c).text().find("です"), std::string::npos) << n;
    EXPECT_EQ(f->log, Log{"Change " + n}) << n;
  }
}

// A form unloaded by a handler (a dialog's 登録 pressed with Enter) loses its
// peers at once, while their widgets go later: a focus change or a commit that
// still reaches a widget meanwhile finds no peer and does nothing.
TEST_F(InputMethodTest, EventsReachingAWidgetWhoseFormIsUnloadedAreLeftToTheWidget) {
  std::vector<QPointer<QWidget>> widgets;
  for (Control* c : std::vector<Control*>{&f->Line, &f->Memo, &f->Combo}) widgets.emplace_back(w(*c));
  f->Line.setFocus();
  ASSERT_TRUE(f->unload());
  for (const QPointer<QWidget>& widget : widgets) {
    ASSERT_FALSE(widget.isNull());  // not deleted yet
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(widget, &out);
    QInputMethodEvent commit;
    commit.setCommitString("日本語");
    QApplication::sendEvent(widget, &commit);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const QPointer<QWidget>& widget : widgets) EXPECT_TRUE(widget.isNull());
}

}  // namespace
// The X11 selection pasted with the middle button: where the window system
// has a selection (an X server), it reaches the model once, as an edit.
TEST_F(InputMethodTest, TheSelectionPastedWithTheMiddleButtonReachesTheModelOnce) {
  if (!QGuiApplication::clipboard()->supportsSelection()) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == "xcb") FAIL() << "the X server offers no selection";
    GTEST_SKIP() << "no selection on this platform (the X11 run of this test has one)";
  }
  for (Control* c : std::vector<Control*>{&f->Line, &f->Memo, &f->Combo}) {
    const std::string n = c->name();
    startWith(*c, "abc");
    QGuiApplication::clipboard()->setText("日本語", QClipboard::Selection);
    QWidget* edit = qobject_cast<QPlainTextEdit*>(w(*c)) ? static_cast<QPlainTextEdit*>(w(*c))->viewport() : lineOf(*c);
    const QPoint end = edit->rect().center() + QPoint(edit->width() / 2 - 2, 0);
    QTest::mouseClick(edit, Qt::MiddleButton, {}, end);
    EXPECT_EQ(field(*c).text(), widgetText(*c)) << n;
    EXPECT_EQ(field(*c).text(), "abc日本語") << n;
    EXPECT_EQ(field(*c).selStart(), widgetCaret(*c)) << n;
    EXPECT_EQ(std::count(f->log.begin(), f->log.end(), "Change " + n), 1) << n;
  }
}

}  // namespace fh::forms_qt
