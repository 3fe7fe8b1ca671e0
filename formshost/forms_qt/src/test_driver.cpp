/*
 * Plays a user at the real Qt widgets of a form and reads back what they show. A session installs
 * a QtFrontEnd as the current front end; the input and reading functions look up an object's
 * window or widget through it and throw std::logic_error when there is none. Input is sent to the
 * widget as Qt events, without the window system, so its handlers have run when the call returns.
 * What Qt queues, such as deferred deletions, is left for ProcessEvents.
 */
#include "formshost/forms_qt/test_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QWindow>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "accessibility.h"
#include "application_end.h"
#include "formshost/forms/application.h"
#include "formshost/forms/form.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/desktop_dialogs.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"

namespace fh::forms_qt {

// QApplication keeps references to argc and argv, so they live here beside it and are declared
// first: members are destroyed in reverse order. The array ends with a null pointer, as main's
// argv does.
struct OffscreenSession::State {
  int argc = 1;
  char name[16] = "offscreen";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;  // only when the session made it
  std::unique_ptr<QtFrontEnd> frontEnd;
};

OffscreenSession::OffscreenSession() : state_(std::make_unique<State>()) {
  // Qt picks its platform while the QApplication is built, so this has to come first. A platform
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!QApplication::instance()) {
    // As the runner sets it up: the model ends the program, not the last window.
    state_->app = std::make_unique<QApplication>(state_->argc, state_->argv);
    state_->app->setQuitOnLastWindowClosed(false);
    state_->app->setFont(ToQFont(Font{}));
    UseJapaneseQtTexts();
  }
  state_->frontEnd = std::make_unique<QtFrontEnd>();
  SetFrontEnd(state_->frontEnd.get());
}

OffscreenSession::~OffscreenSession() {
  End();
  // Widgets given to deleteLater wait for an event loop that may not run again, so their deletion
  // is delivered by hand: once while the front end is still installed, and again for what its own
  // destruction leaves. Both need the application alive, which is why it goes last.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SetFrontEnd(nullptr);
  state_->frontEnd.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EndApplication(std::move(state_->app));  // a later session takes one kept on Wayland
}

QtFrontEnd& OffscreenSession::frontEnd() { return *state_->frontEnd; }

namespace {

QtFrontEnd& Current() {
  // The cast gives null for a front end of another kind, for instance a headless one, and the
  // caller gets an exception instead of a wrong pointer.
  auto* fe = dynamic_cast<QtFrontEnd*>(&CurrentFrontEnd());
  if (!fe) throw std::logic_error("the Qt front end is not in use");
  return *fe;
}

// The form's window for a form, the control's widget otherwise.
QWidget& WidgetOf(const Object& object) {
  QtFrontEnd& fe = Current();
  QWidget* w = object.kind() == Kind::Form ? fe.window(static_cast<const Form&>(object)) : fe.widget(object);
  if (!w) throw std::logic_error(object.name() + " has no widget");
  return *w;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

void SendKey(QWidget& w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &press);
  QApplication::sendEvent(&w, &release);
}

// The widget with the keyboard focus, in the active window.
QWidget& Focused(const Object& object) {
  QWidget& w = WidgetOf(object);
  // Qt gives a widget the keyboard focus only in the active window; in another window setFocus
  // just notes it for later. The window is therefore made active first.
  w.window()->activateWindow();
  QApplication::setActiveWindow(w.window());
  w.setFocus(Qt::OtherFocusReason);
  return w;
}

// An empty preedit ends a composition, and a commit string is inserted as final text. For a
// preedit of 3 UTF-16 units the underline covers 0 to 3 and the caret stands at 3, after the text;
// its length 1 makes it visible.
void SendInputMethod(QWidget& w, const QString& preedit, const QString& commit) {
  QList<QInputMethodEvent::Attribute> attributes;
  if (!preedit.isEmpty()) {
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    const auto n = static_cast<int>(preedit.size());
    attributes = {{QInputMethodEvent::TextFormat, 0, n, underline}, {QInputMethodEvent::Cursor, n, 1, {}}};
  }
  QInputMethodEvent event(preedit, attributes);
  event.setCommitString(commit);
  QApplication::sendEvent(&w, &event);
}

}  // namespace

void ComposeInWidget(const Object& object, const std::string& preedit) {
  SendInputMethod(Focused(object), QString::fromStdString(preedit), {});
}

