// The controls' names and roles for the desktop's accessibility interface.
// A widget whose own accessible interface tells the role of its control (a
// push button, a line edit, a list view) keeps it; any other widget of a
// control (a label standing for a picture, a painted 3-D button, the tab
// control) carries the role it should report, and a factory of ours answers
// for it.
#include "accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include "formshost/forms/accessible.h"

namespace fh::qtforms {

namespace {

constexpr const char* kRoleProperty = "fhAccessibleRole";

QAccessible::Role ToQtRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::kButton:
      return QAccessible::Button;
    case AccessibleRole::kCheckBox:
      return QAccessible::CheckBox;
    case AccessibleRole::kRadioButton:
      return QAccessible::RadioButton;
    case AccessibleRole::kLabel:
      return QAccessible::StaticText;
    case AccessibleRole::kText:
      return QAccessible::EditableText;
    case AccessibleRole::kList:
      return QAccessible::List;
    case AccessibleRole::kComboBox:
      return QAccessible::ComboBox;
    case AccessibleRole::kPicture:
      return QAccessible::Graphic;
    case AccessibleRole::kGrouping:
      return QAccessible::Grouping;
    case AccessibleRole::kScrollBar:
      return QAccessible::ScrollBar;
    case AccessibleRole::kTable:
      return QAccessible::Table;
    case AccessibleRole::kPageTabList:
      return QAccessible::PageTabList;
    case AccessibleRole::kSeparator:
      return QAccessible::Separator;
    case AccessibleRole::kNone:
      break;
  }
  return QAccessible::NoRole;
}

// Whether the widget's own interface already reports `role`.
bool QtKnowsTheRole(const QWidget* w, AccessibleRole role) {
  switch (role) {
    case AccessibleRole::kButton:
    case AccessibleRole::kCheckBox:
    case AccessibleRole::kRadioButton:
      return qobject_cast<const QAbstractButton*>(w) != nullptr;
    case AccessibleRole::kText:
      return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
             qobject_cast<const QPlainTextEdit*>(w);
    case AccessibleRole::kList:
    case AccessibleRole::kTable:
      return qobject_cast<const QAbstractItemView*>(w) != nullptr;
    case AccessibleRole::kComboBox:
      return qobject_cast<const QComboBox*>(w) != nullptr;
    case AccessibleRole::kScrollBar:
      return qobject_cast<const QScrollBar*>(w) != nullptr;
    case AccessibleRole::kLabel:
      return qobject_cast<const QLabel*>(w) != nullptr;
    default:
      return false;
  }
}

QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  if (!w) return nullptr;
  const QVariant role = w->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(w, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget* w, const Control& c) {
  // Ours answers first: factories installed later are asked first, and each
  // application installs Qt's own again.
  static const QCoreApplication* installed_for = nullptr;
  if (installed_for != QCoreApplication::instance()) {
    QAccessible::removeFactory(RoleFactory);
    QAccessible::installFactory(RoleFactory);
    installed_for = QCoreApplication::instance();
  }
  const AccessibleRole role = RoleOf(c);
  if (role != AccessibleRole::kNone && !QtKnowsTheRole(w, role))
    w->setProperty(kRoleProperty, static_cast<int>(ToQtRole(role)));
}

void SyncAccessibleName(QWidget* w, const Control& c) {
  const QString name = QString::fromStdString(AccessibleName(c));
  if (w->accessibleName() != name) w->setAccessibleName(name);
}

AccessibleRole RoleReported(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  if (!iface) return AccessibleRole::kNone;
  for (int r = static_cast<int>(AccessibleRole::kButton); r <= static_cast<int>(AccessibleRole::kSeparator); ++r)
    if (ToQtRole(static_cast<AccessibleRole>(r)) == iface->role()) return static_cast<AccessibleRole>(r);
  return AccessibleRole::kNone;
}

std::string NameReported(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name).toStdString() : "";
}

}  // namespace fh::qtforms
