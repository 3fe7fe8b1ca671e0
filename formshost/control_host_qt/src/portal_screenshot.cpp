/*
 * Takes a picture of the screen by asking the desktop portal over the session bus.
 * GrabScreenThroughPortal subscribes to the request's Response signal, sends the Screenshot call,
 * then runs events until the call is answered and again until the signal arrives. The signal fills
 * a PortalAnswer, whose results name an image file that PictureOf loads into a RasterDc. Each
 * failure gives a null picture with a message for the user. Other event handlers of the program
 * can run during the waits.
 */
#include "formshost/control_host_qt/portal_screenshot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QUrl>
#include <QVariantMap>

namespace fh::control_host_qt {

namespace {

const QString kPortal = "org.freedesktop.portal.Desktop";
const QString kRequest = "org.freedesktop.portal.Request";

// Receives the Response signal of the portal's request object.
class PortalAnswer : public QObject {
  Q_OBJECT
 public:
  bool done = false;
  // Starts at a failure code, so an object without an answer doesn't read as success, which is 0.
  uint code = 2;
  QVariantMap results;
 public slots:
  void response(uint c, const QVariantMap& r) {
    code = c;
    results = r;
    done = true;
  }
};

ScreenShot Failed(const char* why) { return {nullptr, why}; }

// Runs events until `done` or until `deadline` has passed; false on the deadline.
template <class Done>
bool RunUntil(Done done, const QElapsedTimer& clock, std::chrono::milliseconds deadline) {
  // The condition is tested before the clock, so an answer handled in the last round of events
  // counts even when the deadline passed during it.
  while (!done()) {
    if (clock.elapsed() >= deadline.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

// The request object's path is known before the call, so the answer cannot be missed.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  // A base service of ":1.42" loses its colon and becomes "1_42"; with the token "fenko7" the path
  // ends in "request/1_42/fenko7".
  QString sender = bus.baseService().mid(1);
  sender.replace('.', '_');
  return "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
}

// Switching off needs the same path as switching on, so callers do it before they change the path.
void Listen(QDBusConnection& bus, const QString& path, PortalAnswer* answer, bool on) {
  if (on)
    bus.connect(kPortal, path, kRequest, "Response", answer, SLOT(response(uint, QVariantMap)));
  else
    bus.disconnect(kPortal, path, kRequest, "Response", answer, SLOT(response(uint, QVariantMap)));
}

ScreenShot PictureOf(const QVariantMap& results) {
  const QString file = QUrl(results.value("uri").toString()).toLocalFile();
  QImage shot(file);
  // The picture is in memory by now, so the portal's file is removed, even when it couldn't be
  // decoded.
  if (!file.isEmpty()) QFile::remove(file);
  if (shot.isNull()) return Failed("デスクトップが渡した画面の画像を読めませんでした。");
  auto picture = std::make_shared<RasterDc>(shot.size());
  // RasterDc reads its pixels as 32-bit words, so other formats are converted first.
  picture->image() = shot.convertToFormat(QImage::Format_RGB32);
  picture->image().setDevicePixelRatio(1);
  return {picture, {}};
}

}  // namespace

bool OnWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

// Also true for a program that runs through X11 inside a Wayland session, where OnWayland() is
// false.
bool InWaylandSession() {
  return OnWayland() || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland";
}

ScreenShot GrabScreenThroughPortal(std::chrono::milliseconds wait) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return Failed("デスクトップのセッションバスにつながりません。デスクトップの中から起動してください。");
  const QString token = "fenko" + QString::number(QRandomGenerator::global()->generate());
  QString request = RequestPath(bus, token);
  PortalAnswer answer;
  Listen(bus, request, &answer, true);
  QDBusMessage call = QDBusMessage::createMethodCall(kPortal, "/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Screenshot", "Screenshot");
  call << QString() << QVariantMap{{"handle_token", token}, {"interactive", false}, {"modal", false}};
  // One clock serves both waits: if wait is 5000 ms and the reply takes 1200, 3800 are left for
  // the user's consent.
  QElapsedTimer clock;
  clock.start();
  QDBusPendingReply<QDBusObjectPath> reply = bus.asyncCall(call, static_cast<int>(wait.count()));
  const bool replied = RunUntil([&] { return reply.isFinished(); }, clock, wait);
  if (!replied || reply.isError()) {
    Listen(bus, request, &answer, false);
    // An error that is not a timeout is taken to mean that the portal lacks the method.
    if (replied && reply.error().type() != QDBusError::NoReply && reply.error().type() != QDBusError::Timeout)
      return Failed(
          "デスクトップのポータルに画面を取得する機能 (Screenshot) がありません。"
          "xdg-desktop-portal と、デスクトップに合うバックエンド (gnome, kde など) を入れてください。");
    return Failed("デスクトップのポータルが応答しませんでした。しばらくしてから、もう一度選んでください。");
  }
  // Portals before version 0.9 name the request object themselves.
  if (const QString handle = reply.value().path(); !handle.isEmpty() && handle != request && !answer.done) {
    Listen(bus, request, &answer, false);
    // Kept in the variable, as the later disconnect and Close must use the new path too.
    request = handle;
    Listen(bus, request, &answer, true);
  }
  const bool answered = RunUntil([&] { return answer.done; }, clock, wait);
  Listen(bus, request, &answer, false);
  if (!answered) {
    // Given up: the desktop takes down its question to the user.
    bus.send(QDBusMessage::createMethodCall(kPortal, request, kRequest, "Close"));
    return Failed(
        "デスクトップから画面が届きませんでした。確認の画面が出ていたら許可してから、もう一度選んでください。");
  }
  if (answer.code == 1)
    return Failed("画面の取得が許可されませんでした。デスクトップの設定で許可してから、もう一度選んでください。");
  if (answer.code != 0) return Failed("デスクトップが画面を取得できませんでした。");
  return PictureOf(answer.results);
}

}  // namespace fh::control_host_qt

#include "portal_screenshot.moc"
