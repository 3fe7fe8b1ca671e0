// The simple standard controls: label, picture box, image, check box, option
// button, command button, frame, scroll bars, line, shape, timer, menu.
#include "formshost/forms/controls.h"

#include <algorithm>

#include "formshost/forms/form.h"
#include "runtime.h"

namespace fh {

namespace {

constexpr Color kButtonFace = 0x8000000F, kButtonText = 0x80000012;
constexpr Color kWindow = 0x80000005, kWindowText = 0x80000008;

int Int(const Value& v) { return static_cast<int>(v.toInteger()); }

void CheckRange(int v, int lo, int hi) {
  if (v < lo || v > hi) ThrowFormsError(380);
}

// Assigns `v` to `field` and tells the front end when it differs.
template <class T>
bool Set(T& field, T v) {
  if (field == v) return false;
  field = std::move(v);
  return true;
}

}  // namespace

// ---- Label --------------------------------------------------------------------

Label::Label(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kWindowText) {}

void Label::setCaption(std::string c) {
  if (!Set(caption_, std::move(c))) return;
  changed("Caption");
  Change.raise();
}
void Label::setAlignment(int a) { CheckRange(a, 0, 2); if (Set(alignment_, a)) changed("Alignment"); }
void Label::setAutoSize(bool b) { if (Set(autoSize_, b)) changed("AutoSize"); }
void Label::setBorderStyle(int b) { CheckRange(b, 0, 1); if (Set(borderStyle_, b)) changed("BorderStyle"); }
void Label::setBackStyle(int b) { CheckRange(b, 0, 1); if (Set(backStyle_, b)) changed("BackStyle"); }
void Label::setWordWrap(bool b) { if (Set(wordWrap_, b)) changed("WordWrap"); }

bool Label::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Alignment")) out = alignment_;
  else if (SameName(n, "AutoSize")) out = autoSize_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else if (SameName(n, "BackStyle")) out = backStyle_;
  else if (SameName(n, "WordWrap")) out = wordWrap_;
  else return Control::getProperty(n, out);
  return true;
}

bool Label::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Caption")) setCaption(v.toString());
  else if (SameName(n, "Alignment")) setAlignment(Int(v));
  else if (SameName(n, "AutoSize")) setAutoSize(v.toBool());
  else if (SameName(n, "BorderStyle")) setBorderStyle(Int(v));
  else if (SameName(n, "BackStyle")) setBackStyle(Int(v));
  else if (SameName(n, "WordWrap")) setWordWrap(v.toBool());
  else return Control::putProperty(n, v);
  return true;
}

// ---- PictureBox ---------------------------------------------------------------

PictureBox::PictureBox(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}

void PictureBox::setPicture(std::string file) { if (Set(picture_, std::move(file))) changed("Picture"); }
void PictureBox::setAutoRedraw(bool b) { if (Set(autoRedraw_, b)) changed("AutoRedraw"); }
void PictureBox::setAutoSize(bool b) { if (Set(autoSize_, b)) changed("AutoSize"); }
void PictureBox::setBorderStyle(int b) { CheckRange(b, 0, 1); if (Set(borderStyle_, b)) changed("BorderStyle"); }
void PictureBox::setScaleMode(int m) {
  if (m != vbTwips && m != vbPixels) ThrowFormsError(380);
  if (Set(scaleMode_, m)) changed("ScaleMode");
}
void PictureBox::cls() { refresh(); }

bool PictureBox::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Picture")) out = picture_;
  else if (SameName(n, "AutoRedraw")) out = autoRedraw_;
  else if (SameName(n, "AutoSize")) out = autoSize_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else if (SameName(n, "ScaleMode")) out = scaleMode_;
  else return Control::getProperty(n, out);
  return true;
}

bool PictureBox::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Picture")) setPicture(v.toString());
  else if (SameName(n, "AutoRedraw")) setAutoRedraw(v.toBool());
  else if (SameName(n, "AutoSize")) setAutoSize(v.toBool());
  else if (SameName(n, "BorderStyle")) setBorderStyle(Int(v));
  else if (SameName(n, "ScaleMode")) setScaleMode(Int(v));
  else return Control::putProperty(n, v);
  return true;
}

// ---- Image --------------------------------------------------------------------

