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
  changed(prop::FileCount);
  for (std::size_t i = 0; i < paths.size(); ++i) FileDropped.raise(static_cast<int>(i), paths[i]);
  DropEnded.raise(static_cast<int>(paths.size()));
}

const PropertyTable& DragAndDrop::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(),
                                   {Member<&DragAndDrop::fileCount>(prop::FileCount)},
                                   {
                                       // File(i): the path of file i of the last drop.
                                       {prop::File, 1,
                                        [](const Object& o, std::span<const double> i) {
                                          return Value(static_cast<const DragAndDrop&>(o).file(static_cast<int>(i[0])));
                                        }},
                                   }};
  return table;
}

std::vector<DragAndDrop*> FileDropTargets(Form& form) {
  std::vector<DragAndDrop*> out;
  for (Control* c : form.controls())
    if (auto* d = dynamic_cast<DragAndDrop*>(c); d && d->enabled()) out.push_back(d);
  return out;
}

}  // namespace fh
