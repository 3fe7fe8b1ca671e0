// List box and combo box.
#include <algorithm>
#include <cctype>

#include "edit_keys.h"
#include "formshost/forms/controls.h"
#include "formshost/utf8.h"
#include "runtime.h"

namespace fh {

namespace {
// list() returns a reference, so an index outside the list needs a string that outlives the call.
const std::string kNoItem;
}

ListControl::ListControl(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, 0x80000005, 0x80000008) {}

// An index of -1 appends, or finds the sorted place when Sorted is on. An explicit index, up to
// and including the count, is used as given even in a sorted list.
void ListControl::addItem(std::string item, int index) {
  int count = listCount();
  if (index < -1 || index > count) ThrowFormsError(5);
  if (index == -1) {
    index = count;
    // The search relies on the items being in order already and compares bytes, so case matters.
    // An equal item goes after those present: "b" added to a, b, c lands at 2.
    if (sorted_) index = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), item) - items_.begin());
  }
  items_.insert(items_.begin() + index, std::move(item));
  // data_ runs parallel to items_: each insert, erase and clear must touch both, or item data
  // would belong to the wrong item.
  data_.insert(data_.begin() + index, 0);
  newIndex_ = index;
  // Keeps the same item selected: with item 2 selected, an insert at 1 moves the selection to 3.
  // The user picked nothing new, so no Click is raised.
  if (listIndex_ >= index) ++listIndex_;
  itemsChanged({ListChange::Insert, index});
}

void ListControl::removeItem(int index) {
  if (index < 0 || index >= listCount()) ThrowFormsError(5);
  items_.erase(items_.begin() + index);
  data_.erase(data_.begin() + index);
  // Removing the selected item leaves nothing selected, and one above it shifts the index down.
  // listIndex_ is set directly, so neither Click nor listIndexChanged() runs.
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  itemsChanged({ListChange::Remove, index});
}

void ListControl::clear() {
  items_.clear();
  data_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
  itemsChanged({ListChange::Clear, 0});
}

// Reading outside the list gives an empty string where writing raises an error. ListBox::text()
// depends on this when nothing is selected and the index is -1.
const std::string& ListControl::list(int index) const {
  return index >= 0 && index < listCount() ? items_[static_cast<std::size_t>(index)] : kNoItem;
}

void ListControl::setList(int index, std::string item) {
  if (index < 0 || index >= listCount()) ThrowFormsError(380);
  items_[static_cast<std::size_t>(index)] = std::move(item);
  itemsChanged({ListChange::Replace, index});
}

// Item changes made before the form is loaded are not reported. A front end that does not override
// listChanged() gets a plain change of the List property.
void ListControl::itemsChanged(const ListChange& change) {
  if (form().isLoaded()) CurrentFrontEnd().listChanged(*this, change);
}

long ListControl::itemData(int index) const {
  if (index < 0 || index >= listCount()) ThrowFormsError(380);
  return data_[static_cast<std::size_t>(index)];
}

void ListControl::setItemData(int index, long data) {
  if (index < 0 || index >= listCount()) ThrowFormsError(380);
  data_[static_cast<std::size_t>(index)] = data;
}

// -1 clears the selection. Setting the present index again does nothing, so it raises no Click.
// listIndexChanged() runs before Click, so that a combo box's handler already reads the new text.
void ListControl::setListIndex(int i) {
  if (i < -1 || i >= listCount()) ThrowFormsError(380);
  if (i == listIndex_) return;
  listIndex_ = i;
  changed(prop::ListIndex);
  listIndexChanged();
  Click.raise();
}

void ListControl::setTopIndex(int i) {
  // The lower bound of 1 keeps 0 valid as the top index of an empty list.
  if (i < 0 || i >= std::max(1, listCount())) ThrowFormsError(380);
  update(topIndex_, i, prop::TopIndex);
}

void ListControl::setSorted(bool b) { sorted_ = b; }

const PropertyTable& ListControl::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(),
                                   {
                                       Member<&ListControl::listCount>(prop::ListCount),
                                       Member<&ListControl::listIndex, &ListControl::setListIndex>(prop::ListIndex),
                                       Member<&ListControl::newIndex>(prop::NewIndex),
                                       Member<&ListControl::topIndex, &ListControl::setTopIndex>(prop::TopIndex),
                                       Member<&ListControl::sorted>(prop::Sorted),
                                   },
                                   {
                                       // List(i) reads one item, e.g. `print Form1.List1.List(2)`.
                                       {prop::List, 1,
                                        [](const Object& o, std::span<const double> i) {
                                          return Value(static_cast<const ListControl&>(o).list(static_cast<int>(i[0])));
                                        }},
                                   }};
  return table;
}

ListBox::ListBox(Object* parent, std::string name, int index) : ListControl(parent, std::move(name), index) {}

std::string ListBox::text() const { return list(listIndex()); }

