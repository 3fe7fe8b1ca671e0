/*
 * Builds the Qt widgets that show the model's controls and passes what the user does with them
 * back to the model. MakeControlPeer finds a maker by the control's kind; the peer's constructor
 * creates the widget and connects its input, and sync then copies the model's state into it. While
 * sync runs, `syncing` keeps the click and scroll handlers from taking the widget's own changes
 * for the user's. A call into the model may end the peer, so handlers keep a copy of `alive` and
 * test it before they touch the peer again.
 */
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "accessibility.h"
#include "formshost/forms/application.h"
#include "formshost/forms/controls.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/pictures/qt_bridge.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

Qt::Alignment HorizontalOf(int alignment) {
  return alignment == vbRightJustify ? Qt::AlignRight : alignment == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The picture for `widget`'s screen (its finer source on a finer screen).
QPixmap PixmapOf(const Picture& picture, const QWidget* widget) {
  // An empty picture gives a null pixmap, so an image whose picture is taken away shows nothing.
  return picture.empty() ? QPixmap() : QPixmap::fromImage(pictures::ToQImage(picture, widget->devicePixelRatioF()));
}

// Pen styles of BorderStyle 0..6 (0 draws nothing).
Qt::PenStyle PenStyleOf(int borderStyle) {
  switch (borderStyle) {
    case 0:
      return Qt::NoPen;
    case 2:
      return Qt::DashLine;
    case 3:
      return Qt::DotLine;
    case 4:
      return Qt::DashDotLine;
    case 5:
      return Qt::DashDotDotLine;
    default:
      return Qt::SolidLine;
  }
}

Qt::BrushStyle BrushStyleOf(int fillStyle) {
  // 1 and any value outside 0 to 7 give no brush: the inside of a shape then shows its back
  // colour, or whatever lies behind it.
  switch (fillStyle) {
    case 0:
      return Qt::SolidPattern;
    case 2:
      return Qt::HorPattern;
    case 3:
      return Qt::VerPattern;
    case 4:
      return Qt::FDiagPattern;
    case 5:
      return Qt::BDiagPattern;
    case 6:
      return Qt::CrossPattern;
    case 7:
      return Qt::DiagCrossPattern;
    default:
      return Qt::NoBrush;
  }
}

}  // namespace

// The widget that `control` belongs in: that of its container or, if the container has no peer or
// no widget for children, that of the form. Null when the form has no peer either; sync then
// leaves the widget's parent as it is.
QWidget* ContainerWidgetOf(Control& control) {
  Object& container = control.container();
  if (auto* peer = PeerOf(container))
    if (QWidget* w = peer->containerWidget()) return w;
  if (auto* peer = PeerOf(control.form())) return peer->containerWidget();
  return nullptr;
}

// ---- The common part -------------------------------------------------------

ControlPeer::ControlPeer(QtFrontEnd& fe, Control& c, QWidget* w) : QtPeer(fe, c) {
  widget_ = w;
  // PicturePeer passes null because its widget needs `alive`, a member of the base; it then sets
  // the object name and the role itself.
  if (!w) return;
  // A negative index means the control is not an element of an array. Index 2 of "Cmd" gives
  // "Cmd(2)".
  w->setObjectName(c.index() < 0 ? Q(c.name()) : Q(c.name() + "(" + std::to_string(c.index()) + ")"));
  SetAccessibleRole(w, c);
}

int ControlPeer::pixels(int twips) { return TwipsToPixels(twips); }

void ControlPeer::syncGeometry() {
  Control& c = control();
  widget_->setGeometry(pixels(c.leftTwips()), pixels(c.topTwips()), pixels(c.widthTwips()), pixels(c.heightTwips()));
}

// Sets window, base and button roles alike, so the colours hold whichever role the widget paints
// with. `background` tells whether Qt fills the whole rectangle before the widget paints.
void ControlPeer::syncColors(QWidget* w, bool background) {
  Control& c = control();
  QPalette pal = w->palette();
  const QColor back = ToQColor(c.backColor());
  const QColor fore = TextColorOn(back, c.foreColor());
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, fore);
  w->setPalette(pal);
  w->setAutoFillBackground(background);
}

