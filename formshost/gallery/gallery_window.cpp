/*
 * Shows the host's form as live Qt widgets beside a property panel and a log. FormArea paints
 * background, labels and selection frame, and the control widgets are its children at the same
 * coordinates. A mouse press on one of them passes through the event filter, which selects the
 * control in both the panel and the area. Lines the form logs are appended to the log and refresh
 * the panel. The form is held by reference and must outlive the window.
 */
#include "gallery_window.h"

#include "gallery_layout.h"
#include "property_panel.h"

#include <formshost/control_host_qt/control_widget.h>
#include <formshost/control_host_qt/raster_dc.h>

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>

#include <algorithm>

namespace gallery {

// The form's client area: background, labels and the selection frame; the
// controls are its child widgets.
class FormArea : public QWidget {
 public:
  // The size is fixed to the whole grid, so the scroll area scrolls it instead of shrinking it.
  FormArea(const GalleryForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setFixedSize(FormWidth(), FormHeight(static_cast<int>(form.controls().size())));
  }
  void setSelected(const GalleryControl* c) {
    // Points into the form's control list, which does not change after the form is built; null
    // removes the frame.
    selected_ = c;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), fh::control_host_qt::ColorOf(kFormBackground));
    p.setPen(fh::control_host_qt::ColorOf(kFormText));
    p.setFont(fh::control_host_qt::FontFor(fh::FontInfo(form_.labelFont())));
    for (size_t i = 0; i < form_.controls().size(); ++i) {
      const Cell cell = CellAt(static_cast<int>(i));
      // Text wider than the cell's 256 pixels is cut off there and does not run into the next
      // label.
      p.drawText(QRect(cell.labelX, cell.labelY, kCellWidth, kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromStdString(form_.controls()[i].label));
    }
    if (selected_) {
      p.setPen(QPen(QColor(0, 0, 160), 2));
      // The frame runs from x - 3 to x + 242 while the control covers x to x + 239, so the child
      // widget does not hide it.
      p.drawRect(selected_->x - 3, selected_->y - 3, kControlWidth + 5, kControlHeight + 5);
    }
  }

 private:
  const GalleryForm& form_;
  const GalleryControl* selected_ = nullptr;
};

GalleryWindow::GalleryWindow(GalleryForm& form, QWidget* parent) : QMainWindow(parent), form_(form) {
  setWindowTitle(QString("PELIX gallery — ") + form.model()->npszClassName);
  auto* split = split_ = new QSplitter(Qt::Horizontal, this);

  auto* scroll = new QScrollArea(split);
  area_ = new FormArea(form, scroll);
  for (const GalleryControl& c : form.controls()) {
    auto* w = new fh::control_host_qt::ControlWidget(c.hctl, area_);
    w->move(c.x, c.y);
    // The position in controls() is stored on the widget, and eventFilter uses it to get from the
    // widget back to its control.
    w->setProperty("galleryIndex", static_cast<int>(&c - form.controls().data()));
    w->installEventFilter(this);
  }
  scroll->setWidget(area_);

  auto* side = new QSplitter(Qt::Vertical, split);
  panel_ = new PropertyPanel(form, side);
  log_ = new QPlainTextEdit(side);
  log_->setReadOnly(true);
  side->setStretchFactor(0, 3);
  side->setStretchFactor(1, 2);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  split->setChildrenCollapsible(false);
  setCentralWidget(split);
  fitInto(screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));

  panel_->onRefused = [this](const QString& m) { statusBar()->showMessage(m, 5000); };
  // Replaces the log the form was built with. It is set after panel_ and log_ exist, because the
  // lambda uses both.
  form_.setLog([this](const std::string& line) {
    log(QString::fromStdString(line));
    // An event may have moved the selected control's CurrTab or FirstTab.
    panel_->refresh();
  });
  statusBar()->showMessage(
      "Click a tab control to select it; change its properties on the right (double-click a name for help).");
}

// The form lives on and its log lambda holds this, so it is removed before the widgets go.
GalleryWindow::~GalleryWindow() { form_.setLog(nullptr); }

void GalleryWindow::fitInto(const QRect& available) {
  // The frame and title bar the window manager adds lie outside the size.
  constexpr int kFrame = 40;
  const int width = std::min(1700, available.width() - kFrame / 2);
  const int height = std::min(950, available.height() - kFrame);
  // The property side gets a third of the width within 300 to 440. An area of 1024 x 768 gives a
  // window of 1004 x 728 with 334 for the side and 670 for the form.
  const int side = std::clamp(width / 3, 300, 440);
  split_->setSizes({width - side, side});
  resize(width, height);
}

void GalleryWindow::log(const QString& line) { log_->appendPlainText(line); }

bool GalleryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const QVariant v = watched->property("galleryIndex");
    if (v.isValid()) {
      const GalleryControl* c = &form_.controls()[static_cast<size_t>(v.toInt())];
      // Pointers can be compared because both lead into the same unchanged list. A second press on
      // the selected control leaves the selection alone.
      if (c != panel_->selected()) {
        panel_->select(c);
        area_->setSelected(c);
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);  // the control still gets the press
}

}  // namespace gallery
