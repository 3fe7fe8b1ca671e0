/*
 * Holds what the controls have in common: membership in a form and container, tab order, focus,
 * drag settings and stacking. A control registers with its form when constructed and leaves it
 * when destroyed, and the form's list is what the tab order is computed from. Setters check their
 * argument first, then store it and report the change under a property id. Calls that concern the
 * screen go to the current front end, in most cases only once the form is loaded.
 */
#include "formshost/forms/control.h"

#include <algorithm>
#include <cmath>

#include "formshost/forms/controls.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms/form.h"
#include "formshost/units.h"
#include "runtime.h"

namespace fh {

double TwipsToScale(const Object& container, int twips) { return TwipsToScale(container.scaleMode(), twips); }

int ScaleToTwips(const Object& container, double v) { return ScaleToTwips(container.scaleMode(), v); }

double PixelsToEventScale(const Object& o, double pixels) {
  // Forms and picture boxes have a scale of their own; any other object is measured in the scale
  // of its container. The cast requires that such an object is a Control.
  const Object& owner =
      o.kind() == Kind::Form || o.kind() == Kind::PictureBox ? o : static_cast<const Control&>(o).container();
  return PixelsToScale(owner.scaleMode(), pixels);
}

Control::Control(Object* parent, std::string name, int index, Color backColor, Color foreColor)
    : Visual(std::move(name), index, Look{backColor, foreColor, 1215, 495, true}),
      form_(&parent->form()),
      container_(parent) {
  // Taken before the control joins the list, so the first control gets 0.
  tabIndex_ = static_cast<int>(form_->controls().size());
  form_->addControl(*this);
}

// The form is reached through a plain pointer here, so it must still exist when its controls are
// destroyed.
Control::~Control() {
  detail::ForgetDragged(*this);
  form_->removeControl(*this);
}

void Control::setContainer(Object& container) {
  // Moving between forms is refused, since form_ and the form's control list are not changed here.
  if (&container.form() != form_) ThrowFormsError(380);
  if (container_ != &container) {
    container_ = &container;
    changed(prop::Container);
  }
}

void Control::setTabIndex(int i) {
  if (i < 0) ThrowFormsError(380);
  std::vector<Control*> order;
  for (Control* c : form_->controls())
    if (c != this && c->hasTabIndex()) order.push_back(c);
  // Stable, so controls with equal indexes keep their order in the form's list.
  std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex_ < b->tabIndex_; });
  // Takes the control out, puts it back at place i and numbers everyone from 0. With A 0, B 1, C
  // 2, giving C index 0 yields C 0, A 1, B 2. An index past the end means last place.
  order.insert(order.begin() + std::min<std::size_t>(static_cast<std::size_t>(i), order.size()), this);
  for (std::size_t k = 0; k < order.size(); ++k)
    order[k]->update(order[k]->tabIndex_, static_cast<int>(k), prop::TabIndex);
}
void Control::setTabStop(bool b) { update(tabStop_, b, prop::TabStop); }
void Control::setToolTipText(std::string t) { update(toolTipText_, std::move(t), prop::ToolTipText); }
// Reported under the ToolTipText id, so whoever reacts to that id must expect either text to have
// changed.
void Control::setAccessibleName(std::string name) { update(accessibleName_, std::move(name), prop::ToolTipText); }

void Control::zOrder(int position) {
  if (position != 0 && position != 1) ThrowFormsError(380);
  // Before the form is loaded a valid position has no effect and is not remembered here.
  if (form_->isLoaded()) CurrentFrontEnd().zOrder(*this, position == 0);
}

void Control::setDragMode(int m) {
  if (m != vbManual && m != vbAutomatic) ThrowFormsError(380);
  update(dragMode_, m, prop::DragMode);
}
void Control::setDragIcon(std::string file) { update(dragIcon_, std::move(file), prop::DragIcon); }

bool Control::hasFocus() const { return form_->activeControl() == this; }

void Control::setFocus() {
  if (!canFocus() || !form_->visible()) ThrowFormsError(5);
  // A control inside a hidden or disabled container cannot take the focus, so each container up to
  // the form is checked, and nothing has changed yet if one fails.
  for (Object* o = this; o != form_; o = &static_cast<Control*>(o)->container()) {
    auto* c = static_cast<Control*>(o);
    if (!c->visible() || !c->enabled()) ThrowFormsError(5);
  }
  Control* old = form_->activeControl();
  if (old == this) return;
  if (old) old->setComposition("");  // an input method composes only where the focus is
  // The new control is active before either event is raised, so a LostFocus handler already sees
  // it as the active one.
  FormsRuntime::setActive(*form_, this);
  CurrentFrontEnd().focusChanged(*form_, this);
  if (old) old->LostFocus.raise();
  GotFocus.raise();
}

void Control::refresh() {
  if (form_->isLoaded()) CurrentFrontEnd().refresh(*this);
}

namespace {

// These three give Control's member functions the plain signature over Object that the table below
// takes. They cast without a check, so they may only be used on controls.
bool HasTabIndex(const Object& o) { return static_cast<const Control&>(o).hasTabIndex(); }
bool CanFocus(const Object& o) { return static_cast<const Control&>(o).canFocus(); }
bool CanDrag(const Object& o) { return static_cast<const Control&>(o).canDrag(); }

}  // namespace

const PropertyTable& Control::propertyTable() {
  static const PropertyTable table{&Visual::propertyTable(),
                                   {
                                       Member<&Control::tabIndex, &Control::setTabIndex>(prop::TabIndex, HasTabIndex),
                                       Member<&Control::tabStop, &Control::setTabStop>(prop::TabStop, CanFocus),
                                       Member<&Control::dragMode, &Control::setDragMode>(prop::DragMode, CanDrag),
                                       Member<&Control::dragIcon, &Control::setDragIcon>(prop::DragIcon, CanDrag),
                                       Member<&Control::toolTipText, &Control::setToolTipText>(prop::ToolTipText),
                                   }};
  return table;
}

void NotifyControlAdded(Control& control) {
  if (control.form().isLoaded()) CurrentFrontEnd().controlAdded(control);
}

void NotifyControlRemoving(Control& control) {
  Form& f = control.form();
  // Clears the focus first, so the form does not keep a pointer to a control that is going away.
  if (f.activeControl() == &control) FormsRuntime::setActive(f, nullptr);
  if (f.isLoaded()) CurrentFrontEnd().controlRemoved(control);
}

// Both take the element's name and index but report only the error number.
void ThrowNoSuchElement(const std::string&, int) { ThrowFormsError(340); }
void ThrowElementExists(const std::string&, int) { ThrowFormsError(360); }

}  // namespace fh
