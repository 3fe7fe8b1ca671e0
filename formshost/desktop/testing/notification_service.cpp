// A notification service of the tests' own on the session bus: it takes the
// name org.freedesktop.Notifications, prints "ready" and then one line
// "notify SUMMARY|BODY" for every notification it is sent (flushed before it
// answers), so a test that reads its output sees every call in order.
//   notification_service            answers with a new id
//   notification_service --hang     never answers a notification
//   notification_service --garbage  answers with a text in place of an id
//   notification_service --click    answers, then reports a click on it
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum class Mode { kAnswer, kHang, kGarbage, kClick };

class Service : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  explicit Service(Mode mode) : mode_(mode) {}

 public slots:
  // The interface fixes these method names.
  // NOLINTNEXTLINE(readability-identifier-naming)
  quint32 Notify(const QString&, quint32, const QString&, const QString& summary, const QString& body,
                 const QStringList&, const QVariantMap&, qint32, const QDBusMessage& call) {
    std::printf("notify %s|%s\n", summary.toStdString().c_str(), body.toStdString().c_str());
    std::fflush(stdout);
    const quint32 id = ++last_id_;
    switch (mode_) {
      case Mode::kAnswer:
        return id;
      case Mode::kHang:
        call.setDelayedReply(true);
        return 0;
      case Mode::kGarbage:
        call.setDelayedReply(true);
        QDBusConnection::sessionBus().send(call.createReply(QStringLiteral("garbage")));
        return 0;
      case Mode::kClick: {
        call.setDelayedReply(true);
        QDBusConnection::sessionBus().send(call.createReply(id));
        QDBusMessage click = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                        QStringLiteral("org.freedesktop.Notifications"),
                                                        QStringLiteral("ActionInvoked"));
        click << id << QStringLiteral("default");
        QDBusConnection::sessionBus().send(click);
        return 0;
      }
    }
    return id;
  }
  // NOLINTNEXTLINE(readability-identifier-naming)
  QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
  // NOLINTNEXTLINE(readability-identifier-naming)
  QString GetServerInformation(QString& vendor, QString& version, QString& protocolVersion) {
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    protocolVersion = QStringLiteral("1.2");
    return QStringLiteral("notification_service");
  }

 private:
  Mode mode_;
  quint32 last_id_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Mode mode = Mode::kAnswer;
  if (argc > 1 && std::strcmp(argv[1], "--hang") == 0) mode = Mode::kHang;
  if (argc > 1 && std::strcmp(argv[1], "--garbage") == 0) mode = Mode::kGarbage;
  if (argc > 1 && std::strcmp(argv[1], "--click") == 0) mode = Mode::kClick;
  Service service(mode);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                          QDBusConnection::ExportAllSlots) ||
      !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
    std::fprintf(stderr, "notification_service: %s\n", bus.lastError().message().toStdString().c_str());
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

#include "notification_service.moc"