Image::Image(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}

void Image::setPicture(std::string file) { if (Set(picture_, std::move(file))) changed("Picture"); }
void Image::setStretch(bool b) { if (Set(stretch_, b)) changed("Stretch"); }
void Image::setBorderStyle(int b) { CheckRange(b, 0, 1); if (Set(borderStyle_, b)) changed("BorderStyle"); }

bool Image::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Picture")) out = picture_;
  else if (SameName(n, "Stretch")) out = stretch_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else return Control::getProperty(n, out);
  return true;
}

bool Image::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Picture")) setPicture(v.toString());
  else if (SameName(n, "Stretch")) setStretch(v.toBool());
  else if (SameName(n, "BorderStyle")) setBorderStyle(Int(v));
  else return Control::putProperty(n, v);
  return true;
}

// ---- CheckBox -----------------------------------------------------------------

CheckBox::CheckBox(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kWindowText) {}

void CheckBox::setCaption(std::string c) { if (Set(caption_, std::move(c))) changed("Caption"); }
void CheckBox::setValue(int v) {
  CheckRange(v, 0, 2);
  if (!Set(value_, v)) return;
  changed("Value");
  Click.raise();
}
void CheckBox::setAlignment(int a) { CheckRange(a, 0, 1); if (Set(alignment_, a)) changed("Alignment"); }

bool CheckBox::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Value")) out = value_;
  else if (SameName(n, "Alignment")) out = alignment_;
  else return Control::getProperty(n, out);
  return true;
}

bool CheckBox::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Caption")) setCaption(v.toString());
  else if (SameName(n, "Value")) setValue(Int(v));
  else if (SameName(n, "Alignment")) setAlignment(Int(v));
  else return Control::putProperty(n, v);
  return true;
}

// ---- OptionButton -------------------------------------------------------------

OptionButton::OptionButton(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kWindowText) {}

void OptionButton::setCaption(std::string c) { if (Set(caption_, std::move(c))) changed("Caption"); }
void OptionButton::setValue(bool v) {
  if (!v) {
    if (Set(value_, false)) changed("Value");
    return;
  }
  for (Control* c : form().controls()) {
    if (c == this || c->kind() != Kind::OptionButton || &c->container() != &container()) continue;
    auto* o = static_cast<OptionButton*>(c);
    if (o->value_) {
      o->value_ = false;
      o->changed("Value");
    }
  }
  if (!Set(value_, true)) return;
  changed("Value");
  Click.raise();
}
void OptionButton::setAlignment(int a) { CheckRange(a, 0, 1); if (Set(alignment_, a)) changed("Alignment"); }

bool OptionButton::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Value")) out = value_;
  else if (SameName(n, "Alignment")) out = alignment_;
  else return Control::getProperty(n, out);
  return true;
}

bool OptionButton::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Caption")) setCaption(v.toString());
  else if (SameName(n, "Value")) setValue(v.toBool());
  else if (SameName(n, "Alignment")) setAlignment(Int(v));
  else return Control::putProperty(n, v);
  return true;
}

// ---- CommandButton ------------------------------------------------------------

CommandButton::CommandButton(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}

void CommandButton::setCaption(std::string c) { if (Set(caption_, std::move(c))) changed("Caption"); }

void CommandButton::setDefault(bool b) {
  if (b) {
    for (Control* c : form().controls())
      if (c != this && c->kind() == Kind::CommandButton) static_cast<CommandButton*>(c)->setDefault(false);
  }
  if (Set(default_, b)) changed("Default");
}

void CommandButton::setCancel(bool b) {
  if (b) {
    for (Control* c : form().controls())
      if (c != this && c->kind() == Kind::CommandButton) static_cast<CommandButton*>(c)->setCancel(false);
  }
  if (Set(cancel_, b)) changed("Cancel");
}

void CommandButton::setValue(bool v) {
  if (v) Click.raise();
}

bool CommandButton::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Default")) out = default_;
  else if (SameName(n, "Cancel")) out = cancel_;
  else if (SameName(n, "Value")) out = false;
  else return Control::getProperty(n, out);
  return true;
}