void ControlPeer::routeKeys(QWidget* w) { w->installEventFilter(new KeyRouter(*this, w)); }

// Check boxes, option buttons, command buttons and scroll bars pass false for all three flags and
// connect Qt's signals instead; labels, images, picture boxes and frames pass true.
void ControlPeer::route(QWidget* w, bool click, bool dblClick, bool consume) {
  // Without tracking, Qt sends mouse moves only while a button is held down.
  w->setMouseTracking(true);
  w->installEventFilter(new EventRouter(*this, click, dblClick, consume, w));
}

// Copies the common properties first and calls syncKind after them, so that a kind can overrule
// what was set here, as a label does with its background. An empty `property` stands for a full
// update. A peer without a widget has nothing to copy.
void ControlPeer::sync(PropertyId property) {
  if (!widget_) return;
  syncing = true;
  Control& c = control();
  QWidget* parent = ContainerWidgetOf(c);
  // Qt hides a widget when its parent changes; the setVisible call further down shows it again.
  // Hence the test, which spares an unchanged parent the round trip.
  if (parent && widget_->parentWidget() != parent) widget_->setParent(parent);
  syncGeometry();
  widget_->setEnabled(c.enabled());
  widget_->setFont(ToQFont(c.font()));
  syncColors(widget_, true);
  if (c.mousePointer() == vbDefault)
    widget_->unsetCursor();
  else
    widget_->setCursor(CursorFor(c.mousePointer()));
  widget_->setToolTip(QString::fromStdString(c.toolTipText()));
  SyncAccessibleName(widget_, c);
  syncKind(property);
  // Comes last, so that a control appears with its place, colours and contents already set.
  widget_->setVisible(c.visible());
  syncing = false;
}

// ---- Kinds -----------------------------------------------------------------

namespace {

// Alt with a label's access key goes to the model, which moves the focus.
class AccessKeyFilter : public QObject {
 public:
  AccessKeyFilter(QtPeer& peer, QObject* parent)
      : QObject(parent), label_(static_cast<Label&>(peer.object)), alive_(peer.alive) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // `alive_` is a shared copy of the flag, so it can still be read after the peer has ended; the
    // label must not be touched then.
    if (event->type() != QEvent::Shortcut || !*alive_) return false;
    Label& l = label_;
    if (int key = AccessKeyOf(l.caption())) Run(alive_, [&] { input::Key(l, key, vbAltMask); });
    // Stops the event here, or QLabel would give the focus to its buddy, which is the label
    // itself.
    return true;
  }

 private:
  Label& label_;
  std::shared_ptr<bool> alive_;
};

