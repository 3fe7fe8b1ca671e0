/*
 * Ties a Form object to a top-level Qt window in both directions. Model changes enter at
 * FormPeer::sync, which writes them to the window while `syncing` is set; user actions enter at
 * the window's event handlers and at EventRouter, which pass them to the input functions through
 * Run. The handlers test the `syncing` and `applying` flags and compare with the model, so that a
 * change the model made is not reported back as the user's. The shared `alive` flag is cleared
 * when the peer goes, and since the widget is deleted later than that, the handlers test it before
 * they use the object.
 */
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include "formshost/forms/controls.h"

#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/pictures/qt_bridge.h"
#include "peers.h"

namespace fh::forms_qt {

QtPeer::QtPeer(QtFrontEnd& fe, Object& obj) : object(obj), frontEnd(fe) {}

QtPeer::~QtPeer() {
  *alive = false;
  guard.reset();  // no widget signal reaches the peer from here on
  // The widget may be in the middle of delivering the event that unloaded its
  // object, so it goes once control is back in the event loop.
  if (widget_) {
    // Hiding takes effect at once, while the deletion waits. Events this sends find `alive`
    // already false and leave the object alone.
    widget_->hide();
    widget_->deleteLater();
  }
}

// Wayland does not tell a program where its windows are. The prefix test also covers platform
// names such as wayland-egl.
bool PlatformReportsPositions() { return !QGuiApplication::platformName().startsWith("wayland"); }
bool PlatformRestoresMinimized() { return !QGuiApplication::platformName().startsWith("wayland"); }

// The action may unload the object, so a caller that goes on afterwards has to test `*alive` again
// first.
void Run(const std::shared_ptr<bool>& alive, const std::function<void()>& action) {
  if (!*alive) return;
  // One event around the whole action: objects unloaded meanwhile are only
  // destroyed when it returns, and `alive` tells whether to go on.
  Dispatch(action);
}

// Null for an object that is neither a form nor a control, so callers test the result.
ControlEvents* EventsOf(Object& object) {
  if (object.kind() == Kind::Form) return static_cast<Form*>(&object);
  return dynamic_cast<Control*>(&object);
}

// ---- Event routing ---------------------------------------------------------

EventRouter::EventRouter(QtPeer& peer, bool click, bool dblClick, bool consume, QObject* parent)
    : QObject(parent),
      object_(peer.object),
      alive_(peer.alive),
      click_(click),
      dblClick_(dblClick),
      consume_(consume) {}

bool EventRouter::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || !*alive_) return false;
  Object& obj = object_;
  // A share of its own keeps the flag readable whatever the action destroys.
  auto alive = alive_;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(event);
      int button = ButtonsOf(me->button());
      // ButtonsOf gives 0 for buttons other than left, right and middle; those events go on to the
      // widget untouched.
      if (!button) return false;
      int shift = ShiftOf(me->modifiers());
      QPointF p = me->position();
      // The second press of a double click raises DblClick in place of MouseDown, and clearing
      // `pressed_` keeps the release after it from clicking again. The left button thus gives
      // MouseDown, MouseUp, Click, DblClick, MouseUp. Without `dblClick_` the second press counts
      // as an ordinary one and leads to a second Click.
      if (event->type() == QEvent::MouseButtonDblClick && dblClick_) {
        if (button == vbLeftButton)
          Run(alive, [&] {
            if (auto* ev = EventsOf(obj)) ev->DblClick.raise();
          });
        pressed_ = false;
        return consume_;
      }
      pressed_ = button == vbLeftButton;
      Run(alive, [&] {
        input::MouseDown(obj, button, shift, PixelsToEventScale(obj, p.x()), PixelsToEventScale(obj, p.y()));
      });
      return consume_;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      int button = ButtonsOf(me->button());
      if (!button) return false;
      int shift = ShiftOf(me->modifiers());
      QPointF p = me->position();
      // A Click needs the left button pressed and released here with the pointer still inside;
      // dragging off the widget before letting go gives only MouseUp.
      bool click = click_ && pressed_ && button == vbLeftButton && w->rect().contains(p.toPoint());
      pressed_ = false;
      Run(alive, [&] {
        input::MouseUp(obj, button, shift, PixelsToEventScale(obj, p.x()), PixelsToEventScale(obj, p.y()));
        // The MouseUp code may have unloaded the object, so the flag is read again before Click.
        if (click && *alive)
          if (auto* ev = EventsOf(obj)) ev->Click.raise();
      });
      return consume_;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      QPointF p = me->position();
      // The buttons held during the move, which is 0 when the pointer merely passes over.
      int buttons = ButtonsOf(me->buttons()), shift = ShiftOf(me->modifiers());
      Run(alive, [&] {
        input::MouseMove(obj, buttons, shift, PixelsToEventScale(obj, p.x()), PixelsToEventScale(obj, p.y()));
      });
      return consume_;
    }
    case QEvent::Leave:
      Run(alive, [&] { input::MouseLeave(obj); });
      return false;
    case QEvent::FocusIn: {
      auto* control = dynamic_cast<Control*>(&obj);
      // Focus that the model itself has set arrives here too; the comparison with the active
      // control stops it from being reported a second time.
      if (control && control->canFocus() && control->form().activeControl() != control)
        Run(alive, [&] { input::Focus(*control); });
      return false;
    }
    default:
      return false;
  }
}

