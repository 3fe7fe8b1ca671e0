// The modal boxes and common dialogs of a real-window run: each is the real
// one, and a driver presses its buttons and types into its fields as the user
// would, to the answer the script gave.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "formshost/dosname.h"
#include "formshost/forms_qt/desktop_dialogs.h"
#include "formshost/pictures/qt_bridge.h"
#include "script_window.h"

// Qt's own entry points for input as the window system delivers it.
// NOLINTNEXTLINE(readability-identifier-naming)
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
// NOLINTNEXTLINE(readability-identifier-naming)
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace fh::forms_qt {

namespace {

int mouseClock = 0;

}  // namespace

int MouseTime(int later) { return mouseClock += later; }

// Closes the modal widgets from the top down (a dialog's own message box first).
void CloseModals() {
  for (int guard = 0; guard < 8; ++guard) {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) return;
    if (auto* d = qobject_cast<QDialog*>(top))
      d->done(QDialog::Rejected);
    else
      top->close();
  }
}

ModalDriver::ModalDriver(std::string what, std::function<bool(QWidget&)> wanted, std::function<void(QWidget&)> act,
                         Fault fault, int waitMs)
    : what_(std::move(what)),
      wanted_(std::move(wanted)),
      act_(std::move(act)),
      fault_(std::move(fault)),
      waitMs_(waitMs) {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
  timer_.start();
}

ModalDriver::~ModalDriver() { timer_.stop(); }

void ModalDriver::giveUp(const std::string& why) {
  done_ = true;
  timer_.stop();
  fault_(what_ + " " + why);
  CloseModals();
}

void ModalDriver::tick() {
  if (done_) return;
  waited_ += timer_.interval();
  if (!act_) {
    // Acted: the widget should be gone by now.
    if (acted_.isNull() || !acted_->isVisible()) {
      done_ = true;
      timer_.stop();
    } else if (waited_ > waitMs_) {
      giveUp("did not close");
    }
    return;
  }
  QWidget* top = QApplication::activeModalWidget();
  if (top && top->isVisible() && wanted_(*top)) {
    auto act = std::move(act_);
    act_ = nullptr;
    acted_ = top;
    waited_ = 0;
    try {
      act(*top);
    } catch (const std::exception& e) {  // nothing may leave through Qt's event loop
      giveUp(std::string("cannot be answered: ") + e.what());
    }
    return;
  }
  if (waited_ > waitMs_) giveUp("did not show");
}

void ClickInWindow(QWidget& w, QPointF at) {
  QWidget* top = w.window();
  QWindow* handle = top->windowHandle();
  if (!handle) throw std::invalid_argument("the window is not on screen");
  const QPointF local = QPointF(w.mapTo(top, QPoint(0, 0))) + at;
  const QPointF global = handle->mapToGlobal(local);
  const int time = MouseTime(1000);
  qt_handleMouseEvent(handle, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, time);
  qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, time);
}

void PressKey(QWidget& focused, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  QPointer<QWidget> w(&focused);
  if (qt_sendShortcutOverrideEvent(w, 0, qtKey, modifiers, text, false, 1)) return;
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
  QApplication::sendEvent(w, &press);
  if (!w) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
  QApplication::sendEvent(w, &release);
}

void TypeKeys(QWidget& focused, const QString& text) {
  QPointer<QWidget> w(&focused);
  char32_t before = 0;
  for (char32_t ch : text.toUcs4()) {
    if (!w) return;
    const QString one = QString::fromUcs4(&ch, 1);
    const bool lineFeedOfCrLf = ch == '\n' && before == '\r';
    before = ch;
    if (lineFeedOfCrLf) continue;  // CR LF is one Enter
    if (ch == '\n' || ch == '\r')
      PressKey(*w, Qt::Key_Return, {}, "\r");
    else if (ch == '\t')
      PressKey(*w, Qt::Key_Tab, {}, "\t");
    else if (ch == '\b')
      PressKey(*w, Qt::Key_Backspace, {}, "\b");
    else
      // ASCII letters and digits carry their key, as a keyboard gives them.
      PressKey(*w, ch < 128 && one[0].isLetterOrNumber() ? one[0].toUpper().unicode() : 0, {}, one);
  }
}

