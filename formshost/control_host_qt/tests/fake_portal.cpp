// A desktop portal of our own for the tests, on the session bus it finds:
// org.freedesktop.portal.Desktop with the Screenshot call, answering in the
// way its first argument names. Each call and each Close of a request is
// written as a line to the file named by the second argument; the picture
// it answers with is that name with ".png" added.
//   answers    a picture of 4 × 3 pixels, or of the size a third argument
//              "WxH" names: row y, column x has the colour
//              (x * 60 % 256, y * 80 % 256, 200)
//   refuses    the user said no (response 1)
//   never      no answer, until the request is closed
//   no-shots   the portal runs but has no Screenshot call
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <cstdio>

namespace {

QString mode, logFile;
QSize size(4, 3);

void Log(const QString& line) {
  QFile f(logFile);
  if (f.open(QIODevice::Append)) f.write((line + "\n").toUtf8());
}

class Request : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
 public slots:
  // The interface fixes these method names.
  // NOLINTNEXTLINE(readability-identifier-naming)
  void Close() {
    Log("closed");
    QDBusConnection::sessionBus().unregisterObject(objectName());
    deleteLater();
  }
};

class ScreenshotPortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
 public slots:
  // The interface fixes these method names.
  // NOLINTNEXTLINE(readability-identifier-naming)
  QDBusObjectPath Screenshot(const QString&, const QVariantMap& options) {
    Log(QString("screenshot interactive=%1").arg(options.value("interactive").toBool() ? "true" : "false"));
    QString sender = message().service().mid(1);
    sender.replace('.', '_');
    const QString path =
        "/org/freedesktop/portal/desktop/request/" + sender + "/" + options.value("handle_token").toString();
    auto* request = new Request;
    request->setObjectName(path);
    QDBusConnection::sessionBus().registerObject(path, request, QDBusConnection::ExportAllSlots);
    if (mode != "never") QTimer::singleShot(0, [path] { respond(path); });
    return QDBusObjectPath(path);
  }

 private:
  static void respond(const QString& path) {
    QDBusMessage signal = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
    QVariantMap results;
    if (mode == "answers") {
      QImage shot(size, QImage::Format_RGB32);
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) shot.setPixel(x, y, qRgb(x * 60 % 256, y * 80 % 256, 200));
      const QString file = logFile + ".png";
      shot.save(file);
      results["uri"] = QUrl::fromLocalFile(file).toString();
    }
    signal << uint(mode == "answers" ? 0 : 1) << results;
    QDBusConnection::sessionBus().send(signal);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3 && argc != 4) return 2;
  mode = argv[1];
  logFile = argv[2];
  if (argc == 4) {
    const QStringList wh = QString(argv[3]).split('x');
    if (wh.size() != 2) return 2;
    size = QSize(wh[0].toInt(), wh[1].toInt());
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  ScreenshotPortal portal;
  if (mode != "no-shots" &&
      !bus.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots))
    return 1;
  if (!bus.registerService("org.freedesktop.portal.Desktop")) return 1;
  return app.exec();
}

#include "fake_portal.moc"
