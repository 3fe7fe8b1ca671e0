// Popup menus of the Qt front end: a form's PopupMenu shows a real QMenu.
#pragma once

namespace fh {
class Menu;
}

namespace fh::forms_qt {

// Shows `menu` as a QMenu at the mouse, without waiting for the choice.
void ShowPopupMenu(Menu& menu);

// Makes PopupMenu calls show the menu at the mouse (the runner calls it at start).
void RegisterPopupMenus();

}  // namespace fh::forms_qt