class LabelPeer : public ControlPeer {
 public:
  LabelPeer(QtFrontEnd& fe, Label& c, QWidget* parent) : ControlPeer(fe, c, new QLabel(parent)) {
    // Otherwise QLabel guesses the format, and a caption such as "<b>x</b>" would be shown as bold
    // text instead of as written.
    label()->setTextFormat(Qt::PlainText);
    label()->setIndent(0);  // a border adds no indent: the caption fills the inner rectangle
    // A buddy makes the label show "&X" as an underlined X ("&&" as "&") and
    // take Alt+X; the model then moves the focus past the label.
    label()->setBuddy(label());
    route(label(), true, true, true);
    label()->installEventFilter(new AccessKeyFilter(*this, label()));
  }
  QLabel* label() const { return static_cast<QLabel*>(widget_.data()); }
  void syncKind(PropertyId property) override {
    auto& c = static_cast<Label&>(control());
    label()->setText(Q(c.caption()));
    // A label breaks its caption into lines to fit its width, except one that
    // sizes itself to its caption on one line (AutoSize without WordWrap).
    label()->setWordWrap(!c.autoSize() || c.wordWrap());
    // A label names the controls placed after it.
    if (property == prop::Caption) {
      // Which controls this label names can depend on its caption, so the others are asked again.
      // Controls without a peer, and peers that are no ControlPeer, such as a timer's, are passed
      // over.
      for (Control* other : c.form().controls())
        if (auto* peer = dynamic_cast<ControlPeer*>(other->peer.get()); peer && peer->widget() && other != &c)
          SyncAccessibleName(peer->widget(), *other);
    }
    label()->setAlignment(HorizontalOf(c.alignment()) | Qt::AlignTop);
    label()->setFrameStyle(c.borderStyle() == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // Overrules the fill that sync switched on: only BackStyle 1 is opaque, and otherwise the
    // container shows through.
    label()->setAutoFillBackground(c.backStyle() == 1);
  }
};

// An image's picture; a picture button with the focus draws a dotted frame
// over its edge, as buttons do. (Drawn here rather than by a style sheet: each
// widget with a sheet gets a style of its own, which costs a window with a row
// of picture buttons a millisecond as it opens.)
class ImageLabel : public QLabel {
 public:
  using QLabel::QLabel;
  void setFrameOnFocus(bool on) {
    if (on == frameOnFocus_) return;
    frameOnFocus_ = on;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (!frameOnFocus_ || !hasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // A one-pixel pen covers one pixel more than the rectangle's size. For a label 20 pixels wide
    // the rectangle is 19 wide and the frame covers pixels 0 to 19; without the -1 its right and
    // bottom sides would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // The repaint here and in focusOutEvent makes the dotted frame come and go with the focus.
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLabel::focusOutEvent(event);
    update();
  }

 private:
  bool frameOnFocus_ = false;
};

class ImagePeer : public ControlPeer {
 public:
  ImagePeer(QtFrontEnd& fe, Image& c, QWidget* parent) : ControlPeer(fe, c, new ImageLabel(parent)) {
    route(label(), true, true, true);
    routeKeys(label());
  }
  ImageLabel* label() const { return static_cast<ImageLabel*>(widget_.data()); }
  void syncKind(PropertyId property) override {
    auto& c = static_cast<Image&>(control());
    label()->setAutoFillBackground(false);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label()->setScaledContents(c.stretch());
    SetAccessibleRole(label(), c);
    // With Qt::TabFocus the Tab key reaches a picture button, while Qt does not move the focus to
    // it on a click.
    label()->setFocusPolicy(c.pictureButton() ? Qt::TabFocus : Qt::NoFocus);
    label()->setFrameOnFocus(c.pictureButton());
    label()->setFrameStyle(c.borderStyle() == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // Converting a picture takes time, so a change of another property, such as the position,
    // keeps the pixmap there is.
    if (property.empty() || property == prop::Picture) label()->setPixmap(PixmapOf(c.picture(), label()));
  }
};

// A picture box: its canvas (the picture and what was drawn over it) inside
// the border; a container of other controls. Each repaint raises the model's
// Paint (unless AutoRedraw).
class PictureWidget : public QFrame {
 public:
  PictureWidget(QWidget* parent, PictureBox& box, std::shared_ptr<bool> alive)
      : QFrame(parent), box_(box), alive_(std::move(alive)) {}
  // Repaints when the canvas changed since the last paint.
  void canvasChanged() {
    if (box_.hasDrawing() && box_.canvas().revision() != painted_) update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (box_.hasDrawing()) {
      QPainter p(this);
      // Noted before Paint is raised below, so a change that Paint makes to the canvas still
      // counts as new for canvasChanged.
      painted_ = box_.canvas().revision();
      p.drawImage(contentsRect().topLeft(), pictures::ToQImage(box_.image()));
    }
    // Stands outside the block above, so the painter has ended before the model's code runs, and
    // comes last because that code may end the box.
    Run(alive_, [&] { input::Paint(box_); });
  }

