// How a scripted run's actions reach the program. By default each action is a
// call of the model's entry points (user_input.h). In a real-window run
// (`--script FILE --real-window`) the Qt front end plays each one as real
// input on the widgets on screen, answers message boxes and common dialogs
// through their own buttons and fields, and registers itself here.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

class Object;
class Control;
class Form;
class Menu;
class ListControl;
class ScrollBar;
class FrontEnd;
class HeadlessFrontEnd;
class DialogProvider;

enum class MouseStep { kPress, kRelease, kMove };

// One way of delivering the user's actions. Positions are in the scale of the
// target's mouse events, as the model's entry points take them. A real-window
// input that cannot reach its target throws std::invalid_argument (a script
// error of the action's line).
class ScriptInput {
 public:
  virtual ~ScriptInput() = default;
  virtual void click(Object& target) = 0;
  virtual void dblClick(Object& target) = 0;
  virtual void clickAt(Object& target, double x, double y, bool twice) = 0;
  virtual void mouse(Object& target, MouseStep step, int button, double x, double y) = 0;
  // A left click at pixel (x, y) of a custom control; `model` is the same
  // click through the model.
  virtual void clickPixel(Control& control, int x, int y, const std::function<void()>& model) = 0;
  virtual void typeText(Control& control, std::string_view text) = 0;
  virtual void key(Control& control, int keyCode, int shift) = 0;
  virtual void focus(Control& control) = 0;
  virtual void compose(Control& control, const std::string& preedit) = 0;
  virtual void commitText(Control& control, const std::string& text) = 0;
  virtual void selectItem(ListControl& list, int index) = 0;
  virtual void scroll(ScrollBar& bar, int value) = 0;
  virtual void menuChoose(Menu& item) = 0;
  virtual void popupChoose(Menu& item) = 0;
  virtual void closeForm(Form& form) = 0;
  // The drag in progress is let go over `target` at (x, y).
  virtual void dragDrop(Object& target, double x, double y) = 0;
  // Files dropped from the file manager on the form of `target`.
  virtual void dropFiles(Object& target, const std::vector<std::string>& paths) = 0;
};

// The input of the run in progress (the model's outside a real-window run).
ScriptInput& ScriptInputInUse();

// What the Qt front end provides for a real-window run.
class ScriptWindow {
 public:
  virtual ~ScriptWindow() = default;
  // The front end to install: real windows, with the timers, modal loop,
  // answers and printed boxes of the run's headless front end.
  virtual FrontEnd& frontEnd() = 0;
  virtual ScriptInput& input() = 0;
  // The real common dialogs, each answered as `scripted` answers it.
  virtual DialogProvider& dialogs(DialogProvider& scripted) = 0;
  // After each action: the events the action left pending run.
  virtual void settle() = 0;
  // The program shows a popup menu (already printed).
  virtual void showPopup(Menu& menu) = 0;
};

// `fault(message)` reports a script error of the action in progress.
struct ScriptWindowContext {
  HeadlessFrontEnd& model;
  std::ostream& out;
  std::function<void(const std::string& message)> fault;
};
using ScriptWindowMaker = std::function<std::unique_ptr<ScriptWindow>(const ScriptWindowContext& context)>;
void RegisterScriptWindow(ScriptWindowMaker maker);
bool HasScriptWindow();

}  // namespace fh
