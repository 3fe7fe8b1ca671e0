// The controls' names and roles for the desktop's accessibility interface
// (private to the Qt front end).
#pragma once

#include <QWidget>
#include <string>

#include "formshost/forms/accessible.h"

namespace fh::qtforms {

// Gives the control's widget the role of its kind (once, as it is made).
void SetAccessibleRole(QWidget* w, const Control& c);
// The name of the control now (its caption, tip or the label before it).
void SyncAccessibleName(QWidget* w, const Control& c);

// What the accessibility interface reports for a widget (tests).
AccessibleRole RoleReported(QWidget* w);
std::string NameReported(QWidget* w);

}  // namespace fh::qtforms
