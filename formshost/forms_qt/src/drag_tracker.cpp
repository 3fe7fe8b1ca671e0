// Drag and drop in real windows. While the model reports a drag, an event
// filter on the application takes the mouse: the drag icon (or the source's
// outline) follows the pointer in a widget of its own that lets the mouse
// through, each move reports DragOver to the object under the pointer,
// letting the button go drops there (DragDrop) and Esc cancels. An own
// overlay rather than QDrag: QDrag runs a nested loop with MIME data and
// would need every widget to accept drops, while the model only needs the
// object and the point under the pointer.
//
// Everything happens inside the source's window, in that window's own
// coordinates: the overlay is a child of it and the target is found from the
// position in it. Wayland tells a program neither where its windows are nor
// where the pointer is on the screen, only positions inside its windows.
#include "drag_tracker.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <memory>
#include <utility>

#include "formshost/control_host_qt/pointer.h"
#include "formshost/forms/application.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/units.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

QPixmap IconOf(Control& source, QSize outline) {
  QString path = QString::fromStdString(source.dragIcon());
  if (!path.isEmpty() && QFile::exists(path)) {
    QPixmap p(path);
    if (!p.isNull()) return p;
  }
  QPixmap p(outline.expandedTo(QSize(2, 2)));
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
  return p;
}

class DragTracker : public QObject {
 public:
  explicit DragTracker(Control& source) {
    QWidget* w = PeerOf(source) ? PeerOf(source)->widget() : nullptr;
    window_ = w ? w->window() : fh::control_host_qt::PointerWindow();
    QSize size = w ? w->size() : QSize(32, 32);
    QPixmap icon = IconOf(source, size);
    // The outline is held where the source was grabbed; an icon by its middle.
    hotSpot_ = icon.rect().center();
    QPoint grab = w ? w->mapFromGlobal(fh::control_host_qt::PointerOnScreen()) : QPoint();
    if (DragTarget() == &source) {
      const Object& owner = source.container();
      grab = QPoint(TwipsToPixels(ScaleToTwips(owner, DragX())), TwipsToPixels(ScaleToTwips(owner, DragY())));
    }
    if (source.dragIcon().empty() && w) hotSpot_ = grab;
    overlay_ = new QLabel(window_);
    overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay_->setAttribute(Qt::WA_TranslucentBackground);
    overlay_->setPixmap(icon);
    overlay_->resize(icon.size());
    if (window_) {
      follow(w ? w->mapTo(window_, grab) : QPoint());
      overlay_->raise();
      overlay_->show();
    }
    qApp->installEventFilter(this);
  }
  ~DragTracker() override {
    stop();
    delete overlay_;
  }

  QWidget* overlay() const { return overlay_; }
  // The drag ended: the mouse goes back to the widgets at once.
  void stop() {
    if (qApp) qApp->removeEventFilter(this);
    if (overlay_) overlay_->hide();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove: {
        QPoint at;
        if (!inWindow(watched, static_cast<QMouseEvent*>(event), at)) return true;
        follow(at);
        report(at, false);
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) return true;
        QPoint at;
        if (inWindow(watched, me, at))
          report(at, true);
        else
          input::DragCancel();
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return true;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
          input::DragCancel();
          return true;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  void follow(QPoint inWindow) {
    if (overlay_) overlay_->move(inWindow - hotSpot_);
  }

  // The event's position in the source's window; false when it went to
  // another window (or none is left).
  bool inWindow(QObject* watched, const QMouseEvent* e, QPoint& at) const {
    if (!window_) return false;
    const QPoint local = e->position().toPoint();
    if (auto* w = qobject_cast<QWidget*>(watched)) {
      if (w->window() != window_) return false;
      at = w->mapTo(window_.data(), local);
      return true;
    }
    if (watched->isWindowType() && watched == window_->windowHandle()) {
      at = local;
      return true;
    }
    return false;
  }

  // The model's object whose widget is `w` or holds it, and that widget.
  static Object* objectAt(QWidget* w, QWidget*& own) {
    for (; w; w = w->parentWidget()) {
      for (Form* f : Forms()) {
        for (Control* c : f->controls()) {
          QtPeer* p = PeerOf(*c);
          if (p && p->widget() == w && c->canDrag()) {
            own = w;
            return c;
          }
        }
        if (QtPeer* p = PeerOf(*f); p && (p->containerWidget() == w || p->widget() == w)) {
          own = p->containerWidget();
          return f;
        }
      }
    }
    return nullptr;
  }

  void report(QPoint inWindow, bool drop) {
    QWidget* under = window_->childAt(inWindow);  // the overlay lets the mouse through
    if (!under) under = window_;
    QWidget* own = nullptr;
    Object* target = objectAt(under, own);
    const QPoint p = own ? own->mapFrom(window_.data(), inWindow) : QPoint();
    if (!target || !own->rect().contains(p)) {
      if (drop) input::DragCancel();
      return;
    }
    double x = PixelsToEventScale(*target, p.x()), y = PixelsToEventScale(*target, p.y());
    if (drop)
      input::DragDrop(*target, x, y);
    else
      input::DragOver(*target, x, y);
  }

  QPointer<QWidget> window_;
  QPointer<QLabel> overlay_;
  QPoint hotSpot_;
};

// Not deleted at the program's exit: a tracker outliving QApplication could not
// let go of it. It is deleted with deleteLater when its drag ends.
DragTracker*& Current() {
  static DragTracker* tracker = nullptr;
  return tracker;
}

}  // namespace

void TrackDrag(Control* source) {
  if (DragTracker* old = std::exchange(Current(), nullptr)) {
    old->stop();
    old->deleteLater();  // this may run inside its own filter
  }
  if (source) Current() = new DragTracker(*source);
}

QWidget* DragOverlay() { return Current() ? Current()->overlay() : nullptr; }

void QtFrontEnd::dragChanged(Control* source) { TrackDrag(source); }

}  // namespace fh::forms_qt
