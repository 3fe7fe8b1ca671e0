// The receiver of the notification service's signals (a QObject, so that the
// bus can call its slots).
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <chrono>
#include <functional>
#include <map>
#include <set>

namespace fh::desktop {

class NotificationSignals : public QObject {
  Q_OBJECT
 public:
  explicit NotificationSignals(QDBusConnection bus) : bus_(bus) {}
  QDBusConnection& bus() { return bus_; }
  // The click handlers of notifications that are still shown, by their id.
  std::map<quint32, std::function<void()>> clicked;
  // Clicks that came before the service's answer told the id they are for.
  std::set<quint32> early_clicks;
  // The service answered `id` for a notification with `handler`.
  void answered(quint32 id, std::function<void()> handler);

 public slots:
  void actionInvoked(quint32 id, const QString& action);
  void notificationClosed(quint32 id, quint32 reason);

 private:
  QDBusConnection bus_;
};

}  // namespace fh::desktop
