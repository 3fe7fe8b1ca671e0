// Keys of the controls that are not text boxes: the model raises their events
// and does what the key does; the widget gets only the keys the model leaves.
#include <QKeyEvent>

#include "formshost/forms/controls.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/mapping.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

// Whether the model does what `code` does on this control, so the widget must
// not do it too.
bool ModelActs(const Control& c, int code) {
  switch (code) {
    case vbKeyReturn:
    case vbKeyEscape:
    case vbKeyBack:
    case vbKeyDelete:
      return true;
    default:
      break;
  }
  bool arrow = code == vbKeyUp || code == vbKeyDown;
  bool along = code == vbKeyLeft || code == vbKeyRight || code == vbKeyHome || code == vbKeyEnd;
  switch (c.kind()) {
    case Kind::ListBox:
      return arrow;
    case Kind::ComboBox:
      return arrow || (along && static_cast<const ComboBox&>(c).style() != 2);
    case Kind::HScrollBar:
    case Kind::VScrollBar:
      return arrow || along || code == vbKeyPageUp || code == vbKeyPageDown;
    default:
      return false;
  }
}

}  // namespace

KeyRouter::KeyRouter(QtPeer& peer, QObject* parent)
    : QObject(parent), control_(static_cast<Control&>(peer.object)), alive_(peer.alive) {}

bool KeyRouter::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !*alive_) return false;
  if (!control_.composition().empty()) return true;  // the keys of an input method composing
  auto* e = static_cast<QKeyEvent*>(event);
  int key = e->key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;  // the widgets' focus chain
  int shift = ShiftOf(e->modifiers());
  bool chord = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  int code = SpecialKeyCode(key);
  bool typed = !chord && !code && IsTypedText(e->text());
  // Letters and digits with Ctrl or Alt still raise KeyDown and KeyUp.
  if (!code && chord && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) code = key;
  if (!typed && !code) return false;
  Control& c = control_;
  QString text = e->text();
  Run(alive_, [&] {
    if (typed)
      input::TypeText(c, text.toStdString());
    else
      input::Key(c, code, shift);
  });
  return typed || chord || ModelActs(c, code) || !*alive_;
}

}  // namespace fh::forms_qt
