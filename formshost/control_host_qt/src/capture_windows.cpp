#include "formshost/control_host_qt/capture_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <map>
#include <memory>

#include "formshost/capture_window.h"
#include "formshost/control_host_qt/display_window.h"
#include "formshost/control_host_qt/portal_screenshot.h"
#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/dc_backend.h"

namespace fh::control_host_qt {

namespace {

std::map<HWND, std::unique_ptr<DisplayWindow>>& Open() {
  static std::map<HWND, std::unique_ptr<DisplayWindow>> windows;
  return windows;
}

// Lets the window system take down windows hidden just before: the grab
// would otherwise still see them.
void SettleScreen() {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 150) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

HWND OpenWindow() {
  if (!fh::DisplayPicture()) SettleScreen();
  auto window = std::make_unique<DisplayWindow>();
  const HWND hwnd = window->window();
  if (!hwnd) return 0;
  window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  if (OnWayland()) {
    window->showFullScreen();  // a program cannot place its windows there
  } else {
    window->move(0, 0);
    window->show();
  }
  window->raise();
  window->activateWindow();
  window->setFocus();
  Open()[hwnd] = std::move(window);
  return hwnd;
}

// The window may be closing from inside its own mouse or key handler: it goes
// once that handler has returned.
void CloseWindow(HWND hwnd) {
  auto it = Open().find(hwnd);
  if (it == Open().end()) return;
  DisplayWindow* window = it->second.release();
  Open().erase(it);
  window->hide();
  window->deleteLater();
}

}  // namespace

void UseCaptureWindows() {
  // X11 lets the program read the screen; a Wayland session (also for a program
  // on its X server) only through the desktop portal.
  fh::SetDisplayGrabber([]() -> std::shared_ptr<DcBackend> {
    if (InWaylandSession()) {
      ScreenShot shot = GrabScreenThroughPortal();
      if (!shot.picture) fh::SetDisplayFailure(std::move(shot.failure));
      return shot.picture;
    }
    auto picture = GrabScreen();
    if (!picture) fh::SetDisplayFailure("画面を読み取れませんでした。");
    return picture;
  });
  fh::SetCaptureWindowMaker({OpenWindow, CloseWindow});
}

}  // namespace fh::control_host_qt
