// The file-drop control: files dropped from the file manager onto its form
// are reported one by one, then the end of the drop.
//
//   DragDrop1.FileDropped = [this](int index, const std::string& path) {
//     if (index == 0) List1.clear();
//     List1.addItem(path);
//   };
//   DragDrop1.DropEnded = [this](int count) { ... };
#pragma once

#include <string>
#include <vector>

#include "formshost/forms/control.h"

namespace fh {

namespace prop {
FH_PROPERTY(FileCount)
FH_PROPERTY(File)
}  // namespace prop

class DragAndDrop : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  DragAndDrop(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::DragAndDrop; }
  bool hasTabIndex() const override { return false; }
  bool takesMouse() const override { return false; }

  // One event per dropped file (index from 0, the path as the file manager
  // gave it, UTF-8), then DropEnded with the number of files.
  Event<int, const std::string&> FileDropped;
  Event<int> DropEnded;

  // The number of files of the last drop and each of their paths.
  int fileCount() const { return static_cast<int>(files_.size()); }
  const std::string& file(int index) const;  // out of range: 380

  // The user dropped `paths` on the form (front ends and scripts call this);
  // an empty list raises nothing.
  void userDrop(const std::vector<std::string>& paths);

 private:
  std::vector<std::string> files_;
};

// The file-drop controls of `form`, in design order (the ones a drop on the
// form reaches).
std::vector<DragAndDrop*> FileDropTargets(Form& form);

}  // namespace fh