const PropertyTable& ListBox::propertyTable() {
  static const PropertyTable table{&ListControl::propertyTable(),
                                   {
                                       Member<&ListBox::text>(prop::Text),
                                   }};
  return table;
}
ComboBox::ComboBox(Object* parent, std::string name, int index) : ListControl(parent, std::move(name), index) {}

void ComboBox::setStyle(int s) {
  if (s < 0 || s > 2) ThrowFormsError(380);
  update(style_, s, prop::Style);
}

// In style 2 the text can only be one of the items: the first exact match, case included, is
// selected, which raises Click and not Change, and other text is error 383. In the other styles
// Change follows only when edit_ accepts the text with true.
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
  changed(prop::Text);
  Change.raise();
}

void ComboBox::setSelStart(int s) {
  edit_.setSelStart(s);
  changed(prop::SelStart);
}

void ComboBox::setSelLength(int n) {
  edit_.setSelLength(n);
  // SelStart stands for the whole selection here, so a front end must read the length again on
  // that notice too.
  changed(prop::SelStart);
}

void ComboBox::setSelText(const std::string& t) {
  if (style_ == 2) ThrowFormsError(383);
  // On false only the selection is reported; Change is kept for the case where the text is
  // reported as well.
  if (!edit_.replaceSelection(t)) {
    changed(prop::SelStart);
    return;
  }
  changed(prop::Text);
  changed(prop::SelStart);
  Change.raise();
}

void ComboBox::listIndexChanged() {
  // Picking an item shows it; the caret stays where it was (no Change).
  if (edit_.setText(list(listIndex()), true)) changed(prop::Text);
}

const PropertyTable& ComboBox::propertyTable() {
  static const PropertyTable table{&ListControl::propertyTable(),
                                   {
                                       Member<&ComboBox::text, &ComboBox::setText>(prop::Text),
                                       Member<&ComboBox::style>(prop::Style),
                                       Member<&ComboBox::selStart, &ComboBox::setSelStart>(prop::SelStart),
                                       Member<&ComboBox::selLength, &ComboBox::setSelLength>(prop::SelLength),
                                       Member<&ComboBox::selText, &ComboBox::setSelText>(prop::SelText),
                                   }};
  return table;
}

}  // namespace fh

namespace fh {

namespace {

// A typed character in a list: the next item that starts with it, after the
// selected one and round to the top.
void SearchList(ListControl& l, int ch) {
  // Only ASCII letters are folded: tolower is undefined for code points beyond the range of
  // unsigned char. Other characters must match exactly.
  auto folded = [](int k) { return k < 128 ? std::tolower(k) : k; };
  int n = l.listCount();
  for (int step = 1; step <= n; ++step) {
    // With 5 items and item 3 selected the order is 4, 0, 1, 2, 3; with nothing selected it starts
    // at 0. The selected item comes last, so repeated typing of one letter walks through all items
    // that start with it.
    int i = (std::max(l.listIndex(), -1) + step + n) % n;
    std::size_t pos = 0;
    const std::string& item = l.list(i);
    if (!item.empty() && folded(static_cast<int>(utf8::Next(item, pos))) == folded(ch)) {
      l.setListIndex(i);
      return;
    }
  }
}

// Up and Down move the selection by one item.
void StepList(ListControl& l, int code) {
  // At either end the index stays as it is, and setListIndex() then raises no Click. In a list
  // with items but no selection, Down goes from -1 to item 0.
  int i = l.listIndex();
  if (code == vbKeyUp)
    i = std::max(0, i - 1);
  else if (code == vbKeyDown)
    i = std::min(l.listCount() - 1, i + 1);
  else
    return;
  if (i >= 0) l.setListIndex(i);
}

}  // namespace

// A typed character searches, and Backspace is dropped before it can be taken for one. Other keys
// reach StepList(), which acts on Up and Down alone.
void ListControl::userKey(int code, int ch) {
  if (ch == vbKeyBack) return;
  if (ch > 0)
    SearchList(*this, ch);
  else if (code != vbKeyDelete)
    StepList(*this, code);
}

// A drop-down list searches like a list box; the others edit their field,
// and Up and Down pick items.
void ComboBox::userKey(int code, int ch) {
  if (style_ == 2) return ListControl::userKey(code, ch);
  // The edit field has first claim on a key; the selection moves only when edit::Key() returns
  // false.
  if (!edit::Key(*this, 0, code, ch)) StepList(*this, code);
}

// An edit of the field made another way than by keys: the caret goes after
// the text, as in a text box (the front end then puts it where the user has it).
void ComboBox::userEdit(std::string text) {
  if (style_ == 2) return;
  int len = utf8::Length(text);
  setText(std::move(text));
  if (form().isLoaded()) setSelStart(len);
}

void ComboBox::userSelect(int start, int length) {
  if (style_ == 2) return;
  setSelStart(std::max(0, start));
  setSelLength(std::max(0, length));
}

}  // namespace fh
