// The controls' names and roles for the desktop's accessibility interface
// (private to the Qt front end).
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "formshost/forms/accessible.h"

namespace fh::forms_qt {

// Gives the control's widget the role of its kind; again whenever the role
// may have changed (an image's name makes it a picture button).
void SetAccessibleRole(QWidget* w, const Control& c);
// The name of the control now (its caption, tip or the label before it).
void SyncAccessibleName(QWidget* w, const Control& c);

// A widget that shows a row of tabs: `tabs` tells their texts and which one
// is current (-1 none), asked each time a screen reader looks.
struct PageTabs {
  std::vector<std::string> texts;
  int current = -1;
};
void SetPageTabs(QWidget* w, std::function<PageTabs()> tabs);

// What the accessibility interface reports for a widget (tests).
AccessibleRole RoleReported(QWidget* w);
std::string NameReported(QWidget* w);
// Its children, each "name", with " (selected)" for a selected one.
std::vector<std::string> ChildrenReported(QWidget* w);

}  // namespace fh::forms_qt
