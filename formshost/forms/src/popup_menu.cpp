/*
 * Keeps track of the one popup menu that is open: PopupMenu records it, raises its Click and hands
 * it to the handler, and PopupChoose closes it and raises the chosen item's Click.
 */
#include "formshost/forms/popup_menu.h"

#include "runtime.h"

namespace fh {

namespace {

PopupMenuHandler& Handler() {
  static PopupMenuHandler handler;
  return handler;
}

Menu*& Open() {
  static Menu* open = nullptr;
  return open;
}

}  // namespace

void SetPopupMenuHandler(PopupMenuHandler handler) { Handler() = std::move(handler); }

Menu* OpenPopupMenu() { return Open(); }

// Walks up the parents, so items of submenus count too; the popup itself does not.
bool InOpenPopupMenu(const Menu& item) {
  for (const Menu* m = &item; m; m = m->parentMenu())
    if (m == Open()) return m != &item;
  return false;
}

void PopupMenu(Menu& menu) {
  Open() = &menu;
  menu.Click.raise();  // as a menu title opening: programs set Checked here
  if (Handler()) Handler()(menu);
}

// Gives for example "PopupMenu mnuEdit: Cut | - | Paste (disabled)"; hidden items leave no gap.
std::string PopupMenuText(const Menu& menu) {
  std::string text = "PopupMenu " + menu.name() + ":";
  bool first = true;
  for (const Menu* item : menu.items()) {
    if (!item->visible()) continue;
    text += first ? " " : " | ";
    first = false;
    text += item->isSeparator() ? "-" : item->caption();
    if (item->checked()) text += " (checked)";
    if (!item->enabled()) text += " (disabled)";
  }
  return text;
}

namespace input {

void PopupChoose(Menu& item) {
  if (!InOpenPopupMenu(item)) return;
  // Cleared before Click runs, so that a popup opened by the item's handler stays recorded.
  Open() = nullptr;
  DispatchInput([&] {
    if (item.visible() && item.enabled() && !item.isSeparator()) item.Click.raise();
  });
}

}  // namespace input

}  // namespace fh
