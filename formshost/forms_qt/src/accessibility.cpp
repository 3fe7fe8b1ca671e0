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
#include <map>

#include "formshost/forms/accessible.h"

namespace fh::forms_qt {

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
      return qobject_cast<const QAbstractButton*>(w) != nullptr;
    case AccessibleRole::kRadioButton:
      // Qt tells a radio button from a check box by its exclusivity, which the
      // model keeps itself: ours says it.
      return false;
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

std::map<const QWidget*, std::function<PageTabs()>>& TabSources() {
  static std::map<const QWidget*, std::function<PageTabs()>> sources;
  return sources;
}

class TabListAccessible;

// One tab of a tab row: its text, and selected when it is the current one.
class PageTabAccessible : public QAccessibleInterface {
 public:
  PageTabAccessible(TabListAccessible* list, int index) : list_(list), index_(index) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override;

 private:
  TabListAccessible* list_;
  int index_;
};

// A tab row: a page-tab list whose children are its tabs.
class TabListAccessible : public QAccessibleWidget {
 public:
  explicit TabListAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::PageTabList) {}
  ~TabListAccessible() override {
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }
  PageTabs tabs() const {
    const auto it = TabSources().find(widget());
    return it == TabSources().end() ? PageTabs{} : it->second();
  }
  int childCount() const override { return static_cast<int>(tabs().texts.size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    while (static_cast<int>(ids_.size()) <= index) {
      auto* tab = new PageTabAccessible(const_cast<TabListAccessible*>(this), static_cast<int>(ids_.size()));
      ids_.push_back(QAccessible::registerAccessibleInterface(tab));
    }
    return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (QAccessible::accessibleInterface(ids_[i]) == child) return static_cast<int>(i);
    return -1;
  }

 private:
  mutable std::vector<QAccessible::Id> ids_;
};

bool PageTabAccessible::isValid() const { return list_->isValid() && index_ < list_->childCount(); }
QWindow* PageTabAccessible::window() const { return list_->window(); }
QAccessibleInterface* PageTabAccessible::parent() const { return list_; }
QRect PageTabAccessible::rect() const { return list_->rect(); }

QString PageTabAccessible::text(QAccessible::Text t) const {
  const PageTabs tabs = list_->tabs();
  if (t != QAccessible::Name || index_ >= static_cast<int>(tabs.texts.size())) return {};
  return QString::fromStdString(tabs.texts[static_cast<std::size_t>(index_)]);
}

QAccessible::State PageTabAccessible::state() const {
  QAccessible::State s;
  s.selectable = true;
  s.selected = list_->tabs().current == index_;
  return s;
}

// A widget that carries the role of its control, read at each question: the
// role follows the control (an image given a name later becomes a button).
class RoleAccessible : public QAccessibleWidget {
 public:
  explicit RoleAccessible(QWidget* w) : QAccessibleWidget(w) {}
  QAccessible::Role role() const override {
    return static_cast<QAccessible::Role>(widget()->property(kRoleProperty).toInt());
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget()); button && button->isCheckable()) {
      s.checkable = true;
      s.checked = button->isChecked();
    }
    return s;
  }
};

QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  if (!w) return nullptr;
  if (!w->property(kRoleProperty).isValid()) return nullptr;
  if (TabSources().count(w)) return new TabListAccessible(w);
  return new RoleAccessible(w);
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

void SetPageTabs(QWidget* w, std::function<PageTabs()> tabs) {
  TabSources()[w] = std::move(tabs);
  QObject::connect(w, &QObject::destroyed, [w] { TabSources().erase(w); });
}

std::vector<std::string> ChildrenReported(QWidget* w) {
  std::vector<std::string> children;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  for (int i = 0; iface && i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (!child) continue;
    children.push_back(child->text(QAccessible::Name).toStdString() + (child->state().selected ? " (selected)" : ""));
  }
  return children;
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

}  // namespace fh::forms_qt