// ---- The form's window -----------------------------------------------------

namespace {

// The client area: each repaint raises the form's Paint (unless AutoRedraw).
class ClientArea : public QWidget {
 public:
  ClientArea(FormWindow* window) : QWidget(window), window_(window) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    // The pointer is null until FormPeer's constructor has set it, hence the two tests.
    if (!window_->alive || !*window_->alive) return;
    Form& form = window_->form();
    if (form.hasDrawing()) {  // what the form's code drew, under the controls
      // This painter ends with the block, before the form's Paint code runs, because a widget
      // takes only one active painter at a time.
      QPainter p(this);
      p.drawImage(0, 0, pictures::ToQImage(form.image()));
    }
    Run(window_->alive, [&] { input::Paint(form); });
  }

 private:
  FormWindow* window_;
};

}  // namespace

FormWindow::FormWindow(QtFrontEnd& frontEnd, Form& form)
    : QWidget(nullptr, Qt::Window), frontEnd_(frontEnd), form_(form), client_(new ClientArea(this)) {
  // The peer deletes the window, so a close must not.
  setAttribute(Qt::WA_DeleteOnClose, false);
  client_->setAutoFillBackground(true);
  // Without tracking, Qt sends moves only while a button is held, and MouseMove would not be
  // raised for plain pointer movement.
  client_->setMouseTracking(true);
  setObjectName(QString::fromStdString(form.name()));
}

QMenuBar* FormWindow::menuBar() {
  if (!menuBar_) {
    menuBar_ = new QMenuBar(this);
    // Keeps the bar inside the window, where layoutChildren gives it its place, rather than in a
    // desktop's global menu bar.
    menuBar_->setNativeMenuBar(false);
    menuBar_->show();
    layoutChildren();
  }
  return menuBar_;
}

QMenuBar* FormWindow::newMenuBar() {
  if (menuBar_) {
    menuBar_->hide();
    menuBar_->deleteLater();  // a menu of it may be delivering the click that rebuilt it
    menuBar_ = nullptr;
  }
  return menuBar();
}

// A bar without a visible menu takes no room, so the client area then starts at the top.
int FormWindow::menuBarHeight() const {
  if (!menuBar_) return 0;
  for (QAction* a : menuBar_->actions())
    if (a->isVisible()) return menuBar_->sizeHint().height();
  return 0;
}

void FormWindow::layoutChildren() {
  int mh = menuBarHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), mh);
  // In a window 300 pixels high with a bar of 22, the client area starts at 22 and is 278 high. It
  // stops at 0 when the window is lower than the bar.
  client_->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

