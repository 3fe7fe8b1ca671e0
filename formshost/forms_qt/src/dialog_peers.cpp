// The common dialog and the file drop in real windows: the desktop's file
// dialog, a font dialog with a colour choice, the print dialog, and files
// dropped from the file manager onto a form's window.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "formshost/forms/common_dialog.h"
#include "formshost/forms/file_drop.h"
#include "formshost/forms_qt/desktop_dialogs.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/pictures/qt_bridge.h"
#include "peers.h"
#include "qt_dialogs.h"

namespace fh::forms_qt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

Color OfQColor(const QColor& c) { return static_cast<Color>(c.red() | c.green() << 8 | c.blue() << 16); }

// "Text (*.BMP)|*.BMP" as Qt's "Text (*.BMP *.bmp)": patterns match without regard to case, as DOS names do.
QString NameFilter(const std::pair<std::string, std::string>& f) {
  QStringList patterns;
  for (const QString& p : Q(f.second).split(';', Qt::SkipEmptyParts)) {
    patterns << p.trimmed();
    if (p.trimmed().toLower() != p.trimmed()) patterns << p.trimmed().toLower();
  }
  QString text = Q(f.first);
  text.replace('(', '[').replace(')', ']');  // Qt reads the patterns from the parentheses
  return text + " (" + patterns.join(' ') + ")";
}

// The font dialog with bold and italic boxes (the IPA families have one face,
// so their style list offers no bold) and, with effects, a colour button.
class FontAndColorDialog : public QFontDialog {
 public:
  FontAndColorDialog(const QFont& font, QColor color, bool effects) : QFontDialog(font), color_(color) {
    setOption(QFontDialog::DontUseNativeDialog);
    auto* row = new QWidget(this);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    bold_ = new QCheckBox("太字(&B)", row);
    italic_ = new QCheckBox("斜体(&I)", row);
    bold_->setObjectName("bold");
    italic_->setObjectName("italic");
    bold_->setChecked(font.bold());
    italic_->setChecked(font.italic());
    box->addWidget(bold_);
    box->addWidget(italic_);
    if (effects) {
      auto* button = new QPushButton("色(&C)...", row);
      button->setObjectName("color");
      connect(button, &QPushButton::clicked, this, [this] {
        QColor c = QColorDialog::getColor(color_, this, "色の設定");
        if (c.isValid()) color_ = c;
      });
      box->addWidget(button);
    }
    box->addStretch();
    if (layout()) layout()->addWidget(row);
  }
  QColor color() const { return color_; }
  bool bold() const { return bold_->isChecked(); }
  bool italic() const { return italic_->isChecked(); }

 private:
  QColor color_;
  QCheckBox* bold_;
  QCheckBox* italic_;
};

std::string NameOfFamily(const QString& family) {
  for (const char* name : {"ＭＳ 明朝", "ＭＳ ゴシック"})
    if (pictures::FontFamily(name) == family) return name;
  return family.toStdString();
}

}  // namespace

DialogProvider& DesktopDialogs() {
  static QtDialogs dialogs;
  return dialogs;
}

std::optional<FileDialogAnswer> QtDialogs::fileDialog(const FileDialogRequest& r) {
  QFileDialog dialog(QApplication::activeWindow(), Q(r.title));
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // As the flags ask: an open dialog takes a new name unless the file must
  // exist, a save dialog asks before replacing a file only when told to.
  dialog.setFileMode(r.save || !(r.flags & cdlOFNFileMustExist) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(r.flags & cdlOFNOverwritePrompt));
  QStringList filters;
  for (const auto& f : r.filters) filters << NameFilter(f);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dialog.selectNameFilter(filters[r.filterIndex - 1]);
  }
  if (!r.defaultExt.empty()) dialog.setDefaultSuffix(Q(r.defaultExt));
  // Without InitDir the dialog opens in the current folder, not in the one it last showed.
  dialog.setDirectory(r.initDir.empty() ? QDir::currentPath() : Q(r.initDir));
  if (!r.fileName.empty()) dialog.selectFile(Q(r.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileDialogAnswer{dialog.selectedFiles().front().toStdString(),
                          static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<FontDialogAnswer> QtDialogs::fontDialog(const FontDialogRequest& r) {
  FontAndColorDialog dialog(ToQFont(r.font), ToQColor(r.color), (r.flags & cdlCFEffects) != 0);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QFont f = dialog.selectedFont();
  Font out = r.font;
  // A family of the font map keeps the name the program wrote ("ＭＳ 明朝");
  // another one chosen that shows an old desktop's font is stored by that
  // font's name, which old settings files and their readers know.
  if (f.family() != ToQFont(r.font).family()) out.name = NameOfFamily(f.family());
  double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
  out.size = std::round(points * 4) / 4;
  out.bold = f.bold() || dialog.bold();
  out.italic = f.italic() || dialog.italic();
  out.underline = f.underline();
  out.strikethru = f.strikeOut();
  return FontDialogAnswer{out, OfQColor(dialog.color())};
}

std::optional<Color> QtDialogs::colorDialog(Color initial) {
  QColor c = QColorDialog::getColor(ToQColor(initial), QApplication::activeWindow());
  if (!c.isValid()) return std::nullopt;
  return OfQColor(c);
}

std::optional<int> QtDialogs::printDialog(const PrintDialogRequest& r) {
  QPrinter printer;
  printer.setCopyCount(r.copies);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return printer.copyCount();
}

namespace {

// No widget of its own: the dialogs come from the provider.
class CommonDialogPeer : public ControlPeer {
 public:
  CommonDialogPeer(QtFrontEnd& fe, CommonDialog& c, QWidget*) : ControlPeer(fe, c, nullptr) {}
  void sync(PropertyId) override {}
};

// Local files dropped on the form's window; other drops (the program's own
// drags) are left to the window.
class DropFilter : public QObject {
 public:
  DropFilter(DragAndDrop& control, std::shared_ptr<bool> alive, QObject* parent)
      : QObject(parent), control_(control), alive_(std::move(alive)) {}

  static std::vector<std::string> droppedFiles(const QMimeData* data) {
    std::vector<std::string> out;
    if (!data || !data->hasUrls()) return out;
    for (const QUrl& url : data->urls())
      if (url.isLocalFile()) out.push_back(url.toLocalFile().toStdString());
    return out;
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (!*alive_) return false;
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (droppedFiles(e->mimeData()).empty() || !control_.enabled()) return false;
        e->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        auto files = droppedFiles(e->mimeData());
        if (files.empty() || !control_.enabled()) return false;
        e->acceptProposedAction();
        Run(alive_, [&] { control_.userDrop(files); });
        return true;
      }
      default:
        return false;
    }
  }

 private:
  DragAndDrop& control_;
  std::shared_ptr<bool> alive_;
};

class DragAndDropPeer : public ControlPeer {
 public:
  DragAndDropPeer(QtFrontEnd& fe, DragAndDrop& c, QWidget* parent) : ControlPeer(fe, c, nullptr) {
    QWidget* window = parent ? parent->window() : nullptr;
    if (!window) return;
    window->setAcceptDrops(true);
    window->installEventFilter(new DropFilter(c, alive, guard.get()));
    // The client area and the controls on it pass drops up to the window.
  }
  void sync(PropertyId) override {}
};

const PeerRegistration kDialogPeers[] = {
    {Kind::CommonDialog, MakerFor<CommonDialogPeer, CommonDialog>()},
    {Kind::DragAndDrop, MakerFor<DragAndDropPeer, DragAndDrop>()},
};

}  // namespace

}  // namespace fh::forms_qt