bool CommandButton::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Caption")) setCaption(v.toString());
  else if (SameName(n, "Default")) setDefault(v.toBool());
  else if (SameName(n, "Cancel")) setCancel(v.toBool());
  else if (SameName(n, "Value")) setValue(v.toBool());
  else return Control::putProperty(n, v);
  return true;
}

// ---- Frame --------------------------------------------------------------------

Frame::Frame(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kWindowText) {}

void Frame::setCaption(std::string c) { if (Set(caption_, std::move(c))) changed("Caption"); }

bool Frame::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Caption")) out = caption_;
  else return Control::getProperty(n, out);
  return true;
}

bool Frame::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Caption")) setCaption(v.toString());
  else return Control::putProperty(n, v);
  return true;
}

// ---- Scroll bars --------------------------------------------------------------

ScrollBar::ScrollBar(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}
HScrollBar::HScrollBar(Object* parent, std::string name, int index) : ScrollBar(parent, std::move(name), index) {}
VScrollBar::VScrollBar(Object* parent, std::string name, int index) : ScrollBar(parent, std::move(name), index) {}

void ScrollBar::setMin(int v) {
  CheckRange(v, -32768, 32767);
  if (!Set(min_, v)) return;
  changed("Min");
  int clamped = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  if (Set(value_, clamped)) changed("Value");
}
void ScrollBar::setMax(int v) {
  CheckRange(v, -32768, 32767);
  if (!Set(max_, v)) return;
  changed("Max");
  int clamped = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  if (Set(value_, clamped)) changed("Value");
}
void ScrollBar::setValue(int v) {
  CheckRange(v, std::min(min_, max_), std::max(min_, max_));
  if (!Set(value_, v)) return;
  changed("Value");
  Change.raise();
}
void ScrollBar::setSmallChange(int v) { CheckRange(v, 1, 32767); if (Set(smallChange_, v)) changed("SmallChange"); }
void ScrollBar::setLargeChange(int v) { CheckRange(v, 1, 32767); if (Set(largeChange_, v)) changed("LargeChange"); }

bool ScrollBar::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Min")) out = min_;
  else if (SameName(n, "Max")) out = max_;
  else if (SameName(n, "Value")) out = value_;
  else if (SameName(n, "SmallChange")) out = smallChange_;
  else if (SameName(n, "LargeChange")) out = largeChange_;
  else return Control::getProperty(n, out);
  return true;
}

bool ScrollBar::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Min")) setMin(Int(v));
  else if (SameName(n, "Max")) setMax(Int(v));
  else if (SameName(n, "Value")) setValue(Int(v));
  else if (SameName(n, "SmallChange")) setSmallChange(Int(v));
  else if (SameName(n, "LargeChange")) setLargeChange(Int(v));
  else return Control::putProperty(n, v);
  return true;
}

// ---- Line ---------------------------------------------------------------------

LineControl::LineControl(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kWindowText) {}

void LineControl::setPoints(int x1, int y1, int x2, int y2) { setX1(x1); setY1(y1); setX2(x2); setY2(y2); }
void LineControl::setX1(int v) { if (Set(x1_, v)) changed("X1"); }
void LineControl::setY1(int v) { if (Set(y1_, v)) changed("Y1"); }
void LineControl::setX2(int v) { if (Set(x2_, v)) changed("X2"); }
void LineControl::setY2(int v) { if (Set(y2_, v)) changed("Y2"); }
void LineControl::setBorderColor(Color c) { if (Set(borderColor_, c)) changed("BorderColor"); }
void LineControl::setBorderWidth(int w) { CheckRange(w, 1, 8192); if (Set(borderWidth_, w)) changed("BorderWidth"); }
void LineControl::setBorderStyle(int s) { CheckRange(s, 0, 6); if (Set(borderStyle_, s)) changed("BorderStyle"); }

bool LineControl::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "X1")) out = x1_;
  else if (SameName(n, "Y1")) out = y1_;
  else if (SameName(n, "X2")) out = x2_;
  else if (SameName(n, "Y2")) out = y2_;
  else if (SameName(n, "BorderColor")) out = Value::color(borderColor_);
  else if (SameName(n, "BorderWidth")) out = borderWidth_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else return Control::getProperty(n, out);
  return true;
}

