#include "formshost/forms/control.h"

#include <algorithm>
#include <cmath>

#include "formshost/forms/controls.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms/form.h"
#include "formshost/units.h"
#include "runtime.h"

namespace fh {

double TwipsToScale(const Object& container, int twips) {
  return container.scaleMode() == vbPixels ? TwipsToPixels(twips) : twips;
}

int ScaleToTwips(const Object& container, double v) {
  return static_cast<int>(container.scaleMode() == vbPixels ? PixelsToTwips(static_cast<int32_t>(std::lround(v)))
                                                            : std::lround(v));
}

double PixelsToEventScale(const Object& o, double pixels) {
  const Object& owner =
      o.kind() == Kind::Form || o.kind() == Kind::PictureBox ? o : static_cast<const Control&>(o).container();
  return owner.scaleMode() == vbPixels ? pixels : PixelsToTwips(1) * pixels;
}

Control::Control(Object* parent, std::string name, int index, Color backColor, Color foreColor)
    : Object(std::move(name), index),
      form_(&parent->form()),
      container_(parent),
      foreColor_(foreColor),
      backColor_(backColor) {
  tabIndex_ = static_cast<int>(form_->controls().size());
  form_->addControl(*this);
}

Control::~Control() {
  detail::ForgetDragged(*this);
  form_->removeControl(*this);
}

void Control::setContainer(Object& container) {
  if (&container.form() != form_) ThrowFormsError(380);
  if (container_ != &container) {
    container_ = &container;
    changed(prop::Container);
  }
}

int Control::left() const { return static_cast<int>(TwipsToScale(*container_, left_)); }
int Control::top() const { return static_cast<int>(TwipsToScale(*container_, top_)); }
int Control::width() const { return static_cast<int>(TwipsToScale(*container_, width_)); }
int Control::height() const { return static_cast<int>(TwipsToScale(*container_, height_)); }

void Control::setLeft(int v) { update(left_, ScaleToTwips(*container_, v), prop::Left); }
void Control::setTop(int v) { update(top_, ScaleToTwips(*container_, v), prop::Top); }
void Control::setWidth(int v) {
  if (v < 0) ThrowFormsError(380);
  update(width_, ScaleToTwips(*container_, v), prop::Width);
}
void Control::setHeight(int v) {
  if (v < 0) ThrowFormsError(380);
  update(height_, ScaleToTwips(*container_, v), prop::Height);
}
void Control::move(int left, int top) {
  setLeft(left);
  setTop(top);
}
void Control::move(int left, int top, int width, int height) {
  if (width < 0 || height < 0) ThrowFormsError(380);
  setLeft(left);
  setTop(top);
  setWidth(width);
  setHeight(height);
}

void Control::setVisible(bool v) { update(visible_, v, prop::Visible); }
void Control::setEnabled(bool v) { update(enabled_, v, prop::Enabled); }
void Control::setForeColor(Color c) { update(foreColor_, c, prop::ForeColor); }
void Control::setBackColor(Color c) { update(backColor_, c, prop::BackColor); }

void Control::setFont(const Font& f) { update(font_, f, prop::Font); }
void Control::setFontName(std::string n) {
  Font f = font_;
  f.name = std::move(n);
  setFont(f);
}
void Control::setFontSize(double s) {
  if (s <= 0 || s > 2048) ThrowFormsError(380);
  Font f = font_;
  f.size = s;
  setFont(f);
}
void Control::setFontBold(bool b) {
  Font f = font_;
  f.bold = b;
  setFont(f);
}
void Control::setFontItalic(bool b) {
  Font f = font_;
  f.italic = b;
  setFont(f);
}
void Control::setFontUnderline(bool b) {
  Font f = font_;
  f.underline = b;
  setFont(f);
}

void Control::setTabIndex(int i) {
  if (i < 0) ThrowFormsError(380);
  std::vector<Control*> order;
  for (Control* c : form_->controls())
    if (c != this && c->hasTabIndex()) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex_ < b->tabIndex_; });
  order.insert(order.begin() + std::min<std::size_t>(static_cast<std::size_t>(i), order.size()), this);
  for (std::size_t k = 0; k < order.size(); ++k)
    order[k]->update(order[k]->tabIndex_, static_cast<int>(k), prop::TabIndex);
}
void Control::setTabStop(bool b) { update(tabStop_, b, prop::TabStop); }
void Control::setToolTipText(std::string t) { update(toolTipText_, std::move(t), prop::ToolTipText); }
void Control::setAccessibleName(std::string name) { update(accessibleName_, std::move(name), prop::ToolTipText); }

