// List box and combo box.
#include <algorithm>

#include "formshost/forms/controls.h"
#include "runtime.h"
#include "utf8.h"

namespace fh {

namespace {
const std::string kNoItem;
}

ListControl::ListControl(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, 0x80000005, 0x80000008) {}

void ListControl::addItem(std::string item, int index) {
  int count = listCount();
  if (index < -1 || index > count) ThrowFormsError(5);
  if (index == -1) {
    index = count;
    if (sorted_) index = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), item) - items_.begin());
  }
  items_.insert(items_.begin() + index, std::move(item));
  data_.insert(data_.begin() + index, 0);
  newIndex_ = index;
  if (listIndex_ >= index) ++listIndex_;
  changed("List");
}

void ListControl::removeItem(int index) {
  if (index < 0 || index >= listCount()) ThrowFormsError(5);
  items_.erase(items_.begin() + index);
  data_.erase(data_.begin() + index);
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  changed("List");
}

void ListControl::clear() {
  items_.clear();
  data_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
  changed("List");
}

const std::string& ListControl::list(int index) const {
  return index >= 0 && index < listCount() ? items_[static_cast<std::size_t>(index)] : kNoItem;
}

void ListControl::setList(int index, std::string item) {
  if (index < 0 || index >= listCount()) ThrowFormsError(380);
  items_[static_cast<std::size_t>(index)] = std::move(item);
  changed("List");
}

long ListControl::itemData(int index) const {
  if (index < 0 || index >= listCount()) ThrowFormsError(380);
  return data_[static_cast<std::size_t>(index)];
}

void ListControl::setItemData(int index, long data) {
  if (index < 0 || index >= listCount()) ThrowFormsError(380);
  data_[static_cast<std::size_t>(index)] = data;
}

void ListControl::setListIndex(int i) {
  if (i < -1 || i >= listCount()) ThrowFormsError(380);
  if (i == listIndex_) return;
  listIndex_ = i;
  changed("ListIndex");
  listIndexChanged();
  Click.raise();
}

void ListControl::setTopIndex(int i) {
  if (i < 0 || i >= std::max(1, listCount())) ThrowFormsError(380);
  if (i != topIndex_) { topIndex_ = i; changed("TopIndex"); }
}

void ListControl::setSorted(bool b) { sorted_ = b; }

bool ListControl::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "ListCount")) out = listCount();
  else if (SameName(n, "ListIndex")) out = listIndex_;
  else if (SameName(n, "NewIndex")) out = newIndex_;
  else if (SameName(n, "TopIndex")) out = topIndex_;
  else if (SameName(n, "Sorted")) out = sorted_;
  else if (n.size() > 5 && SameName(n.substr(0, 5), "List(") && n.back() == ')') {
    // List(i) reads one item, e.g. `print Form1.List1.List(2)`.
    try {
      out = list(std::stoi(std::string(n.substr(5, n.size() - 6))));
    } catch (const std::logic_error&) {
      return false;
    }
  } else {
    return Control::getProperty(n, out);
  }
  return true;
}

bool ListControl::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "ListIndex")) setListIndex(static_cast<int>(v.toInteger()));
  else if (SameName(n, "TopIndex")) setTopIndex(static_cast<int>(v.toInteger()));
  else return Control::putProperty(n, v);
  return true;
}

ListBox::ListBox(Object* parent, std::string name, int index) : ListControl(parent, std::move(name), index) {}

std::string ListBox::text() const { return list(listIndex()); }

bool ListBox::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Text")) out = text();
  else return ListControl::getProperty(n, out);
  return true;
}

ComboBox::ComboBox(Object* parent, std::string name, int index) : ListControl(parent, std::move(name), index) {}

void ComboBox::setStyle(int s) {
  if (s < 0 || s > 2) ThrowFormsError(380);
  if (s != style_) { style_ = s; changed("Style"); }
}

void ComboBox::setText(std::string t) {
  if (style_ == 2) {
    for (int i = 0; i < listCount(); ++i) {
      if (list(i) == t) {
        setListIndex(i);
        return;
      }
    }
    ThrowFormsError(383);
  }
  if (!edit_.setText(std::move(t))) return;
  changed("Text");
  Change.raise();
}

void ComboBox::setSelStart(int s) {
  edit_.setSelStart(s);
  changed("SelStart");
}

void ComboBox::setSelLength(int n) {
  edit_.setSelLength(n);
  changed("SelStart");
}

void ComboBox::setSelText(const std::string& t) {
  if (style_ == 2) ThrowFormsError(383);
  if (!edit_.replaceSelection(t)) {
    changed("SelStart");
    return;
  }
  changed("Text");
  changed("SelStart");
  Change.raise();
}

void ComboBox::listIndexChanged() {
  // Picking an item shows it; the caret stays where it was (no Change).
  if (edit_.setText(list(listIndex()), true)) changed("Text");
}

bool ComboBox::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Text")) out = text();
  else if (SameName(n, "Style")) out = style_;
  else if (SameName(n, "SelStart")) out = selStart();
  else if (SameName(n, "SelLength")) out = selLength();
  else if (SameName(n, "SelText")) out = selText();
  else return ListControl::getProperty(n, out);
  return true;
}

bool ComboBox::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Text")) setText(v.toString());
  else if (SameName(n, "SelStart")) setSelStart(static_cast<int>(v.toInteger()));
  else if (SameName(n, "SelLength")) setSelLength(static_cast<int>(v.toInteger()));
  else if (SameName(n, "SelText")) setSelText(v.toString());
  else return ListControl::putProperty(n, v);
  return true;
}

}  // namespace fh
