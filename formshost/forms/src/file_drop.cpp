#include "formshost/forms/file_drop.h"

#include "formshost/forms/form.h"
#include "runtime.h"

namespace fh {

DragAndDrop::DragAndDrop(Object* parent, std::string name, int index) : Control(parent, std::move(name), index) {
  setVisible(false);  // no window of its own at run time
}

const std::string& DragAndDrop::file(int index) const {
  if (index < 0 || index >= fileCount()) ThrowFormsError(380);
  return files_[index];
}

void DragAndDrop::userDrop(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  files_ = paths;
  changed(kFileCount);
  for (std::size_t i = 0; i < paths.size(); ++i) FileDropped.raise(static_cast<int>(i), paths[i]);
  DropEnded.raise(static_cast<int>(paths.size()));
}

// "File(2)": the path of the third file of the last drop.
bool DragAndDrop::getSpecialProperty(std::string_view name, Value& out) const {
  if (name.size() < 7 || name.back() != ')') return false;
  std::string head(name.substr(0, 5));
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (head != "file(") return false;
  try {
    std::size_t used = 0;
    std::string arg(name.substr(5, name.size() - 6));
    int i = std::stoi(arg, &used);
    if (used != arg.size() || i < 0 || i >= fileCount()) return false;
    out = Value(files_[i]);
    return true;
  } catch (const std::logic_error&) {
    return false;
  }
}

const PropertyTable& DragAndDrop::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(), {Member<&DragAndDrop::fileCount>(kFileCount)}};
  return table;
}

std::vector<DragAndDrop*> FileDropTargets(Form& form) {
  std::vector<DragAndDrop*> out;
  for (Control* c : form.controls())
    if (auto* d = dynamic_cast<DragAndDrop*>(c); d && d->enabled()) out.push_back(d);
  return out;
}

}  // namespace fh