void Control::setMousePointer(int p) {
  if (p < 0 || p > 12) ThrowFormsError(380);
  update(mousePointer_, p, prop::MousePointer);
}

void Control::zOrder(int position) {
  if (position != 0 && position != 1) ThrowFormsError(380);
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
  for (Object* o = this; o != form_; o = &static_cast<Control*>(o)->container()) {
    auto* c = static_cast<Control*>(o);
    if (!c->visible() || !c->enabled()) ThrowFormsError(5);
  }
  Control* old = form_->activeControl();
  if (old == this) return;
  if (old) old->setComposition("");  // an input method composes only where the focus is
  FormsRuntime::setActive(*form_, this);
  CurrentFrontEnd().focusChanged(*form_, this);
  if (old) old->LostFocus.raise();
  GotFocus.raise();
}

void Control::refresh() {
  if (form_->isLoaded()) CurrentFrontEnd().refresh(*this);
}

namespace {

bool HasTabIndex(const Object& o) { return static_cast<const Control&>(o).hasTabIndex(); }
bool CanFocus(const Object& o) { return static_cast<const Control&>(o).canFocus(); }
bool CanDrag(const Object& o) { return static_cast<const Control&>(o).canDrag(); }

template <auto Field>
Value FontPart(const Object& o) {
  return Value(static_cast<const Control&>(o).font().*Field);
}

}  // namespace

const PropertyTable& Control::propertyTable() {
  static const PropertyTable table{
      &Object::propertyTable(),
      {
          Member<&Control::left, &Control::setLeft>(prop::Left),
          Member<&Control::top, &Control::setTop>(prop::Top),
          Member<&Control::width, &Control::setWidth>(prop::Width),
          Member<&Control::height, &Control::setHeight>(prop::Height),
          Member<&Control::visible, &Control::setVisible>(prop::Visible),
          Member<&Control::enabled, &Control::setEnabled>(prop::Enabled),
          Member<&Control::foreColor, &Control::setForeColor>(prop::ForeColor),
          Member<&Control::backColor, &Control::setBackColor>(prop::BackColor),
          {prop::FontName, FontPart<&Font::name>,
           [](Object& o, const Value& v) { static_cast<Control&>(o).setFontName(v.toString()); }},
          {prop::FontSize, FontPart<&Font::size>,
           [](Object& o, const Value& v) { static_cast<Control&>(o).setFontSize(v.toDouble()); }},
          {prop::FontBold, FontPart<&Font::bold>,
           [](Object& o, const Value& v) { static_cast<Control&>(o).setFontBold(v.toBool()); }},
          {prop::FontItalic, FontPart<&Font::italic>,
           [](Object& o, const Value& v) { static_cast<Control&>(o).setFontItalic(v.toBool()); }},
          {prop::FontUnderline, FontPart<&Font::underline>,
           [](Object& o, const Value& v) { static_cast<Control&>(o).setFontUnderline(v.toBool()); }},
          {prop::FontStrikethru, FontPart<&Font::strikethru>},
          Member<&Control::tabIndex, &Control::setTabIndex>(prop::TabIndex, HasTabIndex),
          Member<&Control::tabStop, &Control::setTabStop>(prop::TabStop, CanFocus),
          Member<&Control::mousePointer, &Control::setMousePointer>(prop::MousePointer),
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
  if (f.activeControl() == &control) FormsRuntime::setActive(f, nullptr);
  if (f.isLoaded()) CurrentFrontEnd().controlRemoved(control);
}

void ThrowNoSuchElement(const std::string&, int) { ThrowFormsError(340); }
void ThrowElementExists(const std::string&, int) { ThrowFormsError(360); }

}  // namespace fh
