#include "formshost/forms/form.h"

#include <algorithm>

#include "formshost/forms/controls.h"
#include "formshost/forms/user_input.h"
#include "formshost/units.h"
#include "runtime.h"

namespace fh {

namespace {

// The control that takes the focus when a form is shown: the first in the tab
// order that can take it.
Control* FirstInTabOrder(const Form& f) {
  Control* best = nullptr;
  for (Control* c : f.controls()) {
    if (!c->canFocus() || !c->tabStop() || !IsInteractive(*c)) continue;
    if (!best || c->tabIndex() < best->tabIndex()) best = c;
  }
  return best;
}

}  // namespace

Form::Form(std::string name) : Object(std::move(name), -1) {}

Form::~Form() {
  if (loaded_) {
    auto& rt = FormsRuntime::get();
    rt.frontEnd().formUnloaded(*this);
    rt.formUnloaded(*this);
  }
}

void Form::addControl(Control& c) { controls_.push_back(&c); }

void Form::removeControl(Control& c) {
  std::erase(controls_, &c);
  if (active_ == &c) active_ = nullptr;
}

Control* Form::find(std::string_view name, int index) const {
  for (Control* c : controls_)
    if (c->index() == index && SameName(c->name(), name)) return c;
  return nullptr;
}

std::vector<Menu*> Form::menuBar() const {
  std::vector<Menu*> out;
  for (Control* c : controls_)
    if (c->kind() == Kind::Menu && !static_cast<Menu*>(c)->parentMenu()) out.push_back(static_cast<Menu*>(c));
  return out;
}

void Form::load() {
  if (loaded_) return;
  auto& rt = FormsRuntime::get();
  loaded_ = true;
  loading_ = true;
  rt.formLoaded(*this);
  rt.frontEnd().formLoaded(*this);
  Load.raise();
  loading_ = false;
}

void Form::show(int style) {
  if (style != vbModeless && style != vbModal) ThrowFormsError(5);
  if (style == vbModal && visible_) ThrowFormsError(400);
  load();
  if (!loaded_) return;  // Load unloaded it again
  auto& rt = FormsRuntime::get();
  visible_ = true;
  modal_ = style == vbModal;
  rt.frontEnd().formShown(*this, modal_);
  if (!shownOnce_) {
    shownOnce_ = true;
    Resize.raise();
  }
  if (!loaded_ || !visible_) return;
  Activate.raise();
  if (!active_ && loaded_ && visible_) {
    if (Control* first = FirstInTabOrder(*this)) {
      active_ = first;
      rt.frontEnd().focusChanged(*this, first);
      first->GotFocus.raise();
    }
  }
  if (modal_ && loaded_ && visible_) {
    rt.frontEnd().runModal(*this);
    modal_ = false;
    if (rt.ending && rt.depth > 0) throw ProgramEnd{};
  }
}

void Form::hide() {
  load();
  if (!visible_) return;
  visible_ = false;
  modal_ = false;
  FormsRuntime::get().frontEnd().formHidden(*this);
}

bool Form::unload() { return unloadWith(vbFormCode); }

bool Form::unloadWith(int mode) {
  if (!loaded_ || unloading_) return true;
  unloading_ = true;
  int cancel = 0;
  QueryUnload.raise(cancel, mode);
  if (cancel == 0 && loaded_) Unload.raise(cancel);
  unloading_ = false;
  if (cancel != 0) return false;
  if (loaded_) finishUnload();
  return true;
}

void Form::finishUnload() {
  auto& rt = FormsRuntime::get();
  if (visible_) {
    visible_ = false;
    rt.frontEnd().formHidden(*this);
  }
  modal_ = false;
  loaded_ = false;
  shownOnce_ = false;
  active_ = nullptr;
  rt.frontEnd().formUnloaded(*this);
  rt.formUnloaded(*this);
  if (rt.loaded().empty()) rt.frontEnd().quit();
}

void Form::setCaption(std::string c) { if (c != caption_) { caption_ = std::move(c); changed("Caption"); } }
void Form::setBackColor(Color c) { if (c != backColor_) { backColor_ = c; changed("BackColor"); } }
void Form::setForeColor(Color c) { if (c != foreColor_) { foreColor_ = c; changed("ForeColor"); } }
void Form::setFont(const Font& f) { if (!(f == font_)) { font_ = f; changed("Font"); } }

void Form::setLeft(int v) { if (v != left_) { left_ = v; changed("Left"); } }
void Form::setTop(int v) { if (v != top_) { top_ = v; changed("Top"); } }

void Form::setWidth(int v) {
  if (v < 0) ThrowFormsError(380);
  if (v == width_) return;
  width_ = v;
  changed("Width");
  if (loaded_ && !loading_ && shownOnce_) Resize.raise();
}

void Form::setHeight(int v) {
  if (v < 0) ThrowFormsError(380);
  if (v == height_) return;
  height_ = v;
  changed("Height");
  if (loaded_ && !loading_ && shownOnce_) Resize.raise();
}

void Form::move(int left, int top) { setLeft(left); setTop(top); }

void Form::move(int left, int top, int width, int height) {
  if (width < 0 || height < 0) ThrowFormsError(380);
  setLeft(left);
  setTop(top);
  bool resized = width != width_ || height != height_;
  if (width != width_) { width_ = width; changed("Width"); }
  if (height != height_) { height_ = height; changed("Height"); }
  if (resized && loaded_ && !loading_ && shownOnce_) Resize.raise();
}

void Form::setScaleMode(int m) {
  if (m != vbTwips && m != vbPixels) ThrowFormsError(380);
  if (m != scaleMode_) { scaleMode_ = m; changed("ScaleMode"); }
}

double Form::scaleWidth() const {
  double w = std::max(0, width_ - CurrentFrontEnd().frameWidth(*this));
  return scaleMode_ == vbPixels ? TwipsToPixels(w) : w;
}

double Form::scaleHeight() const {
  double h = std::max(0, height_ - CurrentFrontEnd().frameHeight(*this));
  return scaleMode_ == vbPixels ? TwipsToPixels(h) : h;
}

void Form::setVisible(bool v) {
  if (v) show();
  else hide();
}

void Form::setEnabled(bool v) { if (v != enabled_) { enabled_ = v; changed("Enabled"); } }

void Form::setMousePointer(int p) {
  if (p < 0 || p > 12) ThrowFormsError(380);
  if (p != mousePointer_) { mousePointer_ = p; changed("MousePointer"); }
}

void Form::setWindowState(int s) {
  if (s < 0 || s > 2) ThrowFormsError(380);
  if (s == windowState_) return;
  windowState_ = s;
  changed("WindowState");
  if (loaded_ && !loading_ && shownOnce_) Resize.raise();
}

void Form::setIcon(std::string file) { if (file != icon_) { icon_ = std::move(file); changed("Icon"); } }
void Form::setBorderStyle(int b) {
  if (b < 0 || b > 3) ThrowFormsError(380);
  if (b != borderStyle_) { borderStyle_ = b; changed("BorderStyle"); }
}
void Form::setControlBox(bool b) { if (b != controlBox_) { controlBox_ = b; changed("ControlBox"); } }
void Form::setMinButton(bool b) { if (b != minButton_) { minButton_ = b; changed("MinButton"); } }
void Form::setMaxButton(bool b) { if (b != maxButton_) { maxButton_ = b; changed("MaxButton"); } }
void Form::setKeyPreview(bool b) { if (b != keyPreview_) { keyPreview_ = b; changed("KeyPreview"); } }

void Form::refresh() {
  if (loaded_) CurrentFrontEnd().refresh(*this);
}

bool Form::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "BackColor")) out = Value::color(backColor_);
  else if (SameName(n, "ForeColor")) out = Value::color(foreColor_);
  else if (SameName(n, "Left")) out = left_;
  else if (SameName(n, "Top")) out = top_;
  else if (SameName(n, "Width")) out = width_;
  else if (SameName(n, "Height")) out = height_;
  else if (SameName(n, "ScaleMode")) out = scaleMode_;
  else if (SameName(n, "ScaleWidth")) out = scaleWidth();
  else if (SameName(n, "ScaleHeight")) out = scaleHeight();
  else if (SameName(n, "Visible")) out = visible_;
  else if (SameName(n, "Enabled")) out = enabled_;
  else if (SameName(n, "MousePointer")) out = mousePointer_;
  else if (SameName(n, "WindowState")) out = windowState_;
  else if (SameName(n, "Icon")) out = icon_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else if (SameName(n, "ControlBox")) out = controlBox_;
  else if (SameName(n, "MinButton")) out = minButton_;
  else if (SameName(n, "MaxButton")) out = maxButton_;
  else if (SameName(n, "KeyPreview")) out = keyPreview_;
  else if (SameName(n, "FontName")) out = font_.name;
  else if (SameName(n, "FontSize")) out = font_.size;
  else if (SameName(n, "FontBold")) out = font_.bold;
  else if (SameName(n, "ActiveControl")) out = active_ ? active_->name() : std::string();
  else return Object::getProperty(n, out);
  return true;
}

bool Form::putProperty(std::string_view n, const Value& v) {
  auto i = [&] { return static_cast<int>(v.toInteger()); };
  if (SameName(n, "Caption")) setCaption(v.toString());
  else if (SameName(n, "BackColor")) setBackColor(v.toColor());
  else if (SameName(n, "ForeColor")) setForeColor(v.toColor());
  else if (SameName(n, "Left")) setLeft(i());
  else if (SameName(n, "Top")) setTop(i());
  else if (SameName(n, "Width")) setWidth(i());
  else if (SameName(n, "Height")) setHeight(i());
  else if (SameName(n, "ScaleMode")) setScaleMode(i());
  else if (SameName(n, "Visible")) setVisible(v.toBool());
  else if (SameName(n, "Enabled")) setEnabled(v.toBool());
  else if (SameName(n, "MousePointer")) setMousePointer(i());
  else if (SameName(n, "WindowState")) setWindowState(i());
  else if (SameName(n, "Icon")) setIcon(v.toString());
  else return Object::putProperty(n, v);
  return true;
}

}  // namespace fh
