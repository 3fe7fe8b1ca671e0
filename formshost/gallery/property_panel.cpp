/*
 * Builds a two-column table with one editor per readable custom property, plus a first row for the
 * caption, and ties it to the currently selected control. The rows are built once, in the
 * constructor; selecting another control only switches which rows are enabled and reloads their
 * values. Each row carries a load function that reads the control and fills the editor. Edits go
 * the other way through the form, and a reload follows, so the table shows what the control holds
 * rather than what was typed.
 */
#include "property_panel.h"

#include <formshost/control_host_qt/raster_dc.h>

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace gallery {

namespace {
QString Qs(const std::string& s) { return QString::fromStdString(s); }
std::string Ss(const QString& s) { return s.toStdString(); }
constexpr int kCaptionProperty = 11;  // the standard caption in the property list
}  // namespace

PropertyPanel::PropertyPanel(GalleryForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(this);
  table_ = new QTableWidget(this);
  table_->setColumnCount(2);
  table_->setHorizontalHeaderLabels({"Property", "Value"});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->setVisible(false);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  layout->addWidget(title_);
  layout->addWidget(table_);
  build();
  // A double click on a property's name asks the control for its help topic.
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    // Table rows and rows_ grow together in build(), so a table row number is also an index into
    // rows_.
    if (!control_ || column != 0 || row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    const PropertyEntry* p = rows_[static_cast<size_t>(row)].prop;
    const int number = p ? p->index : kCaptionProperty;
    if (fh::RequestHelp(control_->hctl, 1, number) != 0)
      form_.note(control_->name + ": no help topic for property " + std::to_string(number));
  });
  // Must follow build(), because it disables the editors of rows that already exist.
  select(nullptr);
}

// Reloads after a refusal too, which puts the control's present value back in the editor. The
// reload covers all rows, since setting one property may change others.
void PropertyPanel::apply(const PropertyEntry& p, int32_t value) {
  if (!control_) return;
  if (!form_.set(*control_, p, value) && onRefused)
    onRefused(Qs(control_->name + "." + p.info->npszName + ": refused"));
  refresh();
}

void PropertyPanel::build() {
  auto addRow = [this](const QString& name, const PropertyEntry* prop, QWidget* editor, std::function<void()> load) {
    const int r = table_->rowCount();
    table_->insertRow(r);
    auto* item = new QTableWidgetItem(name);
    // Enabled but not editable, so a double click on the name opens no cell editor and is left for
    // the help request.
    item->setFlags(Qt::ItemIsEnabled);
    table_->setItem(r, 0, item);
    table_->setCellWidget(r, 1, editor);
    rows_.push_back(Row{prop, editor, std::move(load)});
  };

  // The caption (standard property), through the window text.
  auto* caption = new QLineEdit;
  connect(caption, &QLineEdit::editingFinished, this, [this, caption] {
    if (control_) {
      form_.setCaptionText(*control_, Ss(caption->text()));
      refresh();
    }
  });
  addRow("Caption", nullptr, caption, [this, caption] {
    QSignalBlocker b(caption);
    caption->setText(Qs(fh::Caption(control_->hctl)));
  });

  for (const PropertyEntry& p : form_.properties()) {
    if (!p.readable()) continue;  // such as (About): the program cannot read it
    // The lambdas and the row keep this address, so the form's property list must stay in place as
    // long as the panel is used.
    const PropertyEntry* pp = &p;
    // Reads control_ without a check: callers must first make sure that a control is selected, as
    // refresh() and the colour button do.
    auto value = [this, pp] { return fh::GetProperty(control_->hctl, pp->index); };
    const QString name = Qs(p.info->npszName);
    if (!p.writable()) {
      auto* e = new QLineEdit;
      e->setReadOnly(true);
      e->setEnabled(false);
      addRow(name, pp, e, [e, pp, value] { e->setText(Qs(FormatValue(*pp, value()))); });
    } else if (p.type() == DT_ENUM || p.type() == DT_BOOL) {
      auto* box = new QComboBox;
      std::vector<int32_t> values;
      if (p.type() == DT_BOOL) {
        box->addItem("True");
        box->addItem("False");
        // Parallel to the box's items: picking "True" (index 0) writes -1. When loading, any
        // nonzero value shows as "True".
        values = {-1, 0};
      } else {
        for (size_t i = 0; i < p.enumTexts.size(); ++i) {
          box->addItem(Qs(p.enumTexts[i]));
          // An enumeration value is the position of its text, so the loader can use the value
          // directly as the box index.
          values.push_back(static_cast<int32_t>(i));
        }
      }
      connect(box, &QComboBox::activated, this, [this, pp, values](int i) {
        if (i >= 0 && static_cast<size_t>(i) < values.size()) apply(*pp, values[static_cast<size_t>(i)]);
      });
      addRow(name, pp, box, [box, pp, value] {
        QSignalBlocker b(box);
        const int32_t v = value();
        box->setCurrentIndex(pp->type() == DT_BOOL ? (v ? 0 : 1) : v);
      });
    } else {
      auto* cell = new QWidget;
      auto* h = new QHBoxLayout(cell);
      h->setContentsMargins(0, 0, 0, 0);
      auto* e = new QLineEdit;
      h->addWidget(e);
      connect(e, &QLineEdit::editingFinished, this, [this, e, pp] {
        if (!control_) return;
        // Tests whether a value was read, not the value itself, so a typed 0 is applied.
        if (auto v = ParseValue(*pp, Ss(e->text())))
          apply(*pp, *v);
        else {
          form_.note(control_->name + "." + pp->info->npszName + ": \"" + Ss(e->text()) + "\" is not a value");
          refresh();
        }
      });
      if (p.type() == DT_COLOR) {
        auto* pick = new QToolButton;
        pick->setText("…");
        h->addWidget(pick);
        connect(pick, &QToolButton::clicked, this, [this, pp, value] {
          if (!control_) return;
          const QColor c = QColorDialog::getColor(fh::control_host_qt::ColorOf(static_cast<COLORREF>(value())), this);
          // Packs as 0x00BBGGRR: red 0x12, green 0x34, blue 0x56 give 0x563412. A cancelled dialog
          // returns an invalid colour and changes nothing.
          if (c.isValid()) apply(*pp, static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16)));
        });
      }
      // The row's editor is the container, so enabling or disabling it covers both the text field
      // and the colour button.
      addRow(name, pp, cell, [e, pp, value] {
        QSignalBlocker b(e);
        e->setText(Qs(FormatValue(*pp, value())));
      });
    }
  }
  table_->resizeColumnToContents(0);
}

void PropertyPanel::select(const GalleryControl* control) {
  control_ = control;
  title_->setText(control ? Qs(control->name + " (" + form_.model()->npszClassName + ")")
                          : QString("Click a control to see its properties"));
  // The caption row has no property entry and is enabled whenever a control is selected.
  for (Row& r : rows_) r.editor->setEnabled(control != nullptr && (!r.prop || r.prop->writable()));
  refresh();
}

void PropertyPanel::refresh() {
  if (!control_) return;
  for (Row& r : rows_) r.load();
}

}  // namespace gallery
