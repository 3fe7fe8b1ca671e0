// A scripted run in the real window: the forms are real Qt windows, while the
// run's headless front end keeps what makes a run repeatable: the simulated
// clock of the timers, the script's own loop while a modal form waits, the
// queued answers and the printed lines of message and input boxes. Each box
// is then shown for real and its button pressed by a driver.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>

#include "dialogs.h"
#include "formshost/forms/headless.h"
#include "formshost/forms_qt/desktop_dialogs.h"
#include "formshost/forms_qt/mapping.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/forms_qt/runner.h"
#include "peers.h"
#include "popup_menus.h"
#include "script_window.h"

namespace fh::forms_qt {

namespace {

QWidget* DialogParent() {
  QWidget* w = QApplication::activeModalWidget();
  return w ? w : QApplication::activeWindow();
}

bool Named(QWidget& w, const char* name) { return w.objectName() == name; }

class RealWindowFrontEnd final : public QtFrontEnd {
 public:
  RealWindowFrontEnd(HeadlessFrontEnd& model, Fault fault) : model_(model), fault_(std::move(fault)) {}

  void formLoaded(Form& f) override {
    QtFrontEnd::formLoaded(f);
    model_.formLoaded(f);
  }
  void formShown(Form& f, bool modal) override {
    QtFrontEnd::formShown(f, modal);
    model_.formShown(f, modal);
  }
  void formHidden(Form& f) override {
    QtFrontEnd::formHidden(f);
    model_.formHidden(f);
  }
  void formUnloaded(Form& f) override {
    QtFrontEnd::formUnloaded(f);
    model_.formUnloaded(f);
  }
  void controlAdded(Control& c) override {
    QtFrontEnd::controlAdded(c);
    model_.controlAdded(c);
  }
  void controlRemoved(Control& c) override {
    QtFrontEnd::controlRemoved(c);
    model_.controlRemoved(c);
  }
  void changed(Object& o, PropertyId p) override {
    QtFrontEnd::changed(o, p);
    model_.changed(o, p);
  }
  // The script plays on while the modal form waits, as in the model.
  void runModal(Form& f) override { model_.runModal(f); }

  int messageBox(const MessageBoxRequest& request) override {
    const int result = model_.messageBox(request);
    ModalDriver driver(
        "the message box", [](QWidget& w) { return Named(w, "MessageBox"); },
        [this, result](QWidget& box) { press(box, QString("MessageBoxButton%1").arg(result)); }, fault_);
    const int shown = ShowMessageBox(request, DialogParent());
    if (shown != result) fault_("the message box answered " + ResultName(shown) + ", not " + ResultName(result));
    return shown;
  }

  std::string inputBox(const InputBoxRequest& request) override {
    const bool cancel = model_.nextAnswer() && *model_.nextAnswer() == "cancel";
    const std::string text = model_.inputBox(request);
    ModalDriver driver(
        "the input box", [](QWidget& w) { return Named(w, "InputBox"); },
        [this, cancel, text](QWidget& box) {
          if (!cancel) {
            auto* edit = box.findChild<QLineEdit*>("InputBoxEdit");
            if (!edit) return fault_("the input box has no field");
            edit->setFocus(Qt::MouseFocusReason);
            PressKey(*edit, Qt::Key_A, Qt::ControlModifier, "");
            if (text.empty())
              PressKey(*edit, Qt::Key_Backspace, {}, "\b");
            else
              TypeKeys(*edit, QString::fromStdString(text));
          }
          press(box, cancel ? "InputBoxCancel" : "InputBoxOK");
        },
        fault_);
    const std::string shown = ShowInputBox(request, DialogParent());
    if (shown != text) fault_("the input box gave \"" + shown + "\", not \"" + text + "\"");
    return shown;
  }

  void quit() override {
    QtFrontEnd::quit();
    model_.quit();
  }

 private:
  void press(QWidget& box, const QString& name) {
    auto* button = box.findChild<QPushButton*>(name);
    if (!button || !button->isVisible()) return fault_("the box has no button " + name.toStdString());
    ClickInWindow(*button, QRectF(button->rect()).center());
  }

  HeadlessFrontEnd& model_;
  Fault fault_;
};

class RealScriptWindow final : public ScriptWindow {
 public:
  explicit RealScriptWindow(const ScriptWindowContext& context) : fault_(context.fault) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) {
      // As the runner sets it up: the model ends the program, not the last window.
      app_ = std::make_unique<QApplication>(argc_, argv_);
      app_->setQuitOnLastWindowClosed(false);
      app_->setFont(ToQFont(Font{}));
      UseJapaneseQtTexts();
    }
    SetTimersOnQtClock(false);
    frontEnd_ = std::make_unique<RealWindowFrontEnd>(context.model, fault_);
    input_ = MakeRealInput(*frontEnd_);
    watchModals();
  }
  ~RealScriptWindow() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    input_.reset();
    frontEnd_.reset();
    SetTimersOnQtClock(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  FrontEnd& frontEnd() override { return *frontEnd_; }
  ScriptInput& input() override { return *input_; }
  DialogProvider& dialogs(DialogProvider& scripted) override {
    dialogs_ = std::make_unique<RealDialogs>(scripted, fault_);
    return *dialogs_;
  }
  void settle() override {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void showPopup(Menu& menu) override { ShowPopupMenu(menu); }

 private:
  // A dialog or box of Qt's that no driver answers (one the program opened
  // itself) would wait for ever: after twice a driver's wait it is closed.
  void watchModals() {
    watchdog_.setInterval(100);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (dynamic_cast<FormWindow*>(modal)) modal = nullptr;  // a form's window: the script plays in it
      if (modal != watched_) {
        watched_ = modal;
        shown_.start();
      } else if (modal && shown_.elapsed() > 2 * kRealWindowWaitMs) {
        fault_("the window \"" + modal->windowTitle().toStdString() + "\" waits for an answer the script cannot give");
        CloseModals();
      }
    });
    watchdog_.start();
  }

  QTimer watchdog_;
  QPointer<QWidget> watched_;
  QElapsedTimer shown_;
  int argc_ = 1;
  char name_[16] = "real-window";
  char* argv_[2] = {name_, nullptr};
  Fault fault_;
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<RealWindowFrontEnd> frontEnd_;
  std::unique_ptr<ScriptInput> input_;
  std::unique_ptr<RealDialogs> dialogs_;
};

}  // namespace

void RegisterScriptWindowOfQt() {
  RegisterScriptWindow([](const ScriptWindowContext& context) -> std::unique_ptr<ScriptWindow> {
    return std::make_unique<RealScriptWindow>(context);
  });
}

}  // namespace fh::forms_qt
