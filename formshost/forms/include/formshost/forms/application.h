// The run time's global objects and functions: App, Screen, MsgBox, InputBox,
// the form instances, and the start of a program.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "formshost/forms/form.h"
#include "formshost/forms/frontend.h"

namespace fh {

// The application object.
class AppObject {
 public:
  const std::string& title() const { return title_; }  // default title of message boxes
  void setTitle(std::string t) { title_ = std::move(t); }
  const std::string& exeName() const { return exeName_; }
  void setExeName(std::string n) { exeName_ = std::move(n); }
  // The application directory (see fh::ApplicationDirectory), without a trailing "/".
  std::string path() const;
  const std::string& command() const { return command_; }  // the command line after the program name
  void setCommand(std::string c) { command_ = std::move(c); }
  // Whether another instance of the program ran for this user when it started
  // (see ClaimInstanceLock); scripted runs are alone.
  bool prevInstance() const { return prevInstance_; }
  void setPrevInstance(bool b) { prevInstance_ = b; }

 private:
  std::string title_, exeName_, command_;
  bool prevInstance_ = false;
};

// Takes the per-user lock of a program's running instance: an advisory lock
// on "<program>.instance.lock" in $XDG_RUNTIME_DIR (else /tmp, with the user's
// id in the name), held until the process ends, so a crash leaves none behind.
// False when another holder has it: an instance runs already.
bool ClaimInstanceLock(const std::string& program);
extern AppObject App;

// The screen: size in twips (15 twips a pixel) and the pointer over every form.
class ScreenObject {
 public:
  int width() const;
  int height() const;
  int twipsPerPixelX() const { return 15; }
  int twipsPerPixelY() const { return 15; }
  int mousePointer() const { return pointer_; }
  void setMousePointer(int p);  // 0..12, else 380

 private:
  int pointer_ = 0;
};
extern ScreenObject Screen;

// A message box; `title` defaults to App.title(). Returns vbOK .. vbNo.
int MsgBox(const std::string& prompt, int type = vbOKOnly, std::optional<std::string> title = std::nullopt);
// An input box; `title` defaults to App.title(). Cancel gives "".
std::string InputBox(const std::string& prompt, std::optional<std::string> title = std::nullopt,
                     const std::string& defaultText = "");
// Lets pending user input and timers run.
void DoEvents();
// Ends the program at once: every form is unloaded without QueryUnload or Unload.
void End();
// The forms loaded now, in load order.
std::vector<Form*> Forms();
Form* FindForm(std::string_view name);  // a loaded form by name, else nullptr

// Desktop colours: the classic colours a program sets (the system colours, the
// greys of faces and windows, white fields and black text) shown in the
// desktop's own palette, so that a dark desktop theme gives dark windows with
// readable text. The properties keep the values the program set; off by default.
void UseDesktopColours(bool on);
bool DesktopColoursInUse();

// The front end in use (headless until another is installed).
FrontEnd& CurrentFrontEnd();
void SetFrontEnd(FrontEnd* frontEnd);  // not owned; nullptr: the built-in headless one

namespace detail {
Form& FormInstance(std::type_index type, const std::function<std::unique_ptr<Form>()>& make);
}

// The one instance of a form class, made (not loaded) on first use. After the
// form is unloaded the next call makes a fresh instance, so its design-time
// state and Load come anew.
template <class F>
F& TheForm() {
  return static_cast<F&>(detail::FormInstance(typeid(F), [] { return std::make_unique<F>(); }));
}

// ---- Starting a program ------------------------------------------------------

// Called once to start the program: typically `fh::TheForm<MainForm>().show();`.
using StartFunction = std::function<void()>;

// Runs a program built on the forms host. With `--script FILE` anywhere on the
// line it runs headless, following the script (see README.md, "Scripted runs")
// and printing to stdout, the rest of the line being the script's start command;
// otherwise it hands over to the GUI runner if one is registered (the Qt front
// end), else runs headless with the command line and no script. The command
// line (arguments after the program name, joined by spaces) becomes App.command().
// Returns the process exit code.
int RunApplication(int argc, char** argv, const std::string& title, const StartFunction& start);

// A GUI front end: sets itself up with SetFrontEnd, runs `start` through
// Dispatch, runs its event loop until the program ends, returns the exit code.
using GuiRunner = std::function<int(int argc, char** argv, const StartFunction& start)>;
void RegisterGuiRunner(GuiRunner runner);
bool HasGuiRunner();

}  // namespace fh
