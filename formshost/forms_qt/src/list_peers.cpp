// The peers of list and combo boxes: the model's item changes are applied one
// by one (filling a list costs linear time), picks go back to the model.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

#include "edit_field.h"
#include "formshost/forms/controls.h"
#include "formshost/forms/user_input.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/pictures/text_metrics.h"
#include "peers.h"

namespace fh::forms_qt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Rows as high as a line of the list's font by the screen's text metrics, so a
// program that computes rows from the text height sees the rows it computed.
class LineHeightDelegate : public QStyledItemDelegate {
 public:
  LineHeightDelegate(ListBox& list, std::shared_ptr<bool> alive, QObject* parent)
      : QStyledItemDelegate(parent), list_(list), alive_(std::move(alive)) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (!*alive_) return size;
    const Font& f = list_.font();
    size.setHeight(ScreenTextMetrics().lineHeight(f));
    return size;
  }

 private:
  ListBox& list_;
  std::shared_ptr<bool> alive_;
};

class ListPeer : public ControlPeer {
 public:
  ListPeer(QtFrontEnd& fe, ListBox& c, QWidget* parent) : ControlPeer(fe, c, new QListWidget(parent)) {
    list()->setItemDelegate(new LineHeightDelegate(c, alive, list()));
    list()->setUniformItemSizes(true);
    list()->setSelectionMode(QAbstractItemView::SingleSelection);
    list()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    route(list(), false, false, false);
    route(list()->viewport(), false, true, false);
    routeKeys(list());
    // A pick is a selected row: taking the focus makes the first row current
    // without selecting it, which picks nothing.
    QObject::connect(list(), &QListWidget::itemSelectionChanged, guard.get(), [this] {
      const auto selected = list()->selectedItems();
      int row = selected.isEmpty() ? -1 : list()->row(selected.first());
      if (syncing || row < 0 || row == model().listIndex()) return;
      auto token = alive;
      Run(token, [&] { input::SelectItem(model(), row); });
      if (*token) sync(prop::ListIndex);
    });
  }
  QListWidget* list() const { return static_cast<QListWidget*>(widget_.data()); }
  ListBox& model() const { return static_cast<ListBox&>(control()); }
  // Whoever asks for the widget sees every item of the model in it.
  QWidget* widget() const override {
    const_cast<ListPeer*>(this)->showAppended();
    return widget_;
  }

  void listChanged(const ListChange& change) override {
    if (!widget_) return;
    const ListBox& l = model();
    if (change.op == ListChange::Insert && change.index == l.listCount() - 1) {
      // Items added at the end go to the widget together, at the next event
      // pass or when the widget is asked for first: one insertion of many rows
      // costs the list's model and views what one row costs.
      if (!appended_) QTimer::singleShot(0, guard.get(), [this] { showAppended(); });
      appended_ = true;
      return;
    }
    if (change.op == ListChange::Clear) appended_ = false;  // gone before they showed
    showAppended();
    QSignalBlocker block(list());
    syncing = true;
    switch (change.op) {
      case ListChange::Insert:
        list()->insertItem(change.index, Q(l.list(change.index)));
        break;
      case ListChange::Remove:
        delete list()->takeItem(change.index);
        break;
      case ListChange::Replace:
        list()->item(change.index)->setText(Q(l.list(change.index)));
        break;
      case ListChange::Clear:
        list()->clear();
        break;
    }
    syncItems(false);
    syncing = false;
  }

  void syncKind(PropertyId property) override {
    showAppended();
    QSignalBlocker block(list());
    syncItems(property.empty() || property == prop::List);
  }

 private:
  void syncItems(bool all) {
    const ListBox& l = model();
    if (all || list()->count() != l.listCount()) {
      list()->clear();
      list()->addItems(modelItems(list()->count()));
    }
    if (list()->currentRow() != l.listIndex()) list()->setCurrentRow(l.listIndex());
  }

  // The model's items from `first` on.
  QStringList modelItems(int first) const {
    const ListBox& l = model();
    QStringList items;
    items.reserve(std::max(0, l.listCount() - first));
    for (int i = first; i < l.listCount(); ++i) items.push_back(Q(l.list(i)));
    return items;
  }

  // Puts the items added at the end since the last time into the widget.
  void showAppended() {
    if (!appended_ || !widget_) return;
    appended_ = false;
    QSignalBlocker block(list());
    syncing = true;
    list()->addItems(modelItems(list()->count()));
    syncItems(false);
    syncing = false;
  }

  bool appended_ = false;  // the model has items at its end the widget lacks
};

class ComboPeer : public ControlPeer {
 public:
  ComboPeer(QtFrontEnd& fe, ComboBox& c, QWidget* parent) : ControlPeer(fe, c, new QComboBox(parent)) {
    route(combo(), false, false, false);
    routeKeys(combo());
    QObject::connect(combo(), &QComboBox::activated, guard.get(), [this](int row) {
      if (syncing || row < 0) return;
      auto token = alive;
      Run(token, [&] { input::SelectItem(model(), row); });
      if (*token) sync(prop::ListIndex);
    });
  }
  QComboBox* combo() const { return static_cast<QComboBox*>(widget_.data()); }
  ComboBox& model() const { return static_cast<ComboBox&>(control()); }

  void syncGeometry() override {
    // A combo box keeps the height of its edit field.
    Control& c = control();
    widget_->setGeometry(pixels(c.leftTwips()), pixels(c.topTwips()), pixels(c.widthTwips()),
                         combo()->sizeHint().height());
  }

  void listChanged(const ListChange& change) override {
    if (!widget_) return;
    QSignalBlocker block(combo());
    syncing = true;
    const ComboBox& cb = model();
    switch (change.op) {
      case ListChange::Insert:
        combo()->insertItem(change.index, Q(cb.list(change.index)));
        break;
      case ListChange::Remove:
        combo()->removeItem(change.index);
        break;
      case ListChange::Replace:
        combo()->setItemText(change.index, Q(cb.list(change.index)));
        break;
      case ListChange::Clear:
        combo()->clear();
        break;
    }
    syncItems(false);
    syncText(false);
    syncing = false;
  }

  void syncKind(PropertyId property) override {
    QSignalBlocker block(combo());
    bool editable = model().style() != 2;
    if (combo()->isEditable() != editable) {
      delete link_;
      link_ = nullptr;
      combo()->setEditable(editable);
      // The combo box has the focus and hands input method events to its line edit.
      if (editable) link_ = new EditFieldLink(*this, combo(), combo()->lineEdit(), nullptr);
    }
    syncItems(property.empty() || property == prop::List);
    syncText(property.empty() || property == prop::Text || property == prop::SelStart);
  }

 private:
  void syncItems(bool all) {
    const ComboBox& cb = model();
    if (all || combo()->count() != cb.listCount()) {
      combo()->clear();
      for (int i = 0; i < cb.listCount(); ++i) combo()->addItem(Q(cb.list(i)));
    }
    if (combo()->currentIndex() != cb.listIndex()) combo()->setCurrentIndex(cb.listIndex());
  }

  void syncText(bool selection) {
    if (!link_) return;
    link_->showText();
    if (selection) link_->showSelection();
  }

  EditFieldLink* link_ = nullptr;  // a child of the combo box while it is editable
};

const PeerRegistration kListBox{Kind::ListBox, MakerFor<ListPeer, ListBox>()};
const PeerRegistration kComboBox{Kind::ComboBox, MakerFor<ComboPeer, ComboBox>()};

}  // namespace

}  // namespace fh::forms_qt
