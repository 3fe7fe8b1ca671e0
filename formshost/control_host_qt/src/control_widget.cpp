#include "formshost/control_host_qt/control_widget.h"

#include "formshost/control_host_qt/pointer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace fh::control_host_qt {

ControlWidget::ControlWidget(HCTL hctl, QWidget* parent)
    : QWidget(parent), hctl_(hctl), hwnd_(fh::ControlWindow(hctl)) {
  RECT rc{0, 0, 0, 0};
  GetClientRect(hwnd_, &rc);
  surface_ = std::make_shared<RasterDc>(QSize(std::max(1, int(rc.right)), std::max(1, int(rc.bottom))));
  fh::SetWindowSurface(hwnd_, surface_);
  fh::SetWindowSink(hwnd_, this);
  FollowPointer();
  fh::SetCursorProvider([] {
    QPoint p = PointerOnScreen();
    return POINT{static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y())};
  });
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(rc.right, rc.bottom);
  InvalidateRect(hwnd_, nullptr, 1);  // a new window paints when shown
}

ControlWidget* ControlWidget::create(const MODEL* model, HWND form, int width, int height, QWidget* parent) {
  auto* w = new ControlWidget(fh::CreateControl(model, form, width, height), parent);
  w->owns_ = true;
  return w;
}

ControlWidget::~ControlWidget() {
  for (auto& [id, t] : timers_) t->stop();
  if (fh::IsWindow(hwnd_)) {
    fh::SetWindowSink(hwnd_, nullptr);
    fh::SetWindowSurface(hwnd_, nullptr);
  }
  if (owns_) fh::DestroyControl(hctl_);
}

void ControlWidget::invalidated(const RECT&, bool) { update(); }

void ControlWidget::drawnOutsidePaint() { update(); }

void ControlWidget::timerSet(UINT id, UINT ms) {
  QTimer*& t = timers_[id];
  if (!t) {
    t = new QTimer(this);
    connect(t, &QTimer::timeout, this, [this, id] {
      syncOrigin();
      SendMessage(hwnd_, WM_TIMER, id, 0);
    });
  }
  t->start(std::max<int>(ms, 1));
}

void ControlWidget::timerKilled(UINT id) {
  if (auto it = timers_.find(id); it != timers_.end()) it->second->stop();
}

void ControlWidget::captureChanged(bool captured) {
  if (captured)
    grabMouse();
  else
    releaseMouse();
}

void ControlWidget::paintEvent(QPaintEvent*) {
  // On a screen of more device pixels than pixels the control draws into a
  // finer picture too, so that its text is sharp; a new scale paints it anew.
  const int scale = std::max(1, static_cast<int>(std::ceil(devicePixelRatioF())));
  if (scale != surface_->deviceScale()) {
    surface_->setDeviceScale(scale);
    if (fh::IsWindow(hwnd_)) InvalidateRect(hwnd_, nullptr, 1);
  }
  // The picture is kept between paints, so drawing done through GetDC
  // stays; the control repaints only what was invalidated.
  if (fh::IsWindow(hwnd_) && fh::PaintStateOf(hwnd_).invalid) {
    surface_->resize(size());
    SendMessage(hwnd_, WM_PAINT, 0, 0);  // BeginPaint draws on the surface
    fh::Validate(hwnd_);
  }
  QPainter p(this);
  // At a fractional scale (1.25, 1.5) the finer picture is a little finer
  // than the screen: brought down smoothly, so that no line doubles now and then.
  p.setRenderHint(QPainter::SmoothPixmapTransform, scale != devicePixelRatioF());
  p.drawImage(QRect(QPoint(0, 0), surface_->image().size()), surface_->shownImage());
}

void ControlWidget::resizeEvent(QResizeEvent*) {
  surface_->resize(size());
  fh::SetClientSize(hwnd_, width(), height());
  syncOrigin();
  InvalidateRect(hwnd_, nullptr, 1);  // the class redraws on every size change
}

void ControlWidget::moveEvent(QMoveEvent*) { syncOrigin(); }

void ControlWidget::syncOrigin() {
  // The window's screen origin follows the widget so that ScreenToClient
  // of the cursor gives widget pixels.
  HWND parent = GetParent(hwnd_);
  POINT base{0, 0};
  if (parent) ClientToScreen(parent, &base);
  QPoint g = mapToGlobal(QPoint(0, 0));
  fh::MoveWindow(hwnd_, g.x() - base.x, g.y() - base.y);
}

void ControlWidget::mouse(UINT msg, QMouseEvent* e) {
  syncOrigin();
  QPoint p = e->position().toPoint();
  WPARAM keys = ((e->buttons() & Qt::LeftButton) ? 1 : 0) | ((e->buttons() & Qt::RightButton) ? 2 : 0) |
                ((e->modifiers() & Qt::ShiftModifier) ? 4 : 0) | ((e->modifiers() & Qt::ControlModifier) ? 8 : 0);
  // MK_LBUTTON, MK_RBUTTON, MK_SHIFT, MK_CONTROL
  SendMessage(hwnd_, msg, keys, MAKELONG(p.x(), p.y()));
}

void ControlWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) mouse(WM_LBUTTONDOWN, e);
  if (e->button() == Qt::RightButton) mouse(WM_RBUTTONDOWN, e);
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) mouse(WM_LBUTTONUP, e);
  if (e->button() == Qt::RightButton) mouse(WM_RBUTTONUP, e);
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) mouse(WM_LBUTTONDBLCLK, e);
}

void ControlWidget::mouseMoveEvent(QMouseEvent* e) { mouse(WM_MOUSEMOVE, e); }

}  // namespace fh::control_host_qt
