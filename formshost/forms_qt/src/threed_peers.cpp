// The peers of the 3-D controls: one painted widget each, with raised and
// inset bevels (white light, grey shadow), the BackColor as face, an optional
// picture and a caption with its 3-D look. A button looks pressed while the
// left button is held on it (a ribbon also while its Value is True); a left
// release on it is the model's click.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

#include "formshost/forms/frontend.h"
#include "formshost/forms/threed.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/pictures/qt_bridge.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

const QColor kLight(255, 255, 255), kShadow(128, 128, 128), kOutline(0, 0, 0);

constexpr double kReadableContrast = 3.0;

// `width` rings inside `r`: light above and left when raised, shadow when inset.
QRect DrawBevel(QPainter& p, QRect r, int width, bool raised) {
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    p.setPen(raised ? kLight : kShadow);
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(raised ? kShadow : kLight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    r.adjust(1, 1, -1, -1);
  }
  return r;
}

// A caption with the Font3D look: a light copy behind it, up-left when raised, down-right when inset.
void DrawCaption(QPainter& p, const QRect& r, int flags, const QString& text, int font3D, const QColor& color) {
  if (text.isEmpty()) return;
  if (font3D != 0) {
    const int d = font3D >= 3 ? 1 : -1, n = (font3D == 2 || font3D == 4) ? 2 : 1;
    p.setPen(kLight);
    for (int k = n; k >= 1; --k) p.drawText(r.translated(d * k, d * k), flags, text);
  }
  p.setPen(color);
  p.drawText(r, flags, text);
}

class ThreeDWidget : public QWidget {
 public:
  ThreeDWidget(QWidget* parent, std::function<void(QPainter&, bool)> paint)
      : QWidget(parent), paint_(std::move(paint)) {}
  std::function<void()> clicked;  // a left release on the widget after a left press on it
  bool pressed() const { return pressed_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, pressed_ && underMouse_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !clicked) return;
    pressed_ = underMouse_ = true;
    update();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!pressed_) return;
    bool inside = rect().contains(e->position().toPoint());
    if (inside != underMouse_) {
      underMouse_ = inside;
      update();
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    update();
    if (rect().contains(e->position().toPoint()) && clicked) clicked();
  }

 private:
  std::function<void(QPainter&, bool)> paint_;
  bool pressed_ = false, underMouse_ = false;
};

class ThreeDPeer : public ControlPeer {
 public:
  ThreeDPeer(QtFrontEnd& fe, ThreeDControl& c, QWidget* parent, bool button)
      : ControlPeer(fe, c, new ThreeDWidget(parent, [this](QPainter& p, bool down) { paint(p, down); })) {
    if (button) {
      route(widget_, false, false, false);
      routeKeys(widget_);
      widget_->setFocusPolicy(c.canFocus() ? Qt::StrongFocus : Qt::NoFocus);
      static_cast<ThreeDWidget*>(widget_.data())->clicked = [this] { Run(alive, [&] { control().userClick(); }); };
    } else {
      route(widget_, true, true, true);
    }
  }
  ThreeDControl& model() const { return static_cast<ThreeDControl&>(control()); }

 protected:
  virtual void paint(QPainter& p, bool down) = 0;
  void syncKind(PropertyId) override {
    widget_->setAutoFillBackground(false);
    widget_->update();
  }
  QFont font() const { return pictures::ScreenFont(model().font()); }
  QColor textColor() const {
    return model().enabled() ? TextColorOn(ToQColor(model().backColor()), model().foreColor()) : kShadow;
  }
  // The caption on a push button's face: its ForeColor, unless that would
  // vanish into the face (a program may use the face colour as a flag, as
  // black on black); then white or black, whichever reads on the face.
  QColor captionColor() const { return ReadableOn(ToQColor(model().backColor()), textColor(), kReadableContrast); }

