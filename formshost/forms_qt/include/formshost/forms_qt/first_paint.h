// Ending a program once its first window is painted, for measuring start-up
// as a whole process (scripts/measure): with FH_EXIT_AFTER_FIRST_PAINT set,
// the first paint of a shown window ends the process right after Qt has
// handed the painted window to the window system. Uses Qt (and on X the X
// connection) only, so that the minimal Qt window it is measured beside does
// the same.
#pragma once

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace fh::forms_qt {

class ExitAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;
  // Installs the filter on the application when the variable is set.
  static void installIfAsked(QApplication& app) {
    const QByteArray value = qgetenv("FH_EXIT_AFTER_FIRST_PAINT");
    if (!value.isEmpty()) app.installEventFilter(new ExitAfterFirstPaint(&app));
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      // Any widget: a window covered by its children gets no paint of its own.
      const auto* widget = qobject_cast<QWidget*>(target);
      if (widget && widget->window()->isVisible()) {
        seen_ = true;
        // After this paint and the flush of the window's backing store.
        QTimer::singleShot(0, [] {
          waitForWindowSystem();
          std::_Exit(0);
        });
      }
    }
    return false;
  }

 private:
  // Until the window system has handled every request sent so far. On X one
  // round trip does it; QApplication::sync() would also run the work the
  // program queued after its paint.
  static void waitForWindowSystem() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
      xcb_connection_t* connection = x11->connection();
      std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
      return;
    }
    QApplication::sync();
  }

  bool seen_ = false;
};

}  // namespace fh::forms_qt
