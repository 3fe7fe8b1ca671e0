// Scripted runs in the real window (private to the Qt front end): the front
// end that shows real windows on the run's simulated timers and modal loop,
// the real input of each action, and the drivers that answer real message
// boxes and common dialogs through their own widgets.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "formshost/forms/common_dialog.h"
#include "formshost/forms/script_input.h"

namespace fh::forms_qt {

using Fault = std::function<void(const std::string& message)>;

// How long real input waits for a window, a box or a dialog to show or to close.
inline constexpr int kRealWindowWaitMs = 5000;

// While it lives: once a modal widget that `wanted` accepts shows, `act` runs
// on it once; a widget that does not show in time, or is still shown a while
// after `act`, is a fault (`what` names it), and the modal widgets are closed
// so that the run goes on.
class ModalDriver : public QObject {
 public:
  ModalDriver(std::string what, std::function<bool(QWidget&)> wanted, std::function<void(QWidget&)> act, Fault fault,
              int waitMs = kRealWindowWaitMs);
  ~ModalDriver() override;

 private:
  void tick();
  void giveUp(const std::string& why);
  std::string what_;
  std::function<bool(QWidget&)> wanted_;
  std::function<void(QWidget&)> act_;
  Fault fault_;
  QTimer timer_;
  QPointer<QWidget> acted_;
  int waitMs_;
  int waited_ = 0;
  bool done_ = false;
};

// The time stamp of the next mouse event, `later` milliseconds after the last
// one: a second apart, two clicks are no double click.
int MouseTime(int later);

// Closes the modal dialogs and boxes open, the top one first.
void CloseModals();

// Real input: a left click at `at` (pixels of `w`), delivered to its window as
// the window system delivers it; keys to the widget with the focus.
void ClickInWindow(QWidget& w, QPointF at);
void TypeKeys(QWidget& focused, const QString& text);
void PressKey(QWidget& focused, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// The common dialogs of the desktop, each driven to the answer `scripted` gives.
class RealDialogs : public DialogProvider {
 public:
  RealDialogs(DialogProvider& scripted, Fault fault) : scripted_(scripted), fault_(std::move(fault)) {}
  std::optional<FileDialogAnswer> fileDialog(const FileDialogRequest& request) override;
  std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest& request) override;
  std::optional<Color> colorDialog(Color initial) override;
  std::optional<int> printDialog(const PrintDialogRequest& request) override;

 private:
  DialogProvider& scripted_;
  Fault fault_;
};

class QtFrontEnd;
// The real input of a run on `frontEnd`.
std::unique_ptr<ScriptInput> MakeRealInput(QtFrontEnd& frontEnd);

}  // namespace fh::forms_qt
