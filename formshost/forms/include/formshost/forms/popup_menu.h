// Popup menus: a menu of the form (usually a top-level menu that is not
// visible, so it takes no room in a menu bar) shown at the mouse pointer, as
// a context menu. Choosing one of its items raises the item's Click.
//
// In scripted runs the popup is printed and stays open until the script
// chooses one of its items with `menu Form.mnItem`:
//   PopupMenu mnCalendar: 原典 (checked) | 現行
#pragma once

#include <functional>

#include "formshost/forms/controls.h"

namespace fh {

// Shows the items of `menu` (PopupMenu of the old run time). Returns at once;
// the chosen item's Click comes as an event of its own.
void PopupMenu(Menu& menu);

// How a front end shows a popup (the Qt one: a context menu at the pointer;
// scripted runs: a printed line). Without a handler nothing is shown.
using PopupMenuHandler = std::function<void(Menu& menu)>;
void SetPopupMenuHandler(PopupMenuHandler handler);

// The popup open now, or nullptr; whether `item` is one of its items.
Menu* OpenPopupMenu();
bool InOpenPopupMenu(const Menu& item);
// The popup's line as scripted runs print it.
std::string PopupMenuText(const Menu& menu);

namespace input {
// The user chose an item of the open popup: the popup closes, the item's Click
// runs as one event (when the item is enabled and visible).
void PopupChoose(Menu& item);
}  // namespace input

}  // namespace fh