  // A push button's face: outline, bevel (inverted and thinner when down), picture and caption.
  void paintButton(QPainter& p, bool down, bool outline, const Picture& picture) {
    QRect r = widget_->rect();
    p.fillRect(r, ToQColor(model().backColor()));
    if (outline) {
      p.setPen(kOutline);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      r.adjust(1, 1, -1, -1);
    }
    if (down) {
      p.setPen(kShadow);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      r.adjust(1, 1, 0, 0);
    } else {
      r = DrawBevel(p, r, model().bevelWidth(), true);
    }
    QRect content = r.translated(down ? 1 : 0, down ? 1 : 0);
    const QString caption = QString::fromStdString(model().caption());
    p.setFont(font());
    if (!picture.empty()) {
      const QImage image = pictures::ToQImage(picture, widget_->devicePixelRatioF());
      const QSize size = image.deviceIndependentSize().toSize();
      const int textHeight = caption.isEmpty() ? 0 : QFontMetrics(p.font()).height();
      QPoint at(content.center().x() - size.width() / 2 + 1,
                content.center().y() - (size.height() + textHeight) / 2 + 1);
      p.drawImage(at, image);
      if (!caption.isEmpty())
        DrawCaption(p, QRect(content.left(), at.y() + size.height(), content.width(), textHeight), Qt::AlignHCenter,
                    caption, model().font3D(), captionColor());
    } else {
      DrawCaption(p, content, Qt::AlignCenter, caption, model().font3D(), captionColor());
    }
  }
};

class CommandPeer : public ThreeDPeer {
 public:
  CommandPeer(QtFrontEnd& fe, SSCommand& c, QWidget* parent) : ThreeDPeer(fe, c, parent, true) {}
  void paint(QPainter& p, bool down) override {
    auto& b = static_cast<SSCommand&>(control());
    paintButton(p, down, b.outline(), b.picture());
  }
};

class RibbonPeer : public ThreeDPeer {
 public:
  RibbonPeer(QtFrontEnd& fe, SSRibbon& c, QWidget* parent) : ThreeDPeer(fe, c, parent, true) {}
  void paint(QPainter& p, bool down) override {
    auto& b = static_cast<SSRibbon&>(control());
    const bool shownDown = down || b.value();
    paintButton(p, shownDown, b.outline(), shownDown && !b.pictureDn().empty() ? b.pictureDn() : b.picture());
  }
};

class CheckPeer3D : public ThreeDPeer {
 public:
  CheckPeer3D(QtFrontEnd& fe, SSCheck& c, QWidget* parent) : ThreeDPeer(fe, c, parent, true) {}
  void paint(QPainter& p, bool down) override {
    auto& c = static_cast<SSCheck&>(control());
    QRect r = widget_->rect();
    p.fillRect(r, ToQColor(c.backColor()));
    const int side = 13;
    const bool left = c.alignment() == 0;
    QRect box(left ? 0 : r.width() - side, (r.height() - side) / 2, side, side);
    QRect inner = DrawBevel(p, box, 2, false);
    p.fillRect(inner, down ? ToQColor(c.backColor()) : QColor(255, 255, 255));
    if (c.value()) {
      p.setPen(QPen(kOutline, 2));
      p.drawLine(inner.left() + 1, inner.center().y(), inner.center().x() - 1, inner.bottom() - 1);
      p.drawLine(inner.center().x() - 1, inner.bottom() - 1, inner.right() - 1, inner.top() + 1);
    }
    p.setFont(font());
    QRect text = left ? r.adjusted(side + 4, 0, 0, 0) : r.adjusted(0, 0, -side - 4, 0);
    DrawCaption(p, text, Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight),
                QString::fromStdString(c.caption()), c.font3D(), textColor());
  }
};

class PanelPeer : public ThreeDPeer {
 public:
  PanelPeer(QtFrontEnd& fe, SSPanel& c, QWidget* parent) : ThreeDPeer(fe, c, parent, false) {}
  void paint(QPainter& p, bool) override {
    auto& c = static_cast<SSPanel&>(control());
    QRect r = widget_->rect();
    p.fillRect(r, ToQColor(c.backColor()));
    if (c.bevelOuter() != ssNone) r = DrawBevel(p, r, c.bevelWidth(), c.bevelOuter() == ssRaised);
    r.adjust(c.borderWidth(), c.borderWidth(), -c.borderWidth(), -c.borderWidth());
    if (c.bevelInner() != ssNone) r = DrawBevel(p, r, c.bevelWidth(), c.bevelInner() == ssRaised);
    static const int kHorizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    static const int kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    p.setFont(font());
    DrawCaption(p, r, kHorizontal[c.alignment() / 3] | kVertical[c.alignment() % 3],
                QString::fromStdString(c.caption()), c.font3D(), textColor());
  }
};

const PeerRegistration kThreeDPeers[] = {
    {Kind::SSCommand, MakerFor<CommandPeer, SSCommand>()},
    {Kind::SSRibbon, MakerFor<RibbonPeer, SSRibbon>()},
    {Kind::SSCheck, MakerFor<CheckPeer3D, SSCheck>()},
    {Kind::SSPanel, MakerFor<PanelPeer, SSPanel>()},
};

}  // namespace

}  // namespace fh::forms_qt
