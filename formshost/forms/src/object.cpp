#include "formshost/forms/object.h"

#include "runtime.h"

namespace fh {

Object::~Object() = default;

std::string_view Object::kindName() const {
  switch (kind()) {
    case Kind::Form: return "Form";
    case Kind::Label: return "Label";
    case Kind::TextBox: return "TextBox";
    case Kind::PictureBox: return "PictureBox";
    case Kind::Image: return "Image";
    case Kind::ListBox: return "ListBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::CheckBox: return "CheckBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::CommandButton: return "CommandButton";
    case Kind::Frame: return "Frame";
    case Kind::HScrollBar: return "HScrollBar";
    case Kind::VScrollBar: return "VScrollBar";
    case Kind::Line: return "Line";
    case Kind::Shape: return "Shape";
    case Kind::Timer: return "Timer";
    case Kind::Menu: return "Menu";
    case Kind::Custom: return "Custom";
  }
  return "Custom";
}

Value Object::property(std::string_view name) const {
  Value v;
  if (!getProperty(name, v)) ThrowFormsError(438);
  return v;
}

void Object::setProperty(std::string_view name, const Value& value) {
  if (!putProperty(name, value)) {
    Value probe;
    ThrowFormsError(getProperty(name, probe) ? 383 : 438);
  }
}

bool Object::getProperty(std::string_view name, Value& out) const {
  if (SameName(name, "Name")) out = name_;
  else if (SameName(name, "Index")) out = index_;
  else if (SameName(name, "Tag")) out = tag_;
  else return false;
  return true;
}

bool Object::putProperty(std::string_view name, const Value& value) {
  if (SameName(name, "Tag")) setTag(value.toString());
  else return false;
  return true;
}

void Object::changed(std::string_view property) {
  if (const_cast<Object*>(this)->form().isLoaded()) CurrentFrontEnd().changed(*this, property);
}

}  // namespace fh