namespace {

// Presses the dialog's button of `role` in its button box.
void PressButton(QWidget& dialog, QDialogButtonBox::StandardButton which, const Fault& fault) {
  QPushButton* button = nullptr;
  for (auto* box : dialog.findChildren<QDialogButtonBox*>())
    if ((button = box->button(which))) break;
  const std::string name = button ? button->text().remove('&').toStdString() : "";
  if (!button || !button->isVisible()) fault("the dialog has no button " + std::to_string(which) + " to press");
  if (button && button->isVisible() && !button->isEnabled()) fault("the dialog's button " + name + " is disabled");
  if (!button || !button->isVisible() || !button->isEnabled()) return CloseModals();
  ClickInWindow(*button, QRectF(button->rect()).center());
}

// Replaces the text of `field` by typing: all of it selected, then the keys.
void TypeInto(QLineEdit& field, const std::string& text) {
  field.setFocus(Qt::MouseFocusReason);
  PressKey(field, Qt::Key_A, Qt::ControlModifier, "");
  if (text.empty()) {
    PressKey(field, Qt::Key_Backspace, {}, "\b");
  } else {
    // Committed at once, as an input method gives Japanese text: typed key by
    // key, a path would make the dialog wander through its folders meanwhile.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromStdString(text));
    QApplication::sendEvent(&field, &commit);
  }
  // The list of names the field proposes, shown while typing, is closed as
  // the user closes it: it would take the next click.
  if (QWidget* popup = QApplication::activePopupWidget()) PressKey(*popup, Qt::Key_Escape, {}, "\x1b");
}

// Whether `whole` (a path the dialog gives) is the file `typed` names, typed
// in the dialog's name field ("/" or "\\" between folders, any case).
// The dialog may have added the default extension to a name without one.
bool SameFile(const std::string& whole, std::string typed, const std::string& defaultExt) {
  std::replace(typed.begin(), typed.end(), '\\', '/');
  const QString w = QString::fromStdString(whole);
  for (QString t : {QString::fromStdString(typed), QString::fromStdString(typed + "." + defaultExt)})
    if (w.compare(t, Qt::CaseInsensitive) == 0 || w.endsWith("/" + t, Qt::CaseInsensitive)) return true;
  return false;
}

// A user picks a file from the dialog's list, which shows its name as
// stored: a name the script gives in another case is typed as listed, the
// way a DOS name is looked up everywhere else.
std::string AsListed(const QFileDialog& dialog, const std::string& name) {
  const std::filesystem::path stored = ResolveDosName(dialog.directory().absolutePath().toStdString(), name);
  return std::filesystem::exists(stored) ? stored.string() : name;
}

template <class D>
std::function<bool(QWidget&)> Is() {
  return [](QWidget& w) { return qobject_cast<D*>(&w) != nullptr; };
}

}  // namespace

std::optional<FileDialogAnswer> RealDialogs::fileDialog(const FileDialogRequest& request) {
  const std::optional<FileDialogAnswer> answer = scripted_.fileDialog(request);
  const bool save = request.save;
  ModalDriver driver(
      "the file dialog", Is<QFileDialog>(),
      [answer, save, this](QWidget& dialog) {
        if (!answer) return PressButton(dialog, QDialogButtonBox::Cancel, fault_);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
          fault_("the file dialog has no file name field");
          return CloseModals();
        }
        TypeInto(*name, AsListed(static_cast<QFileDialog&>(dialog), answer->path));
        PressButton(dialog, save ? QDialogButtonBox::Save : QDialogButtonBox::Open, fault_);
      },
      fault_);
  std::optional<FileDialogAnswer> real = DesktopDialogs().fileDialog(request);
  if (answer && !real) fault_("the file dialog did not take \"" + answer->path + "\"");
  // The dialog gives the whole path of the file the script named in its
  // folder: the program gets the script's words for that same file.
  if (answer && real && SameFile(real->path, answer->path, request.defaultExt)) real->path = answer->path;
  return real;
}

namespace {

QString Hex(Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF)).name();
}

// A colour dialog set to `color` through its HTML field, then OK.
void ChooseColor(QWidget& dialog, Color color, const Fault& fault) {
  QLineEdit* html = nullptr;
  for (auto* edit : dialog.findChildren<QLineEdit*>())
    if (edit->text().startsWith('#')) html = edit;
  if (!html) {
    fault("the colour dialog has no field for the colour");
    return CloseModals();
  }
  TypeInto(*html, Hex(color).toStdString());
  PressButton(dialog, QDialogButtonBox::Ok, fault);
}

