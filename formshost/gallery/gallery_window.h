// The gallery's main window: the form with every variant control realised
// as a live widget, the property list of the selected control and the log
// of its events and refused values.
#pragma once

#include "gallery_form.h"

#include <QMainWindow>

class QPlainTextEdit;
class QSplitter;

namespace gallery {

class FormArea;
class PropertyPanel;

class GalleryWindow : public QMainWindow {
 public:
  explicit GalleryWindow(GalleryForm& form, QWidget* parent = nullptr);
  ~GalleryWindow() override;
  void log(const QString& line);
  // Sizes the window to fit `available` (the screen's free area): at most
  // 1700 x 950, the form scrolling inside and the property list beside it.
  void fitInto(const QRect& available);
  const PropertyPanel* propertyPanel() const { return panel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GalleryForm& form_;
  QSplitter* split_;
  FormArea* area_;
  PropertyPanel* panel_;
  QPlainTextEdit* log_;
};

}  // namespace gallery
