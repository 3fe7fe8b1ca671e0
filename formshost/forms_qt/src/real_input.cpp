// The actions of a real-window run as real input: mouse presses and releases
// at the control's place in its window, as the window system delivers them;
// keys to the widget with the focus; menus through the menu bar; drags through
// the drag overlay. An action whose target the user could not reach on screen
// (no widget, hidden, disabled, covered, behind a modal window) is refused.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QUrl>
#include <QWindow>
#include <set>
#include <stdexcept>

#include "formshost/forms/controls.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "peers.h"
#include "script_window.h"

// NOLINTNEXTLINE(readability-identifier-naming)
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace fh::forms_qt {

namespace {

[[noreturn]] void Refuse(const std::string& message) { throw std::invalid_argument(message); }

std::string Who(const Object& o) { return o.index() < 0 ? o.name() : o.name() + "(" + std::to_string(o.index()) + ")"; }

// A position in the scale of o's mouse events, in pixels (the inverse of PixelsToEventScale).
double ToPixels(const Object& o, double v) {
  const Object& owner =
      o.kind() == Kind::Form || o.kind() == Kind::PictureBox ? o : static_cast<const Control&>(o).container();
  return owner.scaleMode() == vbPixels ? v : v / 15.0;
}

Qt::MouseButton QtButton(int button) {
  if (button == vbRightButton) return Qt::RightButton;
  if (button == vbMiddleButton) return Qt::MiddleButton;
  return Qt::LeftButton;
}

Qt::KeyboardModifiers QtModifiers(int shift) {
  Qt::KeyboardModifiers m;
  if (shift & vbShiftMask) m |= Qt::ShiftModifier;
  if (shift & vbCtrlMask) m |= Qt::ControlModifier;
  if (shift & vbAltMask) m |= Qt::AltModifier;
  return m;
}

// The Qt key of a key code and the text it types.
int QtKey(int code, int shift, QString& text) {
  text.clear();
  const bool chord = shift & (vbCtrlMask | vbAltMask);
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
    if (!chord) text = QChar((shift & vbShiftMask) || code <= '9' ? code : code - 'A' + 'a');
    return code;
  }
  if (code == vbKeyTab) return text = "\t", Qt::Key_Tab;
  if (code == vbKeySpace) return text = " ", Qt::Key_Space;
  if (code == vbKeyReturn) return text = "\r", Qt::Key_Return;
  if (code == vbKeyEscape) return text = "\x1b", Qt::Key_Escape;
  if (code == vbKeyBack) return text = "\b", Qt::Key_Backspace;
  for (int key = Qt::Key_Escape; key <= Qt::Key_F12; ++key)
    if (SpecialKeyCode(key) == code) return key;
  return 0;
}

void WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < kRealWindowWaitMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

class RealInput final : public ScriptInput {
 public:
  explicit RealInput(QtFrontEnd& fe) : fe_(fe) {}

  void click(Object& t) override { clickAtPixel(t, nullptr, false); }
  void dblClick(Object& t) override { clickAtPixel(t, nullptr, true); }

  void clickAt(Object& t, double x, double y, bool twice) override {
    const QPointF at(ToPixels(t, x), ToPixels(t, y));
    clickAtPixel(t, &at, twice);
  }

  void mouse(Object& t, MouseStep step, int button, double x, double y) override {
    QWidget& w = reach(t);
    const QPointF at(ToPixels(t, x), ToPixels(t, y));
    const Qt::MouseButton b = QtButton(button);
    const bool held = QGuiApplication::mouseButtons() & b;
    if (step == MouseStep::kMove) {
      // A move over a control with no button down meets the widget on top at that point.
      if (!button) notCovered(t, w, at);
      return sendDirect(w, at, button ? Qt::MouseButtons(b) : Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    }
    if (step == MouseStep::kPress) inside(t, w, at);
    if (step == MouseStep::kPress || !held) notCovered(t, w, at);  // a held button's release goes to its widget
    if (step == MouseStep::kPress) {
      MouseTime(1000);
      send(w, at, b, b, QEvent::MouseButtonPress);
    } else if (held) {
      send(w, at, Qt::NoButton, b, QEvent::MouseButtonRelease);  // to the widget that took the press
    } else {
      // A release with no press before it (pressed before the script began).
      sendDirect(w, at, Qt::NoButton, b, QEvent::MouseButtonRelease);
    }
  }

  void clickPixel(Control& c, int x, int y, const std::function<void()>&) override {
    QWidget& w = reach(c);
    const QPointF at(x + 0.5, y + 0.5);
    notCovered(c, w, at);
    pressAndRelease(w, at, false);
  }

  void typeText(Control& c, std::string_view text) override {
    TypeKeys(focused(c), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }

  void key(Control& c, int code, int shift) override {
    QString text;
    const int key = QtKey(code, shift, text);
    if (!key) Refuse("the key code " + std::to_string(code) + " is no key of the keyboard");
    PressKey(focused(c), key, QtModifiers(shift), text);
  }

  void focus(Control& c) override { focused(c); }

  void compose(Control& c, const std::string& preedit) override { inputMethod(c, preedit, {}); }
  void commitText(Control& c, const std::string& text) override { inputMethod(c, {}, text); }

  void selectItem(ListControl& l, int index) override {
    QWidget& w = reach(l);
    if (auto* combo = qobject_cast<QComboBox*>(&w)) return pickFromCombo(l, *combo, index);
    auto* list = qobject_cast<QListWidget*>(&w);
    if (!list || index < 0 || index >= list->count())
      Refuse(Who(l) + ": only an item of a list can be picked by real input");
    list->scrollToItem(list->item(index));
    const QRect r = list->visualItemRect(list->item(index));
    pressAndRelease(*list->viewport(), QRectF(r).center(), false);
  }

  void scroll(ScrollBar& bar, int value) override {
    auto* w = qobject_cast<QScrollBar*>(&reach(bar));
    if (!w) Refuse(Who(bar) + " has no scroll bar on screen");
    // Where the thumb is let go: the bar moves as it does under the mouse.
    w->setSliderDown(true);
    w->setSliderPosition(value);
    w->setSliderDown(false);
  }

  void menuChoose(Menu& item) override {
    std::vector<Menu*> chain;
    for (Menu* m = &item; m; m = m->parentMenu()) chain.insert(chain.begin(), m);
    auto* peer = dynamic_cast<FormPeer*>(item.form().peer.get());
    FormWindow* window = peer ? peer->window() : nullptr;
    if (!window || !window->hasMenuBar()) Refuse(Who(item) + ": its form has no menu bar on screen");
    dismissPopup();
    notBehindModal(*window, item);
    activate(*window);
    QMenuBar* bar = window->menuBar();
    QAction* top = shownAction(*chain.front());
    // The item is chosen when its action triggers (a menu with items opens instead).
    // What it does may unload the form and its menus: nothing of them is read after.
    const bool leaf = item.items().empty();
    const std::string name = Who(item);
    bool chosen = false;
    QObject guard;
    if (QAction* last = MenuActionOf(item); last && leaf)
      QObject::connect(last, &QAction::triggered, &guard, [&chosen] { chosen = true; });
    const QRect place = bar->actionGeometry(top);
    if (place.isEmpty()) Refuse(Who(*chain.front()) + " is not on the menu bar");
    QMenu* menu = top->menu();
    // Its access key where it has one of its own ("ファイル(&F)": Alt+F), else a click.
    if (const int key = ownAccessKey(*bar, top)) {
      QWidget* focus = QApplication::focusWidget();
      PressKey(focus && focus->window() == window ? *focus : *window, key, Qt::AltModifier, "");
    } else {
      pressAndRelease(*bar, QRectF(place).center(), false);
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
      if (!menu) Refuse(Who(*chain[i - 1]) + " did not open");
      WaitUntil([menu] { return menu->isVisible(); });
      if (!menu->isVisible()) Refuse(Who(*chain[i - 1]) + " did not open");
      QAction* a = shownAction(*chain[i]);
      QMenu* next = i + 1 < chain.size() ? a->menu() : nullptr;
      // In the open menu: the item's access key, else a click on it.
      if (const int key = ownAccessKey(*menu, a))
        PressKey(*menu, key, {}, QString(QChar(key)).toLower());
      else
        pressAndRelease(*menu, QRectF(menu->actionGeometry(a)).center(), false);
      menu = next;
    }
    if (leaf && !chosen) Refuse(name + " was not chosen by its access key or a click on screen");
  }

  // The key of the action's access key when no other shown action of `where` has it.
  static int ownAccessKey(QWidget& where, QAction* action) {
    const int key = AccessKeyOf(action->text().section('\t', 0, 0).toStdString());
    if (!key) return 0;
    for (QAction* other : where.actions())
      if (other != action && other->isVisible() && AccessKeyOf(other->text().toStdString()) == key) return 0;
    return key;
  }

  void popupChoose(Menu& item) override {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup) Refuse("the popup menu is not open on screen");
    for (QAction* a : popup->actions()) {
      if (a->text().toStdString() != item.caption()) continue;
      if (!a->isEnabled()) Refuse(Who(item) + " is disabled in the popup menu");
      return pressAndRelease(*popup, QRectF(popup->actionGeometry(a)).center(), false);
    }
    Refuse(Who(item) + " is not in the popup menu on screen");
  }

  void closeForm(Form& form) override {
    QWidget* w = fe_.window(form);
    if (!w || !w->isVisible()) Refuse(form.name() + " is not shown on screen");
    dismissPopup();
    notBehindModal(*w, form);
    w->close();
  }

  void dragDrop(Object& target, double x, double y) override {
    QWidget& w = reach(target);
    Control* source = DragSource();
    QWidget* from = source ? fe_.widget(*source) : nullptr;
    if (from && from->window() != w.window()) Refuse(Who(target) + " is in another window than the drag's source");
    const QPointF at(ToPixels(target, x), ToPixels(target, y));
    inside(target, w, at);
    send(w, at, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
    send(w, at, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
  }

  void dropFiles(Object& target, const std::vector<std::string>& paths) override {
    QWidget* w = fe_.window(target.form());
    if (!w || !w->isVisible()) Refuse(target.form().name() + " is not shown on screen");
    notBehindModal(*w, target);
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    const QPoint at = w->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, {});
    QApplication::sendEvent(w, &enter);
    if (!enter.isAccepted()) Refuse(target.form().name() + " takes no dropped files on screen");
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, {});
    QApplication::sendEvent(w, &drop);
  }

 private:
  // The widget the user meets for `o`: a form's client area, a control's own widget.
  QWidget& widgetOf(const Object& o) {
    QWidget* w = nullptr;
    if (o.kind() == Kind::Form) {
      auto* peer = dynamic_cast<FormPeer*>(o.peer.get());
      w = peer && peer->window() ? peer->window()->client() : nullptr;
    } else {
      w = fe_.widget(o);
    }
    if (!w) Refuse(Who(o) + " has no window of its own on screen: it takes no real input");
    return *w;
  }

  // A popup menu left open is closed by the next thing the user does
  // elsewhere: Esc, so that the action reaches its own target.
  void dismissPopup() {
    for (int guard = 0; guard < 4; ++guard) {
      QWidget* popup = QApplication::activePopupWidget();
      if (!popup) return;
      PressKey(*popup, Qt::Key_Escape, {}, "\x1b");
      if (QApplication::activePopupWidget() == popup) popup->close();
    }
  }

  QWidget& reach(Object& o) {
    dismissPopup();
    QWidget& w = widgetOf(o);
    if (!w.isVisible()) Refuse(Who(o) + " is not shown on screen");
    if (!w.isEnabled()) Refuse(Who(o) + " is disabled on screen");
    notBehindModal(w, o);
    activate(*w.window());
    return w;
  }

  void notBehindModal(QWidget& w, const Object& o) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != w.window())
      Refuse(Who(o) + " is behind the modal window \"" + modal->windowTitle().toStdString() + "\"");
  }

  // A click on the window makes it the active one, as the desktop does.
  void activate(QWidget& window) {
    if (QApplication::activeWindow() == &window) return;
    window.activateWindow();
    WaitUntil([&window] { return QApplication::activeWindow() == &window; });
  }

  // The widgets of the model's objects, so that a point can tell whose it is.
  bool isObjectWidget(QWidget* w) {
    for (Form* f : Forms()) {
      for (Control* c : f->controls())
        if (fe_.widget(*c) == w) return true;
    }
    return false;
  }

  // Whether a press at `at` of w reaches w (or a part of it that is no other control).
  bool reaches(QWidget& w, QPointF at) {
    QWidget* top = w.window();
    QWidget* hit = top->childAt(w.mapTo(top, at.toPoint()));
    for (QWidget* p = hit; p; p = p->parentWidget()) {
      if (p == &w) return true;
      if (isObjectWidget(p)) return false;
    }
    return false;
  }

  // A press or a drop meets the control only inside it.
  void inside(const Object& o, QWidget& w, QPointF at) {
    if (!QRectF(w.rect()).contains(at))
      Refuse("the point " + std::to_string(qRound(at.x())) + "," + std::to_string(qRound(at.y())) +
             " (pixels) is outside " + Who(o) + " on screen");
  }

  void notCovered(const Object& o, QWidget& w, QPointF at) {
    if (reaches(w, at)) return;
    QWidget* top = w.window();
    QWidget* hit = top->childAt(w.mapTo(top, at.toPoint()));
    std::string other = "another widget";
    for (Form* f : Forms())
      for (Control* c : f->controls())
        for (QWidget* p = hit; p; p = p->parentWidget())
          if (fe_.widget(*c) == p && other == "another widget") other = Who(*c);
    Refuse(Who(o) + " is covered by " + other + " on screen");
  }

  // A point of w that reaches it: its middle, else the first free one of a grid over it.
  QPointF freePoint(const Object& o, QWidget& w) {
    const QPointF middle = QRectF(w.rect()).center();
    if (reaches(w, middle)) return middle;
    for (int j = 1; j < 8; ++j)
      for (int i = 1; i < 8; ++i) {
        const QPointF p(w.width() * i / 8.0, w.height() * j / 8.0);
        if (reaches(w, p)) return p;
      }
    notCovered(o, w, middle);
    return middle;
  }

  void clickAtPixel(Object& t, const QPointF* at, bool twice) {
    QWidget& w = reach(t);
    const QPointF p = at ? *at : freePoint(t, w);
    inside(t, w, p);
    notCovered(t, w, p);
    pressAndRelease(w, p, twice);
  }

  void send(QWidget& w, QPointF at, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type) {
    QWidget* top = w.window();
    QWindow* handle = top->windowHandle();
    if (!handle) Refuse("the window of " + top->windowTitle().toStdString() + " is not on screen");
    const QPointF local = QPointF(w.mapTo(top, QPoint(0, 0))) + at;
    qt_handleMouseEvent(handle, local, handle->mapToGlobal(local), state, button, type, {}, MouseTime(0));
  }

  void sendDirect(QWidget& w, QPointF at, Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type) {
    QWidget* top = w.window();
    QWidget* hit = top->childAt(w.mapTo(top, at.toPoint()));
    if (!hit) hit = &w;
    const QPointF local = QPointF(hit->mapFrom(&w, QPoint(0, 0))) + at;
    QMouseEvent event(type, local, hit->mapToGlobal(local), button, state, Qt::NoModifier);
    QApplication::sendEvent(hit, &event);
  }

  void pressAndRelease(QWidget& w, QPointF at, bool twice) {
    QPointer<QWidget> alive(&w);
    MouseTime(1000);  // apart from the click before: no double click
    for (int n = 0; n < (twice ? 2 : 1) && alive; ++n) {
      send(w, at, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
      if (alive) send(w, at, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
      MouseTime(10);
    }
  }

  // The widget that takes the keys of c: c's widget, given the focus as a
  // click would give it when it has not the focus yet.
  QWidget& focused(Control& c) {
    QWidget& w = reach(c);
    QWidget* now = QApplication::focusWidget();
    if (!now || (now != &w && !w.isAncestorOf(now))) {
      clickFocusWidget(w).setFocus(Qt::MouseFocusReason);
      now = QApplication::focusWidget();
      if (!now || (now != &w && !w.isAncestorOf(now))) Refuse(Who(c) + " does not take the focus on screen");
    }
    return *now;
  }

  // A click on the combo box's button opens its list; a click on the item picks it.
  void pickFromCombo(const Object& o, QComboBox& combo, int index) {
    if (index < 0 || index >= combo.count()) Refuse(Who(o) + ": only an item of the list can be picked by real input");
    const QPointF button(combo.width() - 6.5, combo.height() / 2.0);
    notCovered(o, combo, button);
    pressAndRelease(combo, button, false);
    QAbstractItemView* view = combo.view();
    WaitUntil([view] { return view->isVisible(); });
    if (!view->isVisible()) Refuse("the list of " + Who(o) + " did not open");
    const QModelIndex item = view->model()->index(index, combo.modelColumn(), combo.rootModelIndex());
    view->scrollTo(item);
    pressAndRelease(*view->viewport(), QRectF(view->visualRect(item)).center(), false);
  }

  // The part of w that a click in its middle gives the focus (a grid's cells, not its frame).
  QWidget& clickFocusWidget(QWidget& w) {
    QWidget* top = w.window();
    QWidget* hit = top->childAt(w.mapTo(top, w.rect().center()));
    for (QWidget* p = hit; p && p != &w && w.isAncestorOf(p); p = p->parentWidget())
      if (p->focusPolicy() & Qt::ClickFocus) return *p;
    return w;
  }

  QAction* shownAction(Menu& m) {
    QAction* a = MenuActionOf(m);
    if (!a || !a->isVisible()) Refuse(Who(m) + " is not shown in the menus on screen");
    if (!a->isEnabled()) Refuse(Who(m) + " is disabled in the menus on screen");
    return a;
  }

  void inputMethod(Control& c, const std::string& preedit, const std::string& commit) {
    QWidget& w = focused(c);
    QList<QInputMethodEvent::Attribute> attributes;
    const QString shown = QString::fromStdString(preedit);
    if (!shown.isEmpty()) {
      QTextCharFormat underline;
      underline.setFontUnderline(true);
      const auto n = static_cast<int>(shown.size());
      attributes = {{QInputMethodEvent::TextFormat, 0, n, underline}, {QInputMethodEvent::Cursor, n, 1, {}}};
    }
    QInputMethodEvent event(shown, attributes);
    event.setCommitString(QString::fromStdString(commit));
    QApplication::sendEvent(&w, &event);
  }

  QtFrontEnd& fe_;
};

}  // namespace

std::unique_ptr<ScriptInput> MakeRealInput(QtFrontEnd& frontEnd) { return std::make_unique<RealInput>(frontEnd); }

}  // namespace fh::forms_qt
