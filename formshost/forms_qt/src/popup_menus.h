// Popup menus of the Qt front end: a form's PopupMenu shows a real QMenu.
#pragma once

namespace fh::forms_qt {

// Makes PopupMenu calls show the menu at the mouse (the runner calls it at start).
void RegisterPopupMenus();

}  // namespace fh::forms_qt
