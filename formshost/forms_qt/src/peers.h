// The widgets the Qt front end hangs on forms and controls (private).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "formshost/forms/control.h"
#include "formshost/forms/form.h"

class QAction;
class QMenuBar;
class QKeySequence;

namespace fh {
class Menu;
}

namespace fh::forms_qt {

class QtFrontEnd;
class FormWindow;

// The peer of a form or control. `alive` turns false when the peer goes (the
// object was unloaded), so code that ran model events can tell whether the
// object may still be touched.
class QtPeer : public Peer {
 public:
  QtPeer(QtFrontEnd& frontEnd, Object& object);
  ~QtPeer() override;
  // Brings the widget in line with the model; `property` is what changed
  // (empty for everything).
  virtual void sync(PropertyId property) = 0;
  virtual QWidget* widget() const { return widget_; }
  // The widget that holds contained controls (a frame, a picture box).
  virtual QWidget* containerWidget() const { return widget_; }
  // One change of a list's items (list kinds apply it alone; others sync).
  virtual void listChanged(const ListChange& change) {
    (void)change;
    sync(prop::List);
  }

  Object& object;
  QtFrontEnd& frontEnd;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // The context of every connection to the widget's signals: they end with the peer.
  std::unique_ptr<QObject> guard = std::make_unique<QObject>();
  bool syncing = false;  // model → widget in progress: widget signals are not user input

 protected:
  QPointer<QWidget> widget_;
};

// Runs `action` as one event when the peer's object is still loaded.
void Run(const std::shared_ptr<bool>& alive, const std::function<void()>& action);

// The ordinary control peer: geometry, visibility, colours, font and pointer
// from the model, mouse and focus routed back; each kind adds its own part.
class ControlPeer : public QtPeer {
 public:
  ControlPeer(QtFrontEnd& frontEnd, Control& control, QWidget* widget);
  void sync(PropertyId property) override;
  Control& control() const { return static_cast<Control&>(object); }

