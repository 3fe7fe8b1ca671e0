#include "edit_field.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "formshost/forms/controls.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/mapping.h"
#include "peers.h"

namespace fh::forms_qt {

EditFieldLink::EditFieldLink(QtPeer& peer, QWidget* focus, QLineEdit* line, QPlainTextEdit* plain)
    : QObject(focus), peer_(peer), alive_(peer.alive), line_(line), plain_(plain), multi_(plain != nullptr) {
  focus->installEventFilter(this);
  // Edits are the user's own (a combo box sets its line's text when an item
  // is picked: that is no edit); a caret report waits for the edit it belongs to.
  auto edited = [this] { widgetChanged(true); };
  auto moved = [this] { widgetChanged(false); };
  if (plain_) {
    connect(plain_, &QPlainTextEdit::textChanged, this, edited);
    connect(plain_, &QPlainTextEdit::cursorPositionChanged, this, moved);
    connect(plain_, &QPlainTextEdit::selectionChanged, this, moved);
  } else {
    connect(line_, &QLineEdit::textEdited, this, edited);
    connect(line_, &QLineEdit::cursorPositionChanged, this, moved);
    connect(line_, &QLineEdit::selectionChanged, this, moved);
  }
}

Control& EditFieldLink::control() const { return static_cast<Control&>(peer_.object); }

const EditText& EditFieldLink::field() const {
  static const EditText none;
  const EditText* f = control().editField();
  return f ? *f : none;
}

bool EditFieldLink::composing() const { return !control().composition().empty(); }

QString EditFieldLink::widgetText() const { return plain_ ? plain_->toPlainText() : line_->text(); }

std::pair<int, int> EditFieldLink::widgetSelection() const {
  int a, b;
  if (plain_) {
    QTextCursor c = plain_->textCursor();
    a = c.selectionStart();
    b = c.selectionEnd();
  } else if (line_->hasSelectedText()) {
    a = line_->selectionStart();
    b = line_->selectionEnd();
  } else {
    a = b = line_->cursorPosition();
  }
  std::string text = FromWidgetText(widgetText(), multi_);
  int s = ToModelPosition(text, a, multi_), e = ToModelPosition(text, b, multi_);
  return {s, e - s};
}

void EditFieldLink::showText() {
  if (!*alive_ || reporting_ || (!line_ && !plain_)) return;
  QString want = ToWidgetText(field().text(), multi_);
  if (widgetText() == want) return;
  // The widget drops what an input method showed in it when its text is set.
  control().setComposition("");
  if (plain_) {
    QSignalBlocker block(plain_);
    plain_->setPlainText(want);
  } else {
    QSignalBlocker block(line_);
    line_->setText(want);
  }
}

void EditFieldLink::showSelection() {
  if (!*alive_ || reporting_ || (!line_ && !plain_)) return;
  const EditText& f = field();
  const auto shown = widgetSelection();
  if (shown.first == f.selStart() && shown.second == f.selLength()) return;
  int a = ToWidgetPosition(f.text(), f.selStart(), multi_);
  int b = ToWidgetPosition(f.text(), f.selStart() + f.selLength(), multi_);
  if (plain_) {
    QSignalBlocker block(plain_);
    QTextCursor c = plain_->textCursor();
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    plain_->setTextCursor(c);
  } else {
    QSignalBlocker block(line_);
    if (a == b)
      line_->setCursorPosition(a);
    else
      line_->setSelection(a, b - a);
  }
}

void EditFieldLink::widgetChanged(bool edit) {
  if (!*alive_ || peer_.syncing || reporting_ || !peer_.widget() || !control().editField()) return;
  const std::string text = FromWidgetText(widgetText(), multi_);
  const auto selection = widgetSelection();
  const int start = selection.first, length = selection.second;
  const bool edited = text != field().text();
  if (edited && !edit) return;  // the caret of an edit not reported yet
  if (!edited && start == field().selStart() && length == field().selLength()) return;
  auto token = alive_;
  Control& c = control();
  reporting_ = true;
  Run(token, [&] {
    if (edited) input::Edit(c, text);
    if (*token) input::Select(c, start, length);
  });
  if (!*token) return;
  reporting_ = false;
  // What the model made of it stays: a MaxLength, a handler's own text.
  showText();
  showSelection();
}

std::pair<int, int> EditFieldLink::replacement(const QInputMethodEvent& event) const {
  if (event.replacementStart() == 0 && event.replacementLength() == 0) return {0, 0};
  const QString text = widgetText();
  const auto size = static_cast<int>(text.size());
  const int caret = plain_ ? plain_->textCursor().position() : line_->cursorPosition();
  const int from = std::clamp(caret + event.replacementStart(), 0, size);
  const int to = std::clamp(from + event.replacementLength(), from, size);
  const std::string model = FromWidgetText(text, multi_);
  const int at = ToModelPosition(model, caret, multi_);
  const int first = ToModelPosition(model, from, multi_);
  return {first - at, ToModelPosition(model, to, multi_) - first};
}

// The model types the commit first (KeyPress may change or swallow each
// character), then the widget takes the event as it would: it shows the
// composition and makes its own copy of the commit, which matches the model's
// unless a handler changed it; what the model made is what stays.
void EditFieldLink::inputMethod(QObject* target, QInputMethodEvent* event) {
  auto token = alive_;
  widgetChanged(false);  // the model's caret where the widget has it
  if (!*token) return;
  Control& c = control();
  const std::string commit = event->commitString().toStdString();
  const bool commits = !commit.empty() || event->replacementLength() > 0;
  const auto range = replacement(*event);
  reporting_ = true;
  if (commits) Run(token, [&] { input::CommitText(c, commit, range.first, range.second); });
  if (!*token) return;
  input::Compose(c, event->preeditString().toStdString());
  target->event(event);
  if (!*token) return;
  reporting_ = false;
  showText();
  showSelection();
}

bool EditFieldLink::eventFilter(QObject* watched, QEvent* event) {
  if (!*alive_ || !control().editField()) return false;
  if (event->type() == QEvent::InputMethod) {
    inputMethod(watched, static_cast<QInputMethodEvent*>(event));
    return true;
  }
  // An input method composes only in the focused field.
  if (event->type() == QEvent::FocusOut) input::Compose(control(), "");
  return false;
}

}  // namespace fh::forms_qt