void CommitInWidget(const Object& object, const std::string& text) {
  SendInputMethod(Focused(object), {}, QString::fromStdString(text));
}

void PasteIntoWidget(const Object& object, const std::string& text) {
  // Replaces the clipboard's text and does not put the old one back. The paste itself is the
  // widget's own answer to Ctrl+V.
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  QWidget& w = Focused(object);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(&w, &press);
  QApplication::sendEvent(&w, &release);
}

// Gives the text as the widget holds it, so a button's caption still has its & mnemonic marks. A
// widget of a kind not tried below throws, which keeps it apart from one whose text is empty.
std::string ShownText(const Object& object) {
  QWidget& w = WidgetOf(object);
  if (object.kind() == Kind::Form) return Utf8(w.windowTitle());
  if (auto* label = qobject_cast<QLabel*>(&w)) return Utf8(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(&w)) return Utf8(button->text());
  if (auto* edit = qobject_cast<QLineEdit*>(&w)) return Utf8(edit->text());
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&w)) return Utf8(plain->toPlainText());
  if (auto* combo = qobject_cast<QComboBox*>(&w)) return Utf8(combo->currentText());
  if (auto* frame = qobject_cast<QGroupBox*>(&w)) return Utf8(frame->title());
  throw std::logic_error(object.name() + " shows no text");
}

std::string AccessibleNameOf(const Object& object) { return NameReported(&WidgetOf(object)); }
AccessibleRole AccessibleRoleOf(const Object& object) { return RoleReported(&WidgetOf(object)); }
std::vector<std::string> AccessibleChildrenOf(const Object& object) { return ChildrenReported(&WidgetOf(object)); }

std::vector<std::string> AccessibilityProblems(const Form& form) {
  std::vector<std::string> problems;
  for (Control* c : const_cast<Form&>(form).controls()) {
    // RoleOf is the role expected from the model, AccessibleRoleOf the one the widget reports.
    // Controls that are hidden, have no role or have no widget peer are passed over.
    if (!c->visible() || RoleOf(*c) == AccessibleRole::kNone || !c->peer) continue;
    // A negative index adds no suffix: "Text1" stays so, while index 2 gives "Text1(2)".
    const std::string who = c->index() < 0 ? c->name() : c->name() + "(" + std::to_string(c->index()) + ")";
    // Lines and shapes are drawing, an empty label says nothing, an image that
    // is no picture button does nothing: they need no name.
    const bool needs_name = RoleOf(*c) != AccessibleRole::kSeparator &&
                            !(c->kind() == Kind::Label && c->property("Caption").toString().empty()) &&
                            !(c->kind() == Kind::Image && RoleOf(*c) == AccessibleRole::kPicture);
    if (needs_name && AccessibleNameOf(*c).empty()) problems.push_back(who + ": no name");
    if (AccessibleRoleOf(*c) != RoleOf(*c))
      problems.push_back(who + ": role " + std::to_string(static_cast<int>(AccessibleRoleOf(*c))) + " in place of " +
                         std::to_string(static_cast<int>(RoleOf(*c))));
  }
  return problems;
}

std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
  return out << r.x << ',' << r.y << ' ' << r.width << "×" << r.height;
}

