/*
 * Sends desktop notifications over the D-Bus session bus and runs a handler when the user clicks
 * one. Notifier::connect opens a private connection and subscribes a NotificationSignals object to
 * the service's signals. Notifier::send then makes an asynchronous Notify call, whose reply
 * carries the id under which the click handler is stored. The click signal and that reply can be
 * handled in either order, so the two maps in NotificationSignals pair them up by id. Replies and
 * signals need a running Qt event loop; flush blocks instead.
 */
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include "formshost/desktop.h"
#include "notifier_impl.h"

namespace fh::desktop {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Each notifier has a connection of its own, so that several of them (and the
// tests' services) can live in one process.
QString NewConnectionName() {
  // Relaxed order is enough, since the counter has only to give each caller a different number:
  // fh-notifier-0, then fh-notifier-1.
  static QAtomicInt next = 0;
  return QStringLiteral("fh-notifier-%1").arg(next.fetchAndAddRelaxed(1));
}

}  // namespace

// True as soon as an application object exists, even before its exec() is entered.
bool HasEventLoop() { return QCoreApplication::instance() != nullptr; }

void NotificationSignals::actionInvoked(quint32 id, const QString& action) {
  if (action != kDefaultAction) return;
  const auto it = clicked.find(id);
  // The set is ordered by id, so with 16 ids waiting the smallest one makes room for the new
  // click.
  if (it == clicked.end()) {
    // The answer to the call may still be on its way; a few are kept.
    if (early_clicks.size() >= 16) early_clicks.erase(early_clicks.begin());
    early_clicks.insert(id);
    return;
  }
  // Called through a copy: if the handler runs events and the notification is closed meanwhile,
  // the map entry goes, but the running function stays alive.
  const std::function<void()> handler = it->second;
  handler();
}

// A click already noted for this id runs the handler at once; otherwise the handler waits in the
// map for actionInvoked.
void NotificationSignals::answered(quint32 id, std::function<void()> handler) {
  if (early_clicks.erase(id) > 0) {
    handler();
    return;
  }
  clicked[id] = std::move(handler);
}

void NotificationSignals::notificationClosed(quint32 id, quint32) { clicked.erase(id); }

struct Notifier::Impl {
  Impl(QDBusConnection bus, std::chrono::milliseconds timeout) : events(bus), timeout(timeout) {}
  // Qt keeps named connections in a registry of its own, so the name has to be removed explicitly.
  ~Impl() { QDBusConnection::disconnectFromBus(events.bus().name()); }
  NotificationSignals events;
  std::chrono::milliseconds timeout;
};

// Returns null with a non-empty `problem` when the bus cannot be reached.
std::unique_ptr<Notifier> Notifier::connect(std::string& problem, std::chrono::milliseconds call_timeout) {
  const QString name = NewConnectionName();
  // The address as the environment has it now (the bus library would keep
  // the first one it saw for the life of the process).
  const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  QDBusConnection bus = address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                                          : QDBusConnection::connectToBus(address, name);
  if (!bus.isConnected()) {
    problem = bus.lastError().message().toStdString();
    if (problem.empty()) problem = "no session bus";
    QDBusConnection::disconnectFromBus(name);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(bus, call_timeout);
  // The object lives on the heap, so this pointer stays good when the Impl is moved into the
  // Notifier below.
  NotificationSignals* receiver = &impl->events;
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), receiver,
              SLOT(actionInvoked(quint32, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), receiver,
              SLOT(notificationClosed(quint32, quint32)));
  return std::unique_ptr<Notifier>(new Notifier(std::move(impl)));
}

Notifier::Notifier(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Notifier::~Notifier() = default;

void Notifier::send(const Notification& n, std::function<void()> clicked) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  // Actions go in pairs of key and label; the key comes back in ActionInvoked, where it is
  // compared with kDefaultAction.
  const QStringList actions{kDefaultAction, QStringLiteral("開く")};
  call << Q(n.app_name) << quint32(0) << Q(n.icon) << Q(n.summary) << Q(n.body) << actions << QVariantMap{}
       << qint32(-1);
  QDBusPendingCall pending = impl_->events.bus().asyncCall(call, static_cast<int>(impl_->timeout.count()));
  // As a child of the receiver, the watcher goes with the notifier, and a late reply then calls
  // nothing.
  auto* watcher = new QDBusPendingCallWatcher(pending, &impl_->events);
  NotificationSignals* receiver = &impl_->events;
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver,
                   [receiver, clicked = std::move(clicked)](QDBusPendingCallWatcher* w) {
                     // An error, a time-out or an answer of another type leaves
                     // the notification without a click handler, nothing more.
                     const QDBusPendingReply<quint32> reply = *w;
                     if (!reply.isError() && reply.isValid() && clicked) receiver->answered(reply.value(), clicked);
                     w->deleteLater();
                   });
}

// Messages of one connection arrive in order, so a reply here shows that the service's side has
// received the earlier Notify calls too. False on an error or a time-out.
bool Notifier::flush() {
  const QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetServerInformation"));
  const QDBusMessage reply = impl_->events.bus().call(call, QDBus::Block, static_cast<int>(impl_->timeout.count()));
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace fh::desktop
