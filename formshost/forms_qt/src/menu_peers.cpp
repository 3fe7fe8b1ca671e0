// Menus: a QMenuBar with the form's menus; opening a menu raises its Click
// (programs set Checked and Enabled of its items there), choosing an item raises
// the item's Click; shortcuts choose items as the model's menuChoose does.
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "formshost/forms/controls.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

// An item counts as showing when it and each menu above it are visible and enabled: an enabled
// item under a disabled menu gives false.
bool Showing(const Menu& m) {
  for (const Menu* p = &m; p; p = p->parentMenu())
    if (!p->visible() || !p->enabled()) return false;
  return true;
}

class MenuPeer : public QtPeer {
 public:
  MenuPeer(QtFrontEnd& fe, Menu& m) : QtPeer(fe, m) {}
  // The shortcut is a child of the window, which outlives a rebuild of the menus; left alone, the
  // old key would stay bound beside the new one. The QPointer is null if the window went first.
  ~MenuPeer() override { delete shortcut; }
  Menu& menu() const { return static_cast<Menu&>(object); }

  void sync(PropertyId) override {
    if (!action) return;
    Menu& m = menu();
    QString text = QString::fromStdString(m.caption());
    // The key here is only text after a tab, which a QMenu draws in its own column; the QShortcut
    // does the work.
    if (!m.shortcut().empty() && m.parentMenu())
      text += '\t' + ShortcutFor(m.shortcut()).toString(QKeySequence::NativeText);
    if (!m.isSeparator()) action->setText(text);
    action->setEnabled(m.enabled());
    action->setVisible(m.visible());
    // An item is checkable only while it is checked, so a click on a checked item makes Qt clear
    // the mark by itself; the triggered handler syncs again to restore the model's state.
    action->setCheckable(m.checked());
    action->setChecked(m.checked());
    if (shortcut) shortcut->setEnabled(Showing(m));
  }

  QPointer<QAction> action;
  QPointer<QShortcut> shortcut;
};

// Adds one item and, by recursion, the items below it. A null `parent` puts the item on the bar
// itself; `leaving` is skipped together with its whole submenu.
void Add(QtFrontEnd& fe, Menu& m, FormWindow* window, QMenuBar* bar, QMenu* parent, const Control* leaving) {
  if (&m == leaving) return;
  auto peer = std::make_unique<MenuPeer>(fe, m);
  MenuPeer* p = peer.get();
  QString caption = QString::fromStdString(m.caption());
  if (m.isSeparator()) {
    p->action = parent ? parent->addSeparator() : bar->addSeparator();
  } else if (!m.items().empty()) {
    QMenu* sub = parent ? parent->addMenu(caption) : bar->addMenu(caption);
    p->action = sub->menuAction();
    QObject::connect(sub, &QMenu::aboutToShow, p->guard.get(), [p] {
      // The handler may unload the form and destroy this peer, so the flag is held by a local copy
      // and not read through `p`.
      auto token = p->alive;
      Run(token, [&] { p->menu().Click.raise(); });
    });
    for (Menu* item : m.items()) Add(fe, *item, window, bar, sub, leaving);
  } else {
    p->action = parent ? parent->addAction(caption) : bar->addAction(caption);
    QObject::connect(p->action, &QAction::triggered, p->guard.get(), [p] {
      auto token = p->alive;
      Run(token, [&] { p->menu().Click.raise(); });
      if (*token) p->sync(prop::Checked);  // Qt toggled a checkable item by itself
    });
  }
  if (!m.shortcut().empty()) {
    p->shortcut = new QShortcut(ShortcutFor(m.shortcut()), window);
    p->shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(p->shortcut, &QShortcut::activated, p->guard.get(), [p] {
      auto token = p->alive;
      Run(token, [&] { input::MenuChoose(p->menu()); });
    });
  }
  // `p` stays valid, as the move hands over ownership without moving the peer. The full sync comes
  // last because it needs the action and the shortcut in place.
  m.peer = std::move(peer);
  p->sync({});
}

}  // namespace

QAction* MenuActionOf(const Menu& item) {
  auto* p = dynamic_cast<MenuPeer*>(item.peer.get());
  return p ? p->action.data() : nullptr;
}

void BuildMenus(QtFrontEnd& fe, Form& form, const Control* leaving) {
  auto* formPeer = dynamic_cast<FormPeer*>(form.peer.get());
  FormWindow* window = formPeer ? formPeer->window() : nullptr;
  if (!window) return;
  std::vector<Menu*> top = form.menuBar();
  for (Control* c : form.controls())
    if (c->kind() == Kind::Menu) c->peer.reset();
  // A form that loses its last menu still gets a fresh, empty bar in place of the old one; only a
  // form that had no bar stops here.
  if (top.empty() && !window->hasMenuBar()) return;
  QMenuBar* bar = window->newMenuBar();
  for (Menu* m : top) Add(fe, *m, window, bar, nullptr, leaving);
  window->layoutChildren();
}

}  // namespace fh::forms_qt