 protected:
  virtual void syncKind(PropertyId property) { (void)property; }
  // Whether a mouse click on the widget raises Click (labels, pictures, frames);
  // buttons raise it from their own signal.
  virtual bool clickFromMouse() const { return true; }
  virtual void syncGeometry();
  void syncColors(QWidget* w, bool background);
  // Routes mouse and focus events of `w` (the widget or its viewport) to the model.
  void route(QWidget* w, bool click, bool dblClick, bool consume);
  // Routes the keys of `w` through the model (kinds other than text boxes).
  void routeKeys(QWidget* w);
  // Twips (the model's geometry) in pixels.
  static int pixels(int twips);
};

// Routes the mouse, focus and activation events of a widget to its object:
// MouseDown/MouseUp/MouseMove in twips, Click on a left release inside
// (when `click`), DblClick (when `dblClick`). `consume` keeps the events from the widget (labels,
// the form's client area), else the widget handles them too.
class EventRouter : public QObject {
 public:
  EventRouter(QtPeer& peer, bool click, bool dblClick, bool consume, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Object& object_;
  std::shared_ptr<bool> alive_;
  bool click_, dblClick_, consume_, pressed_ = false;
};

// The model's code of a Qt key that makes no plain text (Enter, Back, Del,
// Esc, arrows, page keys, F-keys; 0 for the others).
int SpecialKeyCode(int qtKey);
// Whether a key's text is something typed (no control characters).
bool IsTypedText(const QString& text);

// Routes the keys of a control that is not a text box through the model
// (KeyDown, KeyPress, what the key does, KeyUp). Keys the model acts on for
// the kind are kept from the widget; the others (Tab, page keys in a list,
// F4 in a combo box, ...) reach the widget after the model's events.
class KeyRouter : public QObject {
 public:
  KeyRouter(QtPeer& peer, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Control& control_;
  std::shared_ptr<bool> alive_;
};

// The widget that holds a control: its container's, else the form's client area.
QWidget* ContainerWidgetOf(Control& control);

// The peer registry: each kind (its fh::Kind) registers the maker of its
// peer, once, from its own source file:
//   const PeerRegistration kLabel{Kind::Label, MakerFor<LabelPeer, Label>()};
// A kind without a maker is a fault of the program (a binding not linked):
// its first control stops the program with a message naming the kind.
using PeerMaker = std::unique_ptr<QtPeer> (*)(QtFrontEnd& frontEnd, Control& control, QWidget* parent);
void RegisterPeer(Kind kind, PeerMaker maker);
PeerMaker FindPeerMaker(Kind kind);
struct PeerRegistration {
  PeerRegistration(Kind kind, PeerMaker maker) { RegisterPeer(kind, maker); }
};
template <class P, class Model>
PeerMaker MakerFor() {
  return [](QtFrontEnd& fe, Control& c, QWidget* parent) -> std::unique_ptr<QtPeer> {
    return std::make_unique<P>(fe, static_cast<Model&>(c), parent);
  };
}

// The menu bar's or menu's action of a menu item (nullptr without one).
QAction* MenuActionOf(const Menu& item);
// Whether timers run on Qt's clock (true) or a scripted run's simulated one,
// which fires them itself.
void SetTimersOnQtClock(bool onQtClock);

// Creates the peer of a control in its form's window (nullptr for kinds without one).
std::unique_ptr<QtPeer> MakeControlPeer(QtFrontEnd& frontEnd, Control& control, QWidget* parent);
std::unique_ptr<QtPeer> MakeTextPeer(QtFrontEnd& frontEnd, Control& control, QWidget* parent);

// The top-level window of a form: an optional menu bar and the client area.
class FormWindow : public QWidget {
 public:
  FormWindow(QtFrontEnd& frontEnd, Form& form);
  Form& form() const { return form_; }
  QWidget* client() const { return client_; }
  QMenuBar* menuBar();     // made on first use
  QMenuBar* newMenuBar();  // a fresh, empty one (the old one goes later)
  bool hasMenuBar() const { return menuBar_ != nullptr; }
  int menuBarHeight() const;
  void layoutChildren();
  // Whether `keys` is the shortcut of one of the form's menu items.
  bool isMenuShortcut(const QKeySequence& keys) const;
  bool applying = false;        // geometry from the model: no reports back
  std::shared_ptr<bool> alive;  // the form's peer is still there

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  [[maybe_unused]] QtFrontEnd& frontEnd_;
  Form& form_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
};

class FormPeer : public QtPeer {
 public:
  FormPeer(QtFrontEnd& frontEnd, Form& form);
  void sync(PropertyId property) override;
  FormWindow* window() const { return static_cast<FormWindow*>(widget_.data()); }
  QWidget* containerWidget() const override { return window() ? window()->client() : nullptr; }
  Form& form() const { return static_cast<Form&>(object); }
  void syncGeometry();

 private:
  Qt::WindowFlags flags() const;
};

// Menus: the menu bar is rebuilt whole when items come or go (`leaving` is
// an item about to be removed).
void BuildMenus(QtFrontEnd& frontEnd, Form& form, const Control* leaving = nullptr);

// The frame around a form inside its designed size, in pixels: the border on
// each side and the caption (the menu bar comes below it). The window manager
// draws its frame and caption outside the window, so both are 0 here: a form
// shows the whole designed area, and the controls placed near its bottom edge
// stay visible. The same as the headless front end's, so layouts agree.
inline int BorderPixels(const Form&) { return 0; }
inline int CaptionPixels(const Form&) { return 0; }

// The peer of `object` when it is one of ours.
// Whether the window system tells where top-level windows are (X11 does;
// Wayland keeps it from programs, which then see every window at 0, 0).
bool PlatformReportsPositions();
// Whether a program may minimise its window and restore it later (Wayland
// has no way back from minimised but the user's).
bool PlatformRestoresMinimized();

inline QtPeer* PeerOf(const Object& object) { return dynamic_cast<QtPeer*>(object.peer.get()); }
ControlEvents* EventsOf(Object& object);

}  // namespace fh::forms_qt