bool FormWindow::isMenuShortcut(const QKeySequence& keys) const {
  for (Control* c : form_.controls())
    if (c->kind() == Kind::Menu) {
      auto* m = static_cast<const Menu*>(c);
      // Parsed sequences are compared, not their texts, so the spelling in the model need not
      // match Qt's.
      if (!m->shortcut().empty() && ShortcutFor(m->shortcut()) == keys) return true;
    }
  return false;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // the model decides (QueryUnload) and unloads through the front end
  if (alive && *alive) Run(alive, [&] { input::CloseForm(form_); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
  if (!alive || !*alive) return;
  auto* peer = PeerOf(form_);
  // The flags cover events sent while the model's values are being applied; an event that comes
  // later is caught by the comparison below.
  if (applying || !peer || peer->syncing || !isVisible()) return;
  // Reverses syncGeometry: the form's size includes border and caption, the widget's does not.
  // With a border of 4 and a caption of 20, a widget of 392 by 272 is a form of 400 by 300.
  int w = width() + 2 * BorderPixels(form_);
  int h = height() + 2 * BorderPixels(form_) + CaptionPixels(form_);
  // Compared in pixels, because a size in twips need not be a whole number of them. At 15 twips a
  // pixel, a width of 6007 shows as 400 pixels and would otherwise come back as 6000.
  if (w == TwipsToPixels(form_.width()) && h == TwipsToPixels(form_.height())) return;
  Run(peer->alive, [&] { input::ResizeForm(form_, PixelsToTwips(w), PixelsToTwips(h)); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!alive || !*alive) return;
  auto* peer = PeerOf(form_);
  if (applying || !peer || peer->syncing || !isVisible()) return;
  // Without positions from the window system the form keeps the one it was
  // given (a stored position is written back as it was read).
  if (!PlatformReportsPositions()) return;
  // pos() counts from the window's frame, as the move() in syncGeometry does, so both mean the
  // same corner.
  QPoint p = pos();
  if (p.x() == TwipsToPixels(form_.left()) && p.y() == TwipsToPixels(form_.top())) return;
  Run(peer->alive, [&] { input::MoveForm(form_, PixelsToTwips(p.x()), PixelsToTwips(p.y())); });
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!alive || !*alive) return;
  auto* peer = PeerOf(form_);
  if (!peer || peer->syncing) return;
  if (event->type() == QEvent::WindowStateChange) {
    // Minimised is tested first, since Qt can keep the maximised state set on a window that is
    // minimised.
    int state = isMinimized() ? vbMinimized : isMaximized() ? vbMaximized : vbNormal;
    if (state != form_.windowState()) Run(peer->alive, [&] { input::SetWindowState(form_, state); });
  } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    Run(peer->alive, [&] { input::Activate(form_); });
  }
}

// ---- The form's peer -------------------------------------------------------

FormPeer::FormPeer(QtFrontEnd& fe, Form& form) : QtPeer(fe, form) {
  auto* w = new FormWindow(fe, form);
  w->alive = alive;
  widget_ = w;
  // As a child of the client area the router goes when it does. It consumes the mouse events, so
  // they do not travel on to the window.
  w->client()->installEventFilter(new EventRouter(*this, true, true, true, w->client()));
}

Qt::WindowFlags FormPeer::flags() const {
  const Form& f = form();
  Qt::WindowFlags fl = Qt::Window;
  if (f.borderStyle() == 0) return fl | Qt::FramelessWindowHint;
  // CustomizeWindowHint switches off Qt's default decorations, leaving just the title and the
  // buttons added below.
  fl |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (f.controlBox()) {
    fl |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (f.minButton()) fl |= Qt::WindowMinimizeButtonHint;
    if (f.maxButton() && f.borderStyle() == 2) fl |= Qt::WindowMaximizeButtonHint;
  }
  return fl;
}

void FormPeer::syncGeometry() {
  FormWindow* w = window();
  if (!w) return;
  const Form& f = form();
  int border = BorderPixels(f), caption = CaptionPixels(f);
  // At least one pixel remains when border and caption use up the form's whole size.
  QSize size(std::max(1, TwipsToPixels(f.width()) - 2 * border),
             std::max(1, TwipsToPixels(f.height()) - 2 * border - caption));
  w->layoutChildren();
  w->applying = true;
  w->move(TwipsToPixels(f.left()), TwipsToPixels(f.top()));
  if (f.borderStyle() == 2) {
    // Lifts the limits that setFixedSize left behind if the border style was a fixed one before.
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A maximised or minimised window keeps the size its state gives it.
    if (f.windowState() == vbNormal) w->resize(size);
  } else {
    w->setFixedSize(size);
  }
  // Qt holds back the resize event of a hidden window until it is shown, so the children are
  // placed here directly.
  w->layoutChildren();
  w->applying = false;
}

void FormPeer::sync(PropertyId property) {
  FormWindow* w = window();
  if (!w) return;
  syncing = true;
  const Form& f = form();
  // An empty property stands for all of them.
  bool all = property.empty();
  if (all || property == prop::Caption) w->setWindowTitle(QString::fromStdString(f.caption()));
  if (all || property == prop::BackColor || property == prop::ForeColor) {
    QPalette pal = w->client()->palette();
    pal.setColor(QPalette::Window, ToQColor(f.backColor()));
    // Reads the background just set, so the two steps must stay in this order.
    pal.setColor(QPalette::WindowText, TextColorOn(pal.color(QPalette::Window), f.foreColor()));
    w->client()->setPalette(pal);
  }
  if (all || property == prop::Font) w->client()->setFont(ToQFont(f.font()));
  if (all || property == prop::Image) w->client()->update();
  if (all || property == prop::Enabled) w->setEnabled(f.enabled());
  if (all || property == prop::MousePointer) {
    if (f.mousePointer() == vbDefault)
      w->client()->unsetCursor();
    else
      w->client()->setCursor(CursorFor(f.mousePointer()));
  }
  if (all || property == prop::Icon) {
    QString icon = QString::fromStdString(f.icon());
    w->setWindowIcon(!icon.isEmpty() && QFile::exists(icon) ? pictures::IconFromFile(icon) : QIcon());
  }
  if (all || property == prop::BorderStyle || property == prop::ControlBox || property == prop::MinButton ||
      property == prop::MaxButton) {
    Qt::WindowFlags fl = flags();
    // setWindowFlags hides a visible window, so it is called only for a real change and the window
    // is shown again after it.
    if (w->windowFlags() != fl) {
      bool shown = w->isVisible();
      w->setWindowFlags(fl);
      if (shown) w->show();
    }
  }
  if (all || property == prop::WindowState) {
    Qt::WindowStates st = f.windowState() == vbMinimized   ? Qt::WindowMinimized
                          : f.windowState() == vbMaximized ? Qt::WindowMaximized
                                                           : Qt::WindowNoState;
    // Wayland lets a program minimise its window but never bring it back:
    // there the window stays up while the form counts as minimised.
    if (st == Qt::WindowMinimized && !PlatformRestoresMinimized()) st = Qt::WindowNoState;
    // Only these two bits are compared; windowState() may also carry others, such as the active
    // one.
    if ((w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != st) w->setWindowState(st);
  }
  // Runs for each property and before `syncing` is cleared, so the moves and resizes it causes are
  // not taken for the user's.
  syncGeometry();
  syncing = false;
}

}  // namespace fh::forms_qt
