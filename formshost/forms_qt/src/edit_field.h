// The link between a Qt edit widget and the edit field of its control (a text
// box, the edit part of a combo box): the one way the widget's own changes
// reach the model, and the model's text and selection back in the widget.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <utility>

class QInputMethodEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace fh {
class Control;
class EditText;
}  // namespace fh

namespace fh::forms_qt {

class QtPeer;

class EditFieldLink : public QObject {
 public:
  // `focus` is the widget that has the keyboard focus and the input method's
  // events (the edit widget, or the combo box holding `line`); exactly one
  // of `line` and `plain` is given.
  EditFieldLink(QtPeer& peer, QWidget* focus, QLineEdit* line, QPlainTextEdit* plain);

  // Model → widget: the model's text (when the widget shows another) and its
  // selection. Nothing while the widget's own change is being reported: the
  // model's text is then older than the widget's.
  void showText();
  void showSelection();

  // The widget changed its text (`edit`) or moved its caret by itself (a
  // paste from its menu or the middle button, a drop, its undo, the mouse):
  // the model takes the new text first, as one edit, then the selection.
  void widgetChanged(bool edit);

  // Whether an input method composes in the field: its keys are not the program's.
  bool composing() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Control& control() const;
  const EditText& field() const;
  QString widgetText() const;
  std::pair<int, int> widgetSelection() const;  // start and length in model positions
  void inputMethod(QObject* target, QInputMethodEvent* event);
  // The commit's range to replace, from the widget's UTF-16 positions into the
  // model's characters: (from the caret, length).
  std::pair<int, int> replacement(const QInputMethodEvent& event) const;

  QtPeer& peer_;
  // False once the peer has gone: the widget, and this link with it, may
  // outlive the peer until Qt deletes them, and then must not reach it.
  std::shared_ptr<bool> alive_;
  QPointer<QLineEdit> line_;
  QPointer<QPlainTextEdit> plain_;
  bool multi_;
  bool reporting_ = false;  // a change of the widget's own is reaching the model
};

}  // namespace fh::forms_qt