 private:
  PictureBox& box_;
  std::shared_ptr<bool> alive_;
  // Starts at the largest value rather than 0, so that a canvas still at revision 0 differs from
  // it before the first paint.
  std::uint64_t painted_ = ~0ull;
};

class PicturePeer : public ControlPeer {
 public:
  PicturePeer(QtFrontEnd& fe, PictureBox& c, QWidget* parent) : ControlPeer(fe, c, nullptr) {
    widget_ = new PictureWidget(parent, c, alive);
    widget_->setObjectName(c.index() < 0 ? Q(c.name()) : Q(c.name() + "(" + std::to_string(c.index()) + ")"));
    SetAccessibleRole(widget_, c);
    widget_->setFocusPolicy(Qt::StrongFocus);
    route(widget_, true, true, true);
    routeKeys(widget_);
  }
  // A drawing call only asks for a repaint (drawing loops make many).
  void sync(PropertyId property) override {
    if (property == prop::Image && widget_) return static_cast<PictureWidget*>(widget_.data())->canvasChanged();
    ControlPeer::sync(property);
  }
  void syncKind(PropertyId property) override {
    auto& c = static_cast<PictureBox&>(control());
    auto* w = static_cast<PictureWidget*>(widget_.data());
    w->setFrameStyle(c.borderStyle() == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // canvasChanged compares revisions again, so one of these properties that left the canvas
    // alone costs no repaint.
    if (property.empty() || property == prop::Image || property == prop::Picture || property == prop::BackColor ||
        property == prop::Width || property == prop::Height)
      w->canvasChanged();
  }
};

class CheckPeer : public ControlPeer {
 public:
  CheckPeer(QtFrontEnd& fe, CheckBox& c, QWidget* parent) : ControlPeer(fe, c, new QCheckBox(parent)) {
    route(widget_, false, false, false);
    routeKeys(widget_);
    // `guard` is the context object of the connection: once it is destroyed, Qt no longer calls
    // the handler.
    QObject::connect(box(), &QCheckBox::clicked, guard.get(), [this] {
      auto& cb = static_cast<CheckBox&>(control());
      if (syncing) return;
      auto token = alive;
      // A checked and a grayed box both become unchecked; only an unchecked one becomes checked.
      Run(token, [&] { cb.setValue(cb.value() == vbUnchecked ? vbChecked : vbUnchecked); });
      // Qt has already changed its own check mark by the time of the signal. This sets it to what
      // the model holds now, which an event procedure may have made different.
      if (*token) sync(prop::Value);
    });
  }
  QCheckBox* box() const { return static_cast<QCheckBox*>(widget_.data()); }
  void syncKind(PropertyId) override {
    auto& cb = static_cast<CheckBox&>(control());
    box()->setText(Q(cb.caption()));
    // Allows the third state only while the model has it; otherwise a user's click would step
    // through it.
    box()->setTristate(cb.value() == vbGrayed);
    box()->setCheckState(cb.value() == vbChecked  ? Qt::Checked
                         : cb.value() == vbGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
    // Right to left puts the box to the right of its text.
    box()->setLayoutDirection(cb.alignment() == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
  }
};

class OptionPeer : public ControlPeer {
 public:
  OptionPeer(QtFrontEnd& fe, OptionButton& c, QWidget* parent) : ControlPeer(fe, c, new QRadioButton(parent)) {
    button()->setAutoExclusive(false);  // the model clears the others of the container
    route(widget_, false, false, false);
    routeKeys(widget_);
    QObject::connect(button(), &QRadioButton::clicked, guard.get(), [this] {
      auto& ob = static_cast<OptionButton&>(control());
      if (syncing) return;
      auto token = alive;
      Run(token, [&] { ob.setValue(true); });
      // A click on an option that is already set makes Qt clear it, since auto-exclusion is off.
      // The model's value stays true, and this sync sets the mark again.
      if (*token) sync(prop::Value);
    });
  }
  QRadioButton* button() const { return static_cast<QRadioButton*>(widget_.data()); }
  void syncKind(PropertyId) override {
    auto& ob = static_cast<OptionButton&>(control());
    button()->setText(Q(ob.caption()));
    button()->setChecked(ob.value());
    button()->setLayoutDirection(ob.alignment() == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
  }
};

class ButtonPeer : public ControlPeer {
 public:
  ButtonPeer(QtFrontEnd& fe, CommandButton& c, QWidget* parent) : ControlPeer(fe, c, new QPushButton(parent)) {
    // Keeps Qt from choosing a default button by itself; syncKind takes it from the model.
    button()->setAutoDefault(false);
    route(widget_, false, false, false);
    routeKeys(widget_);
    QObject::connect(button(), &QPushButton::clicked, guard.get(), [this] {
      if (syncing) return;
      Run(alive, [&] { control().Click.raise(); });
    });
  }
  QPushButton* button() const { return static_cast<QPushButton*>(widget_.data()); }
  void syncKind(PropertyId) override {
    auto& b = static_cast<CommandButton&>(control());
    button()->setText(Q(b.caption()));
    button()->setDefault(b.isDefault());
    // Repeats the colours without the fill that sync switched on, since the button paints its own
    // face.
    syncColors(button(), false);
  }
};

class FramePeer : public ControlPeer {
 public:
  FramePeer(QtFrontEnd& fe, Frame& c, QWidget* parent) : ControlPeer(fe, c, new QGroupBox(parent)) {
    route(widget_, true, true, true);
  }
  void syncKind(PropertyId) override {
    static_cast<QGroupBox*>(widget_.data())->setTitle(Q(static_cast<Frame&>(control()).caption()));
  }
};

class ScrollPeer : public ControlPeer {
 public:
  ScrollPeer(QtFrontEnd& fe, ScrollBar& c, Qt::Orientation o, QWidget* parent)
      : ControlPeer(fe, c, new QScrollBar(o, parent)) {
    route(widget_, false, false, false);
    widget_->setFocusPolicy(Qt::StrongFocus);  // a scroll bar takes the focus and its keys
    routeKeys(widget_);
    // Dragging the thumb raises Scroll as it moves and Change when let go.
    QObject::connect(bar(), &QScrollBar::sliderMoved, guard.get(), [this](int v) {
      if (syncing) return;
      auto token = alive;
      Run(token, [&] { input::ScrollThumb(static_cast<ScrollBar&>(control()), v, false); });
      if (*token) sync(prop::Value);
    });
    QObject::connect(bar(), &QScrollBar::sliderReleased, guard.get(), [this] {
      if (syncing) return;
      auto token = alive;
      // The last argument tells the two drag reports apart: false while the thumb moves, true once
      // it is let go.
      Run(token, [&] { input::ScrollThumb(static_cast<ScrollBar&>(control()), bar()->value(), true); });
      if (*token) sync(prop::Value);
    });
    QObject::connect(bar(), &QScrollBar::valueChanged, guard.get(), [this](int v) {
      auto& sb = static_cast<ScrollBar&>(control());
      // Handles arrows, page clicks and keys. A drag is left to the two handlers above, or it
      // would be reported twice, and a value the model already has is no news.
      if (syncing || bar()->isSliderDown() || v == sb.value()) return;
      auto token = alive;
      Run(token, [&] { input::Scroll(sb, v); });
      if (*token) sync(prop::Value);
    });
  }
  QScrollBar* bar() const { return static_cast<QScrollBar*>(widget_.data()); }
  void syncKind(PropertyId) override {
    auto& sb = static_cast<ScrollBar&>(control());
    // setRange pulls the value into the new range, as from 80 to 50 when 0..100 becomes 0..50;
    // blocked, the bar sends no valueChanged for it.
    QSignalBlocker block(bar());
    // Min may exceed Max: the bar then runs the other way.
    bar()->setInvertedAppearance(sb.min() > sb.max());
    bar()->setInvertedControls(sb.min() > sb.max());
    // Qt needs the smaller bound first: Min 100 and Max 0 give the range 0..100, with the
    // inversion above putting 100 at the starting end.
    bar()->setRange(std::min(sb.min(), sb.max()), std::max(sb.min(), sb.max()));
    bar()->setSingleStep(sb.smallChange());
    bar()->setPageStep(sb.largeChange());
    // Must follow setRange, or the value would be clamped to the old range.
    bar()->setValue(sb.value());
  }
};

// Lines and shapes are drawn on their container and take no input.
class DrawnWidget : public QWidget {
 public:
  DrawnWidget(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint)) {
    // Clicks on a line or a shape go to the container, as if nothing lay over it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

class LinePeer : public ControlPeer {
 public:
  // The callback is only stored here; it runs when Qt paints the widget, and by then the peer is
  // complete.
  LinePeer(QtFrontEnd& fe, LineControl& c, QWidget* parent)
      : ControlPeer(fe, c, new DrawnWidget(parent, [this](QPainter& p) { paint(p); })) {}
  LineControl& line() const { return static_cast<LineControl&>(control()); }
  int penWidth() const { return std::max(1, line().borderWidth()); }
  // Makes the widget the box around both ends plus a margin of one pen width, and keeps the ends
  // relative to its corner for paint. With pixels (10,20) to (50,20) and a pen of 3, the origin is
  // (7,17), the size 47 by 7, and the line runs from (3,3) to (43,3).
  void syncGeometry() override {
    LineControl& l = line();
    int x1 = pixels(l.x1Twips()), y1 = pixels(l.y1Twips()), x2 = pixels(l.x2Twips()), y2 = pixels(l.y2Twips());
    int m = penWidth();
    origin_ = QPoint(std::min(x1, x2) - m, std::min(y1, y2) - m);
    from_ = QPoint(x1, y1) - origin_;
    to_ = QPoint(x2, y2) - origin_;
    widget_->setGeometry(QRect(origin_, QSize(std::abs(x2 - x1) + 2 * m + 1, std::abs(y2 - y1) + 2 * m + 1)));
    // Needed even when the rectangle stays the same: a line turned from one diagonal to the other
    // has new ends in the same box, and setGeometry alone would not repaint it.
    widget_->update();
  }
  // A filled background would cover the container all around the line.
  void syncKind(PropertyId) override { widget_->setAutoFillBackground(false); }
  void paint(QPainter& p) {
    LineControl& l = line();
    QPen pen(ToQColor(l.borderColor(), ColorUse::kText), penWidth(), PenStyleOf(l.borderStyle()));
    // Qt's default cap would lengthen the line by half a pen width at each end.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(from_, to_);
  }

 private:
  QPoint origin_, from_, to_;
};

class ShapePeer : public ControlPeer {
 public:
  ShapePeer(QtFrontEnd& fe, Shape& c, QWidget* parent)
      : ControlPeer(fe, c, new DrawnWidget(parent, [this](QPainter& p) { paint(p); })) {}
  void syncKind(PropertyId) override {
    widget_->setAutoFillBackground(false);
    widget_->update();
  }
  void paint(QPainter& p) {
    auto& s = static_cast<Shape&>(control());
    int pw = std::max(1, s.borderWidth());
    // Moves the outline inwards by half the pen, so that its outer half is not cut off at the
    // widget's edge. A widget of 100 by 60 with a pen of 1 gives a rectangle at (0.5,0.5) of 98 by
    // 58; a square kind then takes a side of 58 and starts at x 20.5.
    QRectF r = QRectF(widget_->rect()).adjusted(pw / 2.0, pw / 2.0, -pw / 2.0 - 1, -pw / 2.0 - 1);
    if (s.shape() == 1 || s.shape() == 3 || s.shape() == 5) {  // square kinds: centred, the smaller side
      double side = std::min(r.width(), r.height());
      r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    // Shapes 2 and 3 are ellipses, 4 and above have rounded corners, and the rest are plain
    // rectangles.
    auto draw = [&] {
      if (s.shape() == 2 || s.shape() == 3)
        p.drawEllipse(r);
      else if (s.shape() >= 4)
        p.drawRoundedRect(r, 15, 15, Qt::RelativeSize);
      else
        p.drawRect(r);
    };
    // The back colour goes first and without an outline; a hatched fill drawn over it lets it show
    // between the strokes.
    p.setPen(Qt::NoPen);
    if (s.backStyle() == 1) {
      p.setBrush(ToQColor(s.backColor()));
      draw();
    }
    p.setBrush(QBrush(ToQColor(s.fillColor()), BrushStyleOf(s.fillStyle())));
    p.setPen(QPen(ToQColor(s.borderColor(), ColorUse::kText), pw, PenStyleOf(s.borderStyle())));
    draw();
  }
};

bool timersOnQtClock = true;

// A timer has no widget: a QTimer runs while the model's timer runs.
class TimerPeer : public QtPeer {
 public:
  TimerPeer(QtFrontEnd& fe, TimerControl& t) : QtPeer(fe, t) {
    QObject::connect(&timer_, &QTimer::timeout, guard.get(),
                     [this] { Run(alive, [&] { input::TimerFired(static_cast<TimerControl&>(object)); }); });
  }
  void sync(PropertyId property) override {
    auto& t = static_cast<TimerControl&>(object);
    // Runs only while the model's timer runs on a loaded form. A sync for an unrelated property
    // leaves an active QTimer alone, because start() begins the period anew: 900 ms into an
    // interval of 1000, the wait would be 1000 again.
    if (!t.running() || !t.form().isLoaded() || !timersOnQtClock) {
      timer_.stop();
    } else if (!timer_.isActive() || property == prop::Enabled || property == prop::Interval || property.empty()) {
      timer_.start(t.interval());  // a new period
    }
  }

 private:
  QTimer timer_;
};

}  // namespace

namespace {

// Made on first use, so registrations from other files' static initialisers find the map ready in
// whatever order they run.
std::map<Kind, PeerMaker>& Registry() {
  static std::map<Kind, PeerMaker> makers;
  return makers;
}

// The orientation is a template argument because a maker's parameters have no place for it.
template <Qt::Orientation O>
std::unique_ptr<QtPeer> MakeScrollPeer(QtFrontEnd& fe, Control& c, QWidget* parent) {
  return std::make_unique<ScrollPeer>(fe, static_cast<ScrollBar&>(c), O, parent);
}

std::unique_ptr<QtPeer> MakeTimerPeer(QtFrontEnd& fe, Control& c, QWidget*) {
  return std::make_unique<TimerPeer>(fe, static_cast<TimerControl&>(c));
}

// Custom controls are not in this table; custom_control_peer.cpp registers their kind.
const PeerRegistration kStandardPeers[] = {
    {Kind::Label, MakerFor<LabelPeer, Label>()},
    {Kind::TextBox, MakeTextPeer},
    {Kind::PictureBox, MakerFor<PicturePeer, PictureBox>()},
    {Kind::Image, MakerFor<ImagePeer, Image>()},
    {Kind::CheckBox, MakerFor<CheckPeer, CheckBox>()},
    {Kind::OptionButton, MakerFor<OptionPeer, OptionButton>()},
    {Kind::CommandButton, MakerFor<ButtonPeer, CommandButton>()},
    {Kind::Frame, MakerFor<FramePeer, Frame>()},
    {Kind::HScrollBar, MakeScrollPeer<Qt::Horizontal>},
    {Kind::VScrollBar, MakeScrollPeer<Qt::Vertical>},
    {Kind::Line, MakerFor<LinePeer, LineControl>()},
    {Kind::Shape, MakerFor<ShapePeer, Shape>()},
    {Kind::Timer, MakeTimerPeer},
};

}  // namespace

// Read at each timer's next sync: a QTimer already running goes on until then.
void SetTimersOnQtClock(bool onQtClock) { timersOnQtClock = onQtClock; }

// A second registration for the same kind replaces the first.
void RegisterPeer(Kind kind, PeerMaker maker) { Registry()[kind] = maker; }

PeerMaker FindPeerMaker(Kind kind) {
  auto it = Registry().find(kind);
  return it == Registry().end() ? nullptr : it->second;
}

// Returns null for menus and forms, so the caller must expect a control without a peer. Other
// kinds must have been registered before this is called.
std::unique_ptr<QtPeer> MakeControlPeer(QtFrontEnd& fe, Control& c, QWidget* parent) {
  if (c.kind() == Kind::Menu || c.kind() == Kind::Form) return nullptr;  // menus come with the menu bar
  if (PeerMaker maker = FindPeerMaker(c.kind())) return maker(fe, c, parent);
  // A fault of the program's build, not of its user: it stops at once, saying which kind.
  std::fprintf(stderr, "no window for the kind \"%.*s\" of %s: its peer is not registered (not linked?)\n",
               static_cast<int>(c.kindName().size()), c.kindName().data(), c.name().c_str());
  std::abort();
}

}  // namespace fh::forms_qt
