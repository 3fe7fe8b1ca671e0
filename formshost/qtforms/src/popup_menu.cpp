// Popup menus in the Qt front end: a QMenu made from the model's items at
// the mouse pointer; the chosen item goes back through the model.
#include "formshost/forms/popup_menu.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "formshost/forms/event.h"
#include "popup_menus.h"

namespace fh::qtforms {

namespace {

void ShowPopup(Menu& menu) {
  auto* popup = new QMenu;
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
    QObject::connect(action, &QAction::triggered, popup, [item] { input::popupChoose(*item); });
  }
  // Shown without blocking: the handler that asked for it goes on, as a
  // scripted run does; the choice comes as an event of its own.
  popup->popup(QCursor::pos());
}

}  // namespace

void RegisterPopupMenus() { SetPopupMenuHandler(ShowPopup); }

}  // namespace fh::qtforms