void Tick(QCheckBox* box, bool on, const std::string& what, const Fault& fault) {
  if (!box) return fault("the font dialog has no " + what + " box");
  if (box->isChecked() == on) return;
  // On its box and text: a check box wider than them takes no click beside them.
  QStyleOptionButton option;
  option.initFrom(box);
  option.text = box->text();
  ClickInWindow(*box, QRectF(box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box)).center());
  if (box->isChecked() != on) fault("the font dialog's " + what + " box did not change");
}

// The font dialog set to `answer` through its lists and fields, then OK.
void ChooseFont(QWidget& dialog, const FontDialogAnswer& answer, Color shown, const Fault& fault) {
  const auto lists = dialog.findChildren<QListView*>();
  const auto edits = dialog.findChildren<QLineEdit*>();
  if (lists.size() < 3 || edits.size() < 3 || edits[2]->isReadOnly()) {
    fault("the font dialog has not its lists of families and sizes");
    return CloseModals();
  }
  QListView& families = *lists[0];
  const QString family = pictures::FontFamily(answer.font.name);
  const QModelIndexList found =
      families.model()->match(families.model()->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchFixedString);
  if (found.isEmpty()) {
    fault("the font dialog lists no family " + family.toStdString());
    return CloseModals();
  }
  families.scrollTo(found.front());
  ClickInWindow(*families.viewport(), QRectF(families.visualRect(found.front())).center());
  TypeInto(*edits[2], QString::number(answer.font.size).toStdString());
  Tick(dialog.findChild<QCheckBox*>("bold"), answer.font.bold, "bold", fault);
  Tick(dialog.findChild<QCheckBox*>("italic"), answer.font.italic, "italic", fault);
  // The dialog's own effects boxes, strikeout and underline, as it makes them.
  QList<QCheckBox*> effects;
  for (auto* box : dialog.findChildren<QCheckBox*>())
    if (box->objectName().isEmpty()) effects << box;
  if (effects.size() == 2) {
    Tick(effects[0], answer.font.strikethru, "strikeout", fault);
    Tick(effects[1], answer.font.underline, "underline", fault);
  } else if (answer.font.underline || answer.font.strikethru) {
    fault("the font dialog has no underline and strikeout boxes");
  }
  if (answer.color != shown) {
    auto* button = dialog.findChild<QPushButton*>("color");
    if (!button) return fault("the font dialog has no colour button");
    ModalDriver colors(
        "the colour dialog", [](QWidget& w) { return qobject_cast<QColorDialog*>(&w) != nullptr; },
        [&answer, &fault](QWidget& d) { ChooseColor(d, answer.color, fault); }, fault);
    ClickInWindow(*button, QRectF(button->rect()).center());
  }
  PressButton(dialog, QDialogButtonBox::Ok, fault);
}

}  // namespace

std::optional<FontDialogAnswer> RealDialogs::fontDialog(const FontDialogRequest& request) {
  const std::optional<FontDialogAnswer> answer = scripted_.fontDialog(request);
  const Color shown = request.color;
  ModalDriver driver(
      "the font dialog", Is<QFontDialog>(),
      [&answer, shown, this](QWidget& dialog) {
        if (!answer) return PressButton(dialog, QDialogButtonBox::Cancel, fault_);
        ChooseFont(dialog, *answer, shown, fault_);
      },
      fault_);
  return DesktopDialogs().fontDialog(request);
}

std::optional<Color> RealDialogs::colorDialog(Color initial) {
  const std::optional<Color> answer = scripted_.colorDialog(initial);
  ModalDriver driver(
      "the colour dialog", Is<QColorDialog>(),
      [&answer, this](QWidget& dialog) {
        if (!answer) return PressButton(dialog, QDialogButtonBox::Cancel, fault_);
        ChooseColor(dialog, *answer, fault_);
      },
      fault_);
  return DesktopDialogs().colorDialog(initial);
}

std::optional<int> RealDialogs::printDialog(const PrintDialogRequest& request) {
  const std::optional<int> answer = scripted_.printDialog(request);
  ModalDriver driver(
      "the print dialog", Is<QPrintDialog>(),
      [answer, &request, this](QWidget& dialog) {
        if (answer && *answer != request.copies) fault_("copies are chosen by real input only as they stand");
        PressButton(dialog, answer ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel, fault_);
      },
      fault_);
  return DesktopDialogs().printDialog(request);
}

}  // namespace fh::forms_qt
