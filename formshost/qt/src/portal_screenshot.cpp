/*
 * Asks the desktop portal for a screenshot over D-Bus and turns the file it writes into a raster
 * picture. The method call only starts the request; the outcome arrives later as a signal, which a
 * local object stores while the function runs the event loop. Each failure ends in a null result.
 */
#include "portal_screenshot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace fh::qt {

namespace {

// Receives the Response signal of the portal's request object.
class PortalAnswer : public QObject {
  Q_OBJECT
 public:
  bool done = false;
  uint code = 2;
  QVariantMap results;
 public slots:
  void response(uint c, const QVariantMap& r) {
    code = c;
    results = r;
    done = true;
  }
};

}  // namespace

// Matching the prefix also covers platform names such as "wayland-egl".
bool onWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

std::shared_ptr<RasterDc> grabScreenThroughPortal() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  // A random token gives each request its own object path, so answers to different calls stay
  // apart.
  const QString token = "fenko" + QString::number(QRandomGenerator::global()->generate());
  // The request object's path is known before the call, so the answer cannot be missed.
  QString sender = bus.baseService().mid(1);
  // The portal builds the path from the caller's bus name without its colon and with dots as
  // underscores: ":1.42" becomes "1_42".
  sender.replace('.', '_');
  const QString request = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
  PortalAnswer answer;
  bus.connect("org.freedesktop.portal.Desktop", request, "org.freedesktop.portal.Request", "Response", &answer,
              SLOT(response(uint, QVariantMap)));
  QDBusMessage call =
      QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                     "org.freedesktop.portal.Screenshot", "Screenshot");
  call << QString() << QVariantMap{{"handle_token", token}, {"interactive", false}, {"modal", false}};
  const QDBusMessage reply = bus.call(call);
  if (reply.type() == QDBusMessage::ErrorMessage) return nullptr;
  // The slot runs only when events are processed, so sleeping here would never see the answer.
  // Other handlers of the program can run during this wait.
  QElapsedTimer waited;
  waited.start();
  while (!answer.done && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!answer.done || answer.code != 0) return nullptr;
  const QString file = QUrl(answer.results.value("uri").toString()).toLocalFile();
  QImage shot(file);
  // QImage has read the file by now, so it can go even if decoding failed.
  QFile::remove(file);
  if (shot.isNull()) return nullptr;
  auto picture = std::make_shared<RasterDc>(shot.size());
  // RasterDc works on 32-bit pixels, so the shot is converted to the format its drawing code
  // expects.
  picture->image() = shot.convertToFormat(QImage::Format_RGB32);
  return picture;
}

}  // namespace fh::qt

#include "portal_screenshot.moc"
