// A designer's property list for one tab control: every custom property of
// the model (enumerations as combo boxes with the model's texts, read-only
// ones greyed) plus the caption; a change goes through the host at once.
#pragma once

#include "gallery_form.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace gallery {

class PropertyPanel : public QWidget {
 public:
  PropertyPanel(GalleryForm& form, QWidget* parent = nullptr);
  void select(const GalleryControl* control);
  const GalleryControl* selected() const { return control_; }
  // Reads every value back from the control.
  void refresh();
  // Told of a refused value (for the status line).
  std::function<void(const QString&)> onRefused;

 private:
  struct Row {
    const PropertyEntry* prop;  // null: the caption
    QWidget* editor;
    std::function<void()> load;
  };
  void build();
  void apply(const PropertyEntry& p, int32_t value);
  GalleryForm& form_;
  const GalleryControl* control_ = nullptr;
  QLabel* title_;
  QTableWidget* table_;
  std::vector<Row> rows_;
};

}  // namespace gallery