PixelRect WidgetRect(const Object& object) {
  // Relative to the parent widget; for a form's window, relative to the screen and without the
  // window's frame.
  const QRect r = WidgetOf(object).geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

std::string WindowTitle(const Form& form) { return Utf8(WidgetOf(form).windowTitle()); }

// False also when the widget itself is visible but a parent is hidden; being covered by another
// window does not count.
bool IsShown(const Object& object) { return WidgetOf(object).isVisible(); }

bool HasMaximizeButton(const Form& form) { return WidgetOf(form).windowFlags().testFlag(Qt::WindowMaximizeButtonHint); }

// Returns an empty string when nothing is wrong, otherwise the problems, each begun with a line
// break and two spaces. The Esc check comes last because it may unload the form, after which
// `form` must not be touched.
std::string FormAsAUserMeetsIt(Form& form, const FormExpectations& expected, const std::string& pictureName) {
  if (const char* folder = std::getenv("FORM_CHECKS_PNG"))
    SaveWindowPicture(form, std::string(folder) + "/" + pictureName + ".png");
  std::string problems;
  for (const std::string& problem : WindowProblems(form, expected.overlaps)) problems += "\n  " + problem;
  if (HasMaximizeButton(form) != expected.maximise)
    problems += expected.maximise ? "\n  the window has no maximise button" : "\n  the window has a maximise button";
  if (!expected.escapeCloses) return problems;
  const std::string name = form.name();  // the form is gone once unloaded
  PressKeyInWindow(form, vbKeyEscape);
  ProcessEvents();
  const Form* left = FindForm(name);
  // A form found again by name passes if it is unloaded or merely hidden. isLoaded is asked before
  // IsShown, which throws for a form without a window.
  if (left && left->isLoaded() && IsShown(*left)) problems += "\n  Esc left it open";
  return problems;
}

void ClickWidget(const Object& object) { ClickWidgetAt(object, -1, -1); }

bool SaveWindowPicture(const Form& form, const std::string& file) {
  QWidget& w = WidgetOf(form);
  // grab() renders the widget into a pixmap, so the window need not be uncovered on a screen. The
  // result is false when the file cannot be written.
  return w.grab().save(QString::fromStdString(file));
}

void ClickWidgetAt(const Object& object, int x, int y) {
  QWidget& w = WidgetOf(object);
  // A negative x means the centre, whatever y is. Otherwise the point is the middle of the pixel:
  // 3, 4 becomes 3.5, 4.5.
  const QPointF at = x < 0 ? QRectF(w.rect()).center() : QPointF(x + 0.5, y + 0.5);
  const QPointF global = w.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // The buttons argument is the state after the event, hence none on release. Both events go to
  // this very widget, with no search for a child under the point.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
  QApplication::sendEvent(&w, &release);
}

void TypeIntoWidget(const Object& object, std::string text) {
  QWidget& w = WidgetOf(object);
  // Goes by code point, so a character outside the BMP, two units in a QString, arrives as one key
  // press. The keys go to the widget without giving it the focus first. "\r\n" presses Return
  // twice.
  for (char32_t ch : QString::fromStdString(text).toUcs4()) {
    if (ch == '\n' || ch == '\r') {
      SendKey(w, Qt::Key_Return, "\r");
    } else if (ch == '\b') {
      SendKey(w, Qt::Key_Backspace, "");
    } else {
      const QString one = QString::fromUcs4(&ch, 1);
      // ASCII letters and digits carry their key, as a keyboard gives them.
      const int key = ch < 128 && one[0].isLetterOrNumber() ? one[0].toUpper().unicode() : 0;
      SendKey(w, key, one);
    }
  }
}

void PressKeyInWindow(const Form& form, int keyCode) {
  // focusWidget() is the window's own record of its focus child, so it works even while the window
  // is not active.
  QWidget* focus = WidgetOf(form).focusWidget();
  if (!focus) throw std::logic_error(form.name() + " has no focused widget");
  struct Named {
    int code;
    Qt::Key key;
    const char* text;
  };
  static const Named keys[] = {{vbKeyUp, Qt::Key_Up, ""},           {vbKeyDown, Qt::Key_Down, ""},
                               {vbKeyLeft, Qt::Key_Left, ""},       {vbKeyRight, Qt::Key_Right, ""},
                               {vbKeyReturn, Qt::Key_Return, "\r"}, {vbKeyTab, Qt::Key_Tab, "\t"},
                               {vbKeySpace, Qt::Key_Space, " "},    {vbKeyEscape, Qt::Key_Escape, "\x1b"}};
  // Only the keys in the table can be pressed; another code throws, so a check cannot pass with no
  // key sent.
  for (const Named& k : keys)
    if (k.code == keyCode) return SendKey(*focus, k.key, k.text);
  throw std::logic_error("no such key for PressKeyInWindow");
}

bool WaitUntilDrawn(const Form& form) {
  QWidget& w = WidgetOf(form);
  QElapsedTimer clock;
  clock.start();
  // windowHandle() is null until the native window exists, and exposure comes later as an event,
  // so events are run until then, for about five seconds at most.
  while (!(w.windowHandle() && w.windowHandle()->isExposed())) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  // repaint() paints at once, where update() would only queue it.
  w.repaint();
  ProcessEvents();
  return true;
}

void ProcessEvents() {
  QCoreApplication::processEvents();
  // processEvents leaves deferred deletions alone, so they are sent separately; otherwise closed
  // windows could linger into the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace fh::forms_qt
