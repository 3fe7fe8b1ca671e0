#include "formshost/forms/control.h"

#include <algorithm>

#include "formshost/forms/controls.h"
#include "formshost/forms/form.h"
#include "runtime.h"

namespace fh {

namespace {

// Kinds without a place in the tab order.
bool HasTabIndex(Kind k) {
  return k != Kind::Menu && k != Kind::Timer && k != Kind::Line && k != Kind::Shape && k != Kind::Image;
}

}  // namespace

Control::Control(Object* parent, std::string name, int index, Color backColor, Color foreColor)
    : Object(std::move(name), index),
      form_(&parent->form()),
      container_(parent),
      foreColor_(foreColor),
      backColor_(backColor) {
  tabIndex_ = static_cast<int>(form_->controls().size());
  form_->addControl(*this);
}

Control::~Control() { form_->removeControl(*this); }

void Control::setContainer(Object& container) {
  if (&container.form() != form_) ThrowFormsError(380);
  container_ = &container;
  changed("Container");
}

void Control::setLeft(int v) { if (v != left_) { left_ = v; changed("Left"); } }
void Control::setTop(int v) { if (v != top_) { top_ = v; changed("Top"); } }
void Control::setWidth(int v) {
  if (v < 0) ThrowFormsError(380);
  if (v != width_) { width_ = v; changed("Width"); }
}
void Control::setHeight(int v) {
  if (v < 0) ThrowFormsError(380);
  if (v != height_) { height_ = v; changed("Height"); }
}
void Control::move(int left, int top) { setLeft(left); setTop(top); }
void Control::move(int left, int top, int width, int height) {
  if (width < 0 || height < 0) ThrowFormsError(380);
  setLeft(left); setTop(top); setWidth(width); setHeight(height);
}

void Control::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  changed("Visible");
}
void Control::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  changed("Enabled");
}
void Control::setForeColor(Color c) { if (c != foreColor_) { foreColor_ = c; changed("ForeColor"); } }
void Control::setBackColor(Color c) { if (c != backColor_) { backColor_ = c; changed("BackColor"); } }

void Control::setFont(const Font& f) { if (!(f == font_)) { font_ = f; changed("Font"); } }
void Control::setFontName(std::string n) { Font f = font_; f.name = std::move(n); setFont(f); }
void Control::setFontSize(double s) {
  if (s <= 0 || s > 2048) ThrowFormsError(380);
  Font f = font_; f.size = s; setFont(f);
}
void Control::setFontBold(bool b) { Font f = font_; f.bold = b; setFont(f); }
void Control::setFontItalic(bool b) { Font f = font_; f.italic = b; setFont(f); }
void Control::setFontUnderline(bool b) { Font f = font_; f.underline = b; setFont(f); }

void Control::setTabIndex(int i) {
  if (i < 0) ThrowFormsError(380);
  std::vector<Control*> order;
  for (Control* c : form_->controls())
    if (c != this && HasTabIndex(c->kind())) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex_ < b->tabIndex_; });
  order.insert(order.begin() + std::min<std::size_t>(static_cast<std::size_t>(i), order.size()), this);
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k]->tabIndex_ != static_cast<int>(k)) {
      order[k]->tabIndex_ = static_cast<int>(k);
      order[k]->changed("TabIndex");
    }
  }
}
void Control::setTabStop(bool b) { if (b != tabStop_) { tabStop_ = b; changed("TabStop"); } }
void Control::setToolTipText(std::string t) {
  if (t != toolTipText_) { toolTipText_ = std::move(t); changed("ToolTipText"); }
}

void Control::setMousePointer(int p) {
  if (p < 0 || p > 12) ThrowFormsError(380);
  if (p != mousePointer_) { mousePointer_ = p; changed("MousePointer"); }
}

bool Control::hasFocus() const { return form_->activeControl() == this; }

void Control::setFocus() {
  if (!canFocus() || !form_->visible()) ThrowFormsError(5);
  for (Object* o = this; o != form_; o = &static_cast<Control*>(o)->container()) {
    auto* c = static_cast<Control*>(o);
    if (!c->visible() || !c->enabled()) ThrowFormsError(5);
  }
  Control* old = form_->activeControl();
  if (old == this) return;
  FormsRuntime::setActive(*form_, this);
  CurrentFrontEnd().focusChanged(*form_, this);
  if (old) old->LostFocus.raise();
  GotFocus.raise();
}

void Control::refresh() {
  if (form_->isLoaded()) CurrentFrontEnd().refresh(*this);
}

bool Control::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Left")) out = left_;
  else if (SameName(n, "Top")) out = top_;
  else if (SameName(n, "Width")) out = width_;
  else if (SameName(n, "Height")) out = height_;
  else if (SameName(n, "Visible")) out = visible_;
  else if (SameName(n, "Enabled")) out = enabled_;
  else if (SameName(n, "ForeColor")) out = Value::color(foreColor_);
  else if (SameName(n, "BackColor")) out = Value::color(backColor_);
  else if (SameName(n, "FontName")) out = font_.name;
  else if (SameName(n, "FontSize")) out = font_.size;
  else if (SameName(n, "FontBold")) out = font_.bold;
  else if (SameName(n, "FontItalic")) out = font_.italic;
  else if (SameName(n, "FontUnderline")) out = font_.underline;
  else if (SameName(n, "FontStrikethru")) out = font_.strikethru;
  else if (SameName(n, "TabIndex") && HasTabIndex(kind())) out = tabIndex_;
  else if (SameName(n, "TabStop") && canFocus()) out = tabStop_;
  else if (SameName(n, "MousePointer")) out = mousePointer_;
  else if (SameName(n, "ToolTipText")) out = toolTipText_;
  else return Object::getProperty(n, out);
  return true;
}

bool Control::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Left")) setLeft(static_cast<int>(v.toInteger()));
  else if (SameName(n, "Top")) setTop(static_cast<int>(v.toInteger()));
  else if (SameName(n, "Width")) setWidth(static_cast<int>(v.toInteger()));
  else if (SameName(n, "Height")) setHeight(static_cast<int>(v.toInteger()));
  else if (SameName(n, "Visible")) setVisible(v.toBool());
  else if (SameName(n, "Enabled")) setEnabled(v.toBool());
  else if (SameName(n, "ForeColor")) setForeColor(v.toColor());
  else if (SameName(n, "BackColor")) setBackColor(v.toColor());
  else if (SameName(n, "FontName")) setFontName(v.toString());
  else if (SameName(n, "FontSize")) setFontSize(v.toDouble());
  else if (SameName(n, "FontBold")) setFontBold(v.toBool());
  else if (SameName(n, "FontItalic")) setFontItalic(v.toBool());
  else if (SameName(n, "FontUnderline")) setFontUnderline(v.toBool());
  else if (SameName(n, "TabIndex") && HasTabIndex(kind())) setTabIndex(static_cast<int>(v.toInteger()));
  else if (SameName(n, "TabStop") && canFocus()) setTabStop(v.toBool());
  else if (SameName(n, "MousePointer")) setMousePointer(static_cast<int>(v.toInteger()));
  else if (SameName(n, "ToolTipText")) setToolTipText(v.toString());
  else return Object::putProperty(n, v);
  return true;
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
