// A custom control realised in a real window. The widget wraps the
// control's window: it paints it through a raster DC, forwards mouse
// presses, releases, double clicks and moves as messages (client pixels),
// runs a QTimer per SetTimer, follows InvalidateRect with update(), grabs
// the mouse on SetCapture and keeps the client size equal to its own.
// Child widgets may be placed on it: it is the control's container.
#pragma once

#include "formshost/control_host_qt/raster_dc.h"
#include "formshost/ctlhost_host.h"

#include <QWidget>

#include <map>
#include <memory>

class QTimer;

namespace fh::control_host_qt {

class ControlWidget : public QWidget, public fh::WindowSink {
 public:
  // Wraps an existing control; the widget takes the control's size.
  explicit ControlWidget(HCTL hctl, QWidget* parent = nullptr);
  // Creates a control of `model` on the form window `form` and wraps it;
  // the widget owns it and destroys it with itself.
  static ControlWidget* create(const MODEL* model, HWND form, int width, int height, QWidget* parent = nullptr);
  ~ControlWidget() override;

  HCTL control() const { return hctl_; }
  HWND window() const { return hwnd_; }
  // The picture of the last paint.
  const QImage& picture() const { return surface_->image(); }

  // WindowSink
  void invalidated(const RECT& rc, bool erase) override;
  void timerSet(UINT id, UINT ms) override;
  void timerKilled(UINT id) override;
  void captureChanged(bool captured) override;
  void drawnOutsidePaint() override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void moveEvent(QMoveEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  void mouse(UINT msg, QMouseEvent* e);
  void syncOrigin();
  HCTL hctl_;
  HWND hwnd_;
  bool owns_ = false;
  std::shared_ptr<RasterDc> surface_;
  std::map<UINT, QTimer*> timers_;
};

// Shows every topic WinHelp opens in a small help window.
void InstallHelpViewer();

}  // namespace fh::control_host_qt