bool LineControl::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "X1")) setX1(Int(v));
  else if (SameName(n, "Y1")) setY1(Int(v));
  else if (SameName(n, "X2")) setX2(Int(v));
  else if (SameName(n, "Y2")) setY2(Int(v));
  else if (SameName(n, "BorderColor")) setBorderColor(v.toColor());
  else if (SameName(n, "BorderWidth")) setBorderWidth(Int(v));
  else if (SameName(n, "BorderStyle")) setBorderStyle(Int(v));
  else return Control::putProperty(n, v);
  return true;
}

// ---- Shape --------------------------------------------------------------------

Shape::Shape(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kWindow, kWindowText) {}

void Shape::setShape(int s) { CheckRange(s, 0, 5); if (Set(shape_, s)) changed("Shape"); }
void Shape::setBorderColor(Color c) { if (Set(borderColor_, c)) changed("BorderColor"); }
void Shape::setBorderWidth(int w) { CheckRange(w, 1, 8192); if (Set(borderWidth_, w)) changed("BorderWidth"); }
void Shape::setBorderStyle(int s) { CheckRange(s, 0, 6); if (Set(borderStyle_, s)) changed("BorderStyle"); }
void Shape::setFillColor(Color c) { if (Set(fillColor_, c)) changed("FillColor"); }
void Shape::setFillStyle(int s) { CheckRange(s, 0, 7); if (Set(fillStyle_, s)) changed("FillStyle"); }
void Shape::setBackStyle(int s) { CheckRange(s, 0, 1); if (Set(backStyle_, s)) changed("BackStyle"); }

bool Shape::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Shape")) out = shape_;
  else if (SameName(n, "BorderColor")) out = Value::color(borderColor_);
  else if (SameName(n, "BorderWidth")) out = borderWidth_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else if (SameName(n, "FillColor")) out = Value::color(fillColor_);
  else if (SameName(n, "FillStyle")) out = fillStyle_;
  else if (SameName(n, "BackStyle")) out = backStyle_;
  else return Control::getProperty(n, out);
  return true;
}

bool Shape::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Shape")) setShape(Int(v));
  else if (SameName(n, "BorderColor")) setBorderColor(v.toColor());
  else if (SameName(n, "BorderWidth")) setBorderWidth(Int(v));
  else if (SameName(n, "BorderStyle")) setBorderStyle(Int(v));
  else if (SameName(n, "FillColor")) setFillColor(v.toColor());
  else if (SameName(n, "FillStyle")) setFillStyle(Int(v));
  else if (SameName(n, "BackStyle")) setBackStyle(Int(v));
  else return Control::putProperty(n, v);
  return true;
}

// ---- Timer --------------------------------------------------------------------

TimerControl::TimerControl(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}

TimerControl::~TimerControl() {
  if (form().isLoaded()) CurrentFrontEnd().controlRemoved(*this);
}

void TimerControl::setInterval(int ms) {
  CheckRange(ms, 0, 65535);
  interval_ = ms;
  changed("Interval");  // even when equal: the period starts anew
}

bool TimerControl::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Interval")) out = interval_;
  else return Control::getProperty(n, out);
  return true;
}

bool TimerControl::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Interval")) setInterval(Int(v));
  else return Control::putProperty(n, v);
  return true;
}

// ---- Menu ---------------------------------------------------------------------

Menu::Menu(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText),
      parentMenu_(dynamic_cast<Menu*>(parent)) {
  if (parentMenu_) parentMenu_->items_.push_back(this);
}

Menu::~Menu() {
  if (parentMenu_) std::erase(parentMenu_->items_, this);
  for (Menu* m : items_) m->parentMenu_ = nullptr;
}

void Menu::setCaption(std::string c) { if (Set(caption_, std::move(c))) changed("Caption"); }
void Menu::setChecked(bool b) { if (Set(checked_, b)) changed("Checked"); }
void Menu::setShortcut(std::string s) { if (Set(shortcut_, std::move(s))) changed("Shortcut"); }

bool Menu::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Checked")) out = checked_;
  else if (SameName(n, "Shortcut")) out = shortcut_;
  else return Control::getProperty(n, out);
  return true;
}

bool Menu::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Caption")) setCaption(v.toString());
  else if (SameName(n, "Checked")) setChecked(v.toBool());
  else return Control::putProperty(n, v);
  return true;
}

}  // namespace fh
