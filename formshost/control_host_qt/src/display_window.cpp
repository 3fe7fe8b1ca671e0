#include "formshost/control_host_qt/display_window.h"

#include "formshost/control_host_qt/portal_screenshot.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtMath>
#include <cstdlib>

namespace fh::control_host_qt {

DisplayWindow::DisplayWindow(QWidget* parent) : QWidget(parent) {
  if (!fh::DisplayPicture()) DeleteDC(CreateDC("DISPLAY", nullptr, nullptr, nullptr));  // freezes the screen
  picture_ = fh::DisplayPicture();
  const int w = picture_ ? std::max(1, picture_->pixelWidth()) : 1;
  const int h = picture_ ? std::max(1, picture_->pixelHeight()) : 1;
  if (picture_) {
    hwnd_ = fh::CreateTopWindow(w, h, 0, 0);
    fh::SetWindowSink(hwnd_, this);
  }
  fh::SetDisplayObserver([this] { update(); });
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  // The picture is in device pixels, the window's size in logical ones: on X
  // the scale factor between them, on Wayland what the desktop's picture has
  // per logical pixel of the screen (its own scale, not Qt's buffer scale).
  // The same for a program on XWayland, whose X screen may have fewer pixels
  // than the desktop's picture (a scaled desktop).
  const double dpr = screen() ? screen()->devicePixelRatio() : 1.0;
  ratioX_ = ratioY_ = dpr;
  const QSize logical = screen() ? screen()->geometry().size() : QSize();
  const bool finer = w > logical.width() * dpr + dpr || h > logical.height() * dpr + dpr;
  if ((OnWayland() || finer) && !logical.isEmpty()) {
    ratioX_ = static_cast<double>(w) / logical.width();
    ratioY_ = static_cast<double>(h) / logical.height();
  }
  resize(qCeil(w / ratioX_), qCeil(h / ratioY_));
}

DisplayWindow::~DisplayWindow() {
  fh::SetDisplayObserver(nullptr);
  if (fh::IsWindow(hwnd_)) {
    fh::SetWindowSink(hwnd_, nullptr);
    if (GetCapture() == hwnd_) ReleaseCapture();
    fh::DestroyWindow(hwnd_);
  }
}

void DisplayWindow::invalidated(const RECT&, bool) { update(); }

void DisplayWindow::captureChanged(bool captured) {
  if (captured)
    grabMouse();
  else
    releaseMouse();
}

void DisplayWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // One picture pixel on one device pixel.
  const QRectF area(0, 0, (picture_ ? picture_->pixelWidth() : 0) / ratioX_,
                    (picture_ ? picture_->pixelHeight() : 0) / ratioY_);
  if (auto* raster = dynamic_cast<RasterDc*>(picture_.get())) {
    p.drawImage(area, raster->image());
  } else if (picture_) {
    // Any other picture: read back through its pixels.
    QImage image(picture_->pixelWidth(), picture_->pixelHeight(), QImage::Format_RGB32);
    std::vector<COLORREF> row(static_cast<size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
      picture_->readPixels(0, y, image.width(), 1, row.data());
      for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, y, ColorOf(row[static_cast<size_t>(x)]));
    }
    p.drawImage(area, image);
  } else {
    p.fillRect(rect(), Qt::black);
  }
}

// The pointer in device pixels. Qt's X11 events are in whole logical pixels,
// which at 1.5 reach only every other device pixel and land half a pixel
// off: for the X server's own events it is asked. Elsewhere (Wayland gives fractions) the
// logical position is scaled to the picture.
QPoint DisplayWindow::devicePosition(const QMouseEvent* e) const {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (xcb_connection_t* c = x11 && e->spontaneous() ? x11->connection() : nullptr) {
    const xcb_screen_t* x = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, x->root), nullptr)) {
      // The X screen's pixels to the picture's, which has more of them under
      // XWayland on a scaled desktop (the desktop's own picture).
      const int w = picture_ ? picture_->pixelWidth() : 0, h = picture_ ? picture_->pixelHeight() : 0;
      const double sx = w > x->width_in_pixels ? static_cast<double>(w) / x->width_in_pixels : 1.0;
      const double sy = h > x->height_in_pixels ? static_cast<double>(h) / x->height_in_pixels : 1.0;
      const QPoint at(qRound(r->root_x * sx), qRound(r->root_y * sy));
      std::free(r);
      return at;
    }
  }
  return {qRound(e->position().x() * ratioX_), qRound(e->position().y() * ratioY_)};
}

void DisplayWindow::mouse(UINT msg, QMouseEvent* e) {
  if (!fh::IsWindow(hwnd_)) return;
  const QPoint at = devicePosition(e);
  WPARAM keys =
      ((e->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0) | ((e->buttons() & Qt::RightButton) ? MK_RBUTTON : 0);
  SendMessage(hwnd_, msg, keys, MAKELONG(at.x(), at.y()));
}

void DisplayWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) mouse(WM_LBUTTONDOWN, e);
  if (e->button() == Qt::RightButton) mouse(WM_RBUTTONDOWN, e);
}

void DisplayWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) mouse(WM_LBUTTONUP, e);
  if (e->button() == Qt::RightButton) mouse(WM_RBUTTONUP, e);
}

void DisplayWindow::mouseMoveEvent(QMouseEvent* e) { mouse(WM_MOUSEMOVE, e); }

void DisplayWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && fh::IsWindow(hwnd_)) {
    SendMessage(hwnd_, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace fh::control_host_qt
