// Popup menus in the Qt front end: a QMenu made from the model's items at
// the mouse pointer; the chosen item goes back through the model.
#include "formshost/forms/popup_menu.h"

#include <QMenu>
#include <QPointer>

#include "formshost/control_host_qt/pointer.h"
#include "formshost/forms/event.h"
#include "popup_menus.h"

namespace fh::forms_qt {

void ShowPopupMenu(Menu& menu) {
  // A menu of the window the mouse was last over: on Wayland a menu is placed
  // within the window it belongs to.
  auto* popup = new QMenu(fh::control_host_qt::PointerWindow());
  popup->setAttribute(Qt::WA_DeleteOnClose);
  for (Menu* item : menu.items()) {
    if (!item->visible()) continue;
    if (item->isSeparator()) {
      popup->addSeparator();
      continue;
    }
    QAction* action = popup->addAction(QString::fromStdString(item->caption()));
    action->setEnabled(item->enabled());
    action->setCheckable(item->checked());
    action->setChecked(item->checked());
    QObject::connect(action, &QAction::triggered, popup, [item] { input::PopupChoose(*item); });
  }
  // Shown without blocking: the handler that asked for it goes on, as a
  // scripted run does; the choice comes as an event of its own.
  // At the position of the click that opened it.
  popup->popup(fh::control_host_qt::PointerOnScreen());
}

void RegisterPopupMenus() { SetPopupMenuHandler(ShowPopupMenu); }

}  // namespace fh::forms_qt
