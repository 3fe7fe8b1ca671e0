/*
 * Hands the application to a static pointer on Wayland, never destroying it, and destroys it at
 * once elsewhere.
 */
#include "application_end.h"

#include <QGuiApplication>

namespace fh::forms_qt {

void EndApplication(std::unique_ptr<QApplication> app) {
  if (!app) return;
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    [[maybe_unused]] static QApplication* kept = nullptr;  // reachable: kept, not lost
    kept = app.release();
    return;
  }
  app.reset();
}

}  // namespace fh::forms_qt
