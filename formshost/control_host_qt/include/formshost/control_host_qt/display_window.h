// A full-screen window of our own over the frozen picture of the screen
// (fh::displayPicture, taken when the window is made if none is held). It
// shows the picture as display DCs draw on it (a rubber band in R2_NOT), one
// picture pixel on one device pixel at any scale factor, is a host top window
// at the screen's origin, and sends it the mouse (WM_LBUTTONDOWN,
// WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP in the screen's
// device pixels, as the picture) and keys (WM_KEYDOWN with VK_ESCAPE);
// SetCapture on it grabs the mouse. The program answers through
// fh::setMessageHandler.
#pragma once

#include <QWidget>
#include <memory>

#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/ctlhost_host.h"

namespace fh::control_host_qt {

class DisplayWindow : public QWidget, public fh::WindowSink {
 public:
  explicit DisplayWindow(QWidget* parent = nullptr);
  ~DisplayWindow() override;

  // The host window; 0 when there is no picture of the screen.
  HWND window() const { return hwnd_; }
  const std::shared_ptr<DcBackend>& picture() const { return picture_; }

  // WindowSink
  void invalidated(const RECT& rc, bool erase) override;
  void timerSet(UINT, UINT) override {}
  void timerKilled(UINT) override {}
  void captureChanged(bool captured) override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void mouse(UINT msg, QMouseEvent* e);
  HWND hwnd_ = 0;
  std::shared_ptr<DcBackend> picture_;
  QPoint devicePosition(const QMouseEvent* e) const;
  double ratioX_ = 1.0, ratioY_ = 1.0;  // picture pixels per logical pixel
};

}  // namespace fh::control_host_qt
