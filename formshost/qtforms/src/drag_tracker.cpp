// Drag and drop in real windows. While the model reports a drag, an event
// filter on the application takes the mouse: the drag icon (or the source's
// outline) follows the pointer in a small window of its own that lets the
// mouse through, each move reports DragOver to the object under the pointer,
// letting the button go drops there (DragDrop) and Esc cancels. An own
// overlay rather than QDrag: QDrag runs a nested loop with MIME data and
// would need every widget to accept drops, while the model only needs the
// object and the point under the pointer.
#include "drag_tracker.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <utility>

#include "formshost/forms/application.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/qtforms/qt_front_end.h"
#include "formshost/units.h"
#include "peers.h"

namespace fh::qtforms {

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
    QSize size = w ? w->size() : QSize(32, 32);
    QPixmap icon = IconOf(source, size);
    // The outline is held where the source was grabbed; an icon by its middle.
    hotSpot_ = icon.rect().center();
    QPoint grab = w ? w->mapFromGlobal(QCursor::pos()) : QPoint();
    if (DragTarget() == &source) {
      const Object& owner = source.container();
      grab = QPoint(TwipsToPixels(ScaleToTwips(owner, DragX())), TwipsToPixels(ScaleToTwips(owner, DragY())));
    }
    if (source.dragIcon().empty() && w) hotSpot_ = grab;
    overlay_ = std::make_unique<QLabel>(
        nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay_->setAttribute(Qt::WA_ShowWithoutActivating);
    overlay_->setAttribute(Qt::WA_TranslucentBackground);
    overlay_->setPixmap(icon);
    overlay_->resize(icon.size());
    follow(w ? w->mapToGlobal(grab) : QCursor::pos());
    overlay_->show();
    qApp->installEventFilter(this);
  }
  ~DragTracker() override { stop(); }

  QWidget* overlay() const { return overlay_.get(); }
  // The drag ended: the mouse goes back to the widgets at once.
  void stop() {
    if (qApp) qApp->removeEventFilter(this);
    overlay_->hide();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        QPoint g = me->globalPosition().toPoint();
        follow(g);
        report(watched, g, false);
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) return true;
        report(watched, me->globalPosition().toPoint(), true);
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return true;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
          input::dragCancel();
          return true;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  void follow(QPoint global) { overlay_->move(global - hotSpot_); }

  // The model's object whose widget is `w` or holds it, and that widget.
  static Object* ObjectAt(QWidget* w, QWidget*& own) {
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

  void report(QObject* watched, QPoint global, bool drop) {
    QWidget* under = QApplication::widgetAt(global);
    if (!under || under == overlay_.get()) under = qobject_cast<QWidget*>(watched);
    QWidget* own = nullptr;
    Object* target = ObjectAt(under, own);
    if (!target || !own || !own->rect().contains(own->mapFromGlobal(global))) {
      if (drop) input::dragCancel();
      return;
    }
    QPoint p = own->mapFromGlobal(global);
    double x = PixelsToEventScale(*target, p.x()), y = PixelsToEventScale(*target, p.y());
    if (drop)
      input::dragDrop(*target, x, y);
    else
      input::dragOver(*target, x, y);
  }

  std::unique_ptr<QLabel> overlay_;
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

}  // namespace fh::qtforms
