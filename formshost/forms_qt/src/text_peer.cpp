// Text boxes: keystrokes go through the model (KeyDown, KeyPress, the edit,
// Change, KeyUp) and come back as the model's text and selection; input
// methods, edits the widget makes by itself (paste, drop, undo) and caret
// moves reach the model through the edit field's link (edit_field.h).
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "edit_field.h"
#include "formshost/forms/controls.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/mapping.h"
#include "peers.h"

namespace fh::forms_qt {

int SpecialKeyCode(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vbKeyReturn;
    case Qt::Key_Backspace:
      return vbKeyBack;
    case Qt::Key_Delete:
      return vbKeyDelete;
    case Qt::Key_Escape:
      return vbKeyEscape;
    case Qt::Key_Left:
      return vbKeyLeft;
    case Qt::Key_Right:
      return vbKeyRight;
    case Qt::Key_Up:
      return vbKeyUp;
    case Qt::Key_Down:
      return vbKeyDown;
    case Qt::Key_Home:
      return vbKeyHome;
    case Qt::Key_End:
      return vbKeyEnd;
    case Qt::Key_PageUp:
      return vbKeyPageUp;
    case Qt::Key_PageDown:
      return vbKeyPageDown;
    default:
      if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return vbKeyF1 + (key - Qt::Key_F1);
      return 0;
  }
}

bool IsTypedText(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

namespace {

bool IsMove(int code) { return code >= vbKeyPageUp && code <= vbKeyDown; }

class TextPeer;

// Both edit widgets hand their keys to the peer first.
template <class Base>
class RoutedEdit : public Base {
 public:
  RoutedEdit(TextPeer& peer, QWidget* parent) : Base(parent), peer_(&peer) {}
  void detach() { peer_ = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  TextPeer* peer_;
};

class TextPeer : public ControlPeer {
 public:
  TextPeer(QtFrontEnd& fe, TextBox& t, QWidget* parent)
      : ControlPeer(fe, t,
                    t.multiLine() ? static_cast<QWidget*>(new RoutedEdit<QPlainTextEdit>(*this, parent))
                                  : static_cast<QWidget*>(new RoutedEdit<QLineEdit>(*this, parent))),
        multi_(t.multiLine()) {
    if (multi_) {
      plain()->setTabChangesFocus(true);
      route(plain(), false, false, false);
      route(plain()->viewport(), false, true, false);
      link_ = new EditFieldLink(*this, plain(), nullptr, plain());
    } else {
      route(line(), false, true, false);
      link_ = new EditFieldLink(*this, line(), line(), nullptr);
    }
  }

  ~TextPeer() override {
    if (!widget_) return;
    if (multi_)
      static_cast<RoutedEdit<QPlainTextEdit>*>(plain())->detach();
    else
      static_cast<RoutedEdit<QLineEdit>*>(line())->detach();
  }

  TextBox& box() const { return static_cast<TextBox&>(control()); }
  QLineEdit* line() const { return static_cast<QLineEdit*>(widget_.data()); }
  QPlainTextEdit* plain() const { return static_cast<QPlainTextEdit*>(widget_.data()); }

  // True when the model took the key. While an input method composes, its
  // keys are its own: Enter that ends a conversion neither breaks the line
  // nor presses the default button.
  bool routeKey(QKeyEvent* event) {
    if (syncing) return false;
    if (link_->composing()) return true;
    int code = SpecialKeyCode(event->key());
    int shift = ShiftOf(event->modifiers());
    bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    bool typed = !chord && !code && IsTypedText(event->text());
    if (!typed && !code) return false;
    if (chord && !IsMove(code) && (code < vbKeyF1 || code > vbKeyF1 + 11)) return false;  // clipboard, undo, ...
    auto token = alive;  // this peer may go with its form during the key
    TextBox& t = box();
    if (IsMove(code)) {
      // The model sees the key (KeyDown, KeyUp); the widget makes the move, with
      // its selection by Shift and its lines, and reports where the caret went.
      QTextCursor plainBefore = multi_ ? plain()->textCursor() : QTextCursor();
      int anchor = 0, caret = 0;
      if (!multi_) {
        caret = line()->cursorPosition();
        anchor = !line()->hasSelectedText()          ? caret
                 : caret == line()->selectionStart() ? line()->selectionEnd()
                                                     : line()->selectionStart();
      }
      Run(token, [&] { input::Key(t, code, shift); });
      if (!*token) return true;
      QSignalBlocker block(widget_.data());
      if (multi_)
        plain()->setTextCursor(plainBefore);
      else
        line()->setSelection(anchor, caret - anchor);
      return false;
    }
    Run(token, [&] {
      if (typed)
        input::TypeText(t, event->text().toStdString());
      else
        input::Key(t, code, shift);
    });
    return true;
  }

  // Menu shortcuts of the form win over the edit's own keys.
  bool isMenuShortcut(QKeyEvent* event) const {
    auto* window = dynamic_cast<FormWindow*>(widget_ ? widget_->window() : nullptr);
    return window && window->isMenuShortcut(QKeySequence(event->keyCombination()));
  }

  // The widget's caret after a key the widget handled itself.
  void reportSelection() {
    if (widget_) link_->widgetChanged(false);
  }

  void syncKind(PropertyId property) override {
    TextBox& t = box();
    if (multi_) {
      plain()->setReadOnly(t.locked());
      plain()->setFrameStyle(t.borderStyle() == 1 ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
      const bool wraps = !(t.scrollBars() & 1) && !oneLineHigh();
      plain()->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
      plain()->setHorizontalScrollBarPolicy(t.scrollBars() & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      plain()->setVerticalScrollBarPolicy(t.scrollBars() & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    } else {
      line()->setReadOnly(t.locked());
      line()->setFrame(t.borderStyle() == 1);
      line()->setAlignment(horizontalAlignment(t.alignment()) | Qt::AlignVCenter);
      line()->setEchoMode(t.passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
    }
    link_->showText();
    if (property.empty() || property == prop::SelStart || property == prop::SelLength || property == prop::Text)
      link_->showSelection();
  }

 private:
  // A multi-line box too low for a second line keeps its text on the line it
  // shows: a wrapped word would go where no one sees it.
  bool oneLineHigh() const {
    const int margins = 2 * plain()->frameWidth() + 2 * static_cast<int>(plain()->document()->documentMargin());
    return plain()->height() - margins < 2 * plain()->fontMetrics().lineSpacing();
  }

  static Qt::Alignment horizontalAlignment(int a) {
    return a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  }

  bool multi_;
  EditFieldLink* link_;  // a child of the widget
};

template <class Base>
void RoutedEdit<Base>::keyPressEvent(QKeyEvent* event) {
  if (peer_ && peer_->routeKey(event)) {
    event->accept();
    return;
  }
  Base::keyPressEvent(event);
  if (peer_) peer_->reportSelection();  // also when the widget's caret did not move
}

template <class Base>
bool RoutedEdit<Base>::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && peer_ && peer_->isMenuShortcut(static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  return Base::event(event);
}

}  // namespace

std::unique_ptr<QtPeer> MakeTextPeer(QtFrontEnd& fe, Control& control, QWidget* parent) {
  return std::make_unique<TextPeer>(fe, static_cast<TextBox&>(control), parent);
}

}  // namespace fh::forms_qt
