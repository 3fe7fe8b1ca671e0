#include "formshost/forms/object.h"

#include <charconv>
#include <vector>

#include "runtime.h"

namespace fh {

Object::~Object() = default;

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Form:
      return "Form";
    case Kind::Label:
      return "Label";
    case Kind::TextBox:
      return "TextBox";
    case Kind::PictureBox:
      return "PictureBox";
    case Kind::Image:
      return "Image";
    case Kind::ListBox:
      return "ListBox";
    case Kind::ComboBox:
      return "ComboBox";
    case Kind::CheckBox:
      return "CheckBox";
    case Kind::OptionButton:
      return "OptionButton";
    case Kind::CommandButton:
      return "CommandButton";
    case Kind::Frame:
      return "Frame";
    case Kind::HScrollBar:
      return "HScrollBar";
    case Kind::VScrollBar:
      return "VScrollBar";
    case Kind::Line:
      return "Line";
    case Kind::Shape:
      return "Shape";
    case Kind::Timer:
      return "Timer";
    case Kind::Menu:
      return "Menu";
    case Kind::Grid:
      return "Grid";
    case Kind::SSCommand:
      return "SSCommand";
    case Kind::SSRibbon:
      return "SSRibbon";
    case Kind::SSCheck:
      return "SSCheck";
    case Kind::SSPanel:
      return "SSPanel";
    case Kind::CommonDialog:
      return "CommonDialog";
    case Kind::DragAndDrop:
      return "DragAndDrop";
    case Kind::MMControl:
      return "MMControl";
    case Kind::CustomControl:
      return "CustomControl";
    case Kind::Custom:
      return "Custom";
  }
  return "Custom";
}

// The derived table is searched before its base, so an entry there hides one of the same name
// below. An entry whose has() refuses this object is passed over and the search goes on.
const PropertyEntry* PropertyTable::find(const Object& object, std::string_view name) const {
  for (const PropertyTable* t = this; t; t = t->base_)
    for (const PropertyEntry& e : t->entries_)
      if (SameName(e.id.name(), name) && (!e.has || e.has(object))) return &e;
  return nullptr;
}

namespace {

// "Name(1, 2)" split into the name and its numbers; false when `text` has no
// brackets of numbers at its end.
bool SplitIndexes(std::string_view text, std::string_view& name, std::vector<double>& indexes) {
  std::size_t open = text.find('(');
  if (open == std::string_view::npos || open == 0 || text.back() != ')') return false;
  name = text.substr(0, open);
  std::string_view rest = text.substr(open + 1, text.size() - open - 2);
  indexes.clear();
  for (;;) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    if (ec != std::errc()) return false;
    indexes.push_back(v);
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return true;
    if (rest.front() != ',') return false;
    rest.remove_prefix(1);
  }
}

}  // namespace

const IndexedEntry* PropertyTable::findIndexed(std::string_view text, std::vector<double>& indexes) const {
  std::string_view name;
  if (!SplitIndexes(text, name, indexes)) return nullptr;
  for (const PropertyTable* t = this; t; t = t->base_)
    for (const IndexedEntry& e : t->indexed_)
      if (SameName(e.id.name(), name) && e.count == static_cast<int>(indexes.size())) return &e;
  return nullptr;
}

// Lists base properties first, the reverse of the search order in find(). The pointers lead into
// the tables, which must outlive the result.
std::vector<const PropertyEntry*> PropertyTable::all(const Object& object) const {
  std::vector<const PropertyEntry*> out = base_ ? base_->all(object) : std::vector<const PropertyEntry*>{};
  for (const PropertyEntry& e : entries_)
    if (!e.has || e.has(object)) out.push_back(&e);
  return out;
}

const PropertyTable& Object::propertyTable() {
  static const PropertyTable table{nullptr,
                                   {
                                       Member<&Object::name>(prop::Name),
                                       Member<&Object::index>(prop::Index),
                                       Member<&Object::tag, &Object::setTag>(prop::Tag),
                                   }};
  return table;
}

Value Object::property(std::string_view name) const {
  if (const PropertyEntry* e = properties().find(*this, name)) return e->get(*this);
  std::vector<double> indexes;
  if (const IndexedEntry* e = properties().findIndexed(name, indexes)) return e->get(*this, indexes);
  Value v;
  if (!getSpecialProperty(name, v)) ThrowFormsError(438);
  return v;
}

void Object::setProperty(std::string_view name, const Value& value) {
  const PropertyEntry* e = properties().find(*this, name);
  std::vector<double> indexes;
  if (const IndexedEntry* row = e ? nullptr : properties().findIndexed(name, indexes)) {
    row->get(*this, indexes);  // an index out of range is its error, else the row is read-only
    ThrowFormsError(383);
  }
  Value probe;
  if (!e && setSpecialProperty(name, value)) return;
  if (!e) ThrowFormsError(getSpecialProperty(name, probe) ? 383 : 438);
  if (!e->set) ThrowFormsError(383);
  e->set(*this, value);
}

// Classes with computed names override these; false means the name is not theirs, and the caller
// then picks the error.
bool Object::getSpecialProperty(std::string_view, Value&) const { return false; }
bool Object::setSpecialProperty(std::string_view, const Value&) { return false; }

void Object::changed(PropertyId property) {
  propertyChanged(property);
  if (const_cast<Object*>(this)->form().isLoaded()) CurrentFrontEnd().changed(*this, property);
}

}  // namespace fh
