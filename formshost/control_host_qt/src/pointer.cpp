#include "formshost/control_host_qt/pointer.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace fh::control_host_qt {

namespace {

// Each mouse event on its way: the object it goes to and the position in it.
// A window's event comes before its widget's; the later one is kept.
class PointerFollower : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        if (watched->isWidgetType() || watched->isWindowType()) {
          receiver = watched;
          at = static_cast<QMouseEvent*>(event)->position().toPoint();
        }
        break;
      default:
        break;
    }
    return false;
  }
  QPointer<QObject> receiver;
  QPoint at;
};

// Goes with the application; a later application gets one of its own.
QPointer<PointerFollower>& Follower() {
  static QPointer<PointerFollower> follower;
  return follower;
}

}  // namespace

void FollowPointer() {
  if (Follower() || !qApp) return;
  Follower() = new PointerFollower;
  Follower()->setParent(qApp);
  qApp->installEventFilter(Follower());
}

QPoint PointerOnScreen() {
  PointerFollower* f = Follower();
  if (!f || !f->receiver) return QCursor::pos();
  if (auto* w = qobject_cast<QWidget*>(f->receiver.data())) return w->mapToGlobal(f->at);
  if (auto* w = qobject_cast<QWindow*>(f->receiver.data())) return w->mapToGlobal(f->at);
  return QCursor::pos();
}

namespace {

QWidget* TopOf(QObject* receiver) {
  if (auto* w = qobject_cast<QWidget*>(receiver)) return w->window();
  if (auto* w = qobject_cast<QWindow*>(receiver)) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == w) return top;
  }
  return nullptr;
}

}  // namespace

QWidget* PointerWindow() {
  PointerFollower* f = Follower();
  QWidget* top = f && f->receiver ? TopOf(f->receiver.data()) : nullptr;
  // A menu chosen from goes away: the window it was opened over.
  while (top && top->windowType() == Qt::Popup) top = top->parentWidget() ? top->parentWidget()->window() : nullptr;
  return top;
}

}  // namespace fh::control_host_qt
