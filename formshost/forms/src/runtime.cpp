/*
 * Runs the program's event handlers and keeps the state they share: the front end, the loaded
 * forms and the active one. Handlers go through Dispatch, which counts nesting, turns exceptions
 * into message boxes and frees unloaded forms once the outermost handler is done. End unloads all
 * forms and throws ProgramEnd to unwind the handler that called it; handlers further out stop when
 * their DoEvents returns.
 */
#include "runtime.h"

#include <algorithm>
#include <iostream>
#include <new>

#include "formshost/appdir.h"
#include "formshost/forms/controls.h"
#include "formshost/forms/headless.h"
#include "formshost/runtime_error.h"

namespace fh {

void FormsRuntime::activate(Form& f) {
  auto& rt = get();
  Form* old = rt.activeForm_;
  rt.activeForm_ = &f;
  if (old && old != &f && old->isLoaded()) old->Deactivate.raise();
  // The Deactivate handler above may have activated another form or unloaded this one, so both are
  // tested again before Activate.
  if (f.isLoaded() && rt.activeForm_ == &f) f.Activate.raise();
}

void FormsRuntime::deactivate(Form& f, bool raise) {
  auto& rt = get();
  if (rt.activeForm_ != &f) return;
  rt.activeForm_ = nullptr;
  if (raise) f.Deactivate.raise();
}

AppObject App;
ScreenObject Screen;

FormsRuntime& FormsRuntime::get() {
  static FormsRuntime* runtime = new FormsRuntime;  // never destroyed: forms may outlive main
  return *runtime;
}

// With no front end set, output goes to a headless one on standard output.
FrontEnd& FormsRuntime::frontEnd() {
  if (frontEnd_) return *frontEnd_;
  static HeadlessFrontEnd* fallback = new HeadlessFrontEnd(std::cout);
  return *fallback;
}

void FormsRuntime::formUnloaded(Form& f) {
  std::erase(loaded_, &f);
  for (auto it = instances_.begin(); it != instances_.end(); ++it) {
    if (it->second.get() == &f) {
      // The form's own handler may still be on the stack, so the object is kept until collect
      // runs.
      buried_.push_back(std::move(it->second));
      instances_.erase(it);
      break;
    }
  }
}

Form& FormsRuntime::instance(std::type_index type, const std::function<std::unique_ptr<Form>()>& make) {
  auto it = instances_.find(type);
  if (it != instances_.end()) return *it->second;
  return *instances_.emplace(type, make()).first->second;
}

void FormsRuntime::collect() {
  // Moved to a local first: a form's destructor may bury another form, which then lands in the
  // emptied member and not in the vector being cleared.
  auto buried = std::move(buried_);
  buried.clear();
}

// Folds the letters A to Z only; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return low(x) == low(y);
  });
}

void ThrowFormsError(int number) { throw RuntimeError(number); }

namespace {

void ReportError(int number, const std::string& text) {
  try {
    MsgBox("実行時エラー '" + std::to_string(number) + "':\r\n" + text, vbOKOnly | vbCritical);
  } catch (...) {
    // Nothing more can be told when even the message box fails.
  }
}

}  // namespace

void Dispatch(const std::function<void()>& handler) {
  auto& rt = FormsRuntime::get();
  // Stands outside the try block, so an error's message box still counts as inside the handler.
  // Leaving the outermost level resets ending and frees the buried forms.
  struct Depth {
    FormsRuntime& rt;
    explicit Depth(FormsRuntime& r) : rt(r) { ++rt.depth; }
    ~Depth() {
      if (--rt.depth == 0) {
        rt.ending = false;
        rt.collect();
      }
    }
  } depth(rt);
  try {
    handler();
  } catch (const RuntimeError& e) {
    ReportError(e.number, e.text);
  } catch (const std::bad_alloc&) {
    ReportError(7, "メモリが不足しています。");
  } catch (const std::exception& e) {
    ReportError(51, std::string("内部エラーです。") + e.what());
  } catch (const ProgramEnd&) {
    // Nested levels pass the end on to the handler that called them; at depth 1 it has done its
    // work.
    if (rt.depth > 1) throw;
  }
}

std::string AppObject::path() const {
  std::string p = ApplicationDirectory().string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

int ScreenObject::width() const { return CurrentFrontEnd().screenWidthPixels() * twipsPerPixelX(); }
int ScreenObject::height() const { return CurrentFrontEnd().screenHeightPixels() * twipsPerPixelY(); }

void ScreenObject::setMousePointer(int p) {
  if (p < 0 || p > 12) ThrowFormsError(380);
  pointer_ = p;
  CurrentFrontEnd().setScreenPointer(p);
}

int MsgBox(const std::string& prompt, int type, std::optional<std::string> title) {
  // A title given as an empty string is kept; only a missing one becomes the application's.
  MessageBoxRequest r{prompt, title ? *title : App.title(), type};
  return CurrentFrontEnd().messageBox(r);
}

std::string InputBox(const std::string& prompt, std::optional<std::string> title, const std::string& defaultText) {
  InputBoxRequest r{prompt, title ? *title : App.title(), defaultText};
  return CurrentFrontEnd().inputBox(r);
}

void DispatchInput(const std::function<void()>& handler) {
  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  } nesting(FormsRuntime::get().inputDepth);
  try {
    Dispatch(handler);
  } catch (const ProgramEnd&) {
    // End() inside a nested event loop: the outer handlers stop when the loop returns.
  }
}

void DoEvents() {
  CurrentFrontEnd().doEvents();
  auto& rt = FormsRuntime::get();
  // A nested handler may have called End while events ran; throwing here stops the handler that
  // was waiting in DoEvents.
  if (rt.ending && rt.depth > 0) throw ProgramEnd{};
}

void End() {
  auto& rt = FormsRuntime::get();
  // Noted before the loop, which empties the list. The loop ends only because finishUnload takes
  // each form off that list.
  bool any = !rt.loaded().empty();
  while (!rt.loaded().empty()) FormsRuntime::finishUnload(*rt.loaded().back());
  if (!any) rt.frontEnd().quit();  // otherwise the last unload told it
  // Inside a handler End does not return; outside one it does, as nothing would catch the
  // exception.
  if (rt.depth > 0) {
    rt.ending = true;
    throw ProgramEnd{};
  }
}

std::vector<Form*> Forms() { return FormsRuntime::get().loaded(); }

Form* FindForm(std::string_view name) {
  for (Form* f : FormsRuntime::get().loaded())
    if (SameName(f->name(), name)) return f;
  return nullptr;
}

FrontEnd& CurrentFrontEnd() { return FormsRuntime::get().frontEnd(); }

namespace {
bool desktopColours = false;
}  // namespace

void UseDesktopColours(bool on) {
  if (on == desktopColours) return;
  desktopColours = on;
  CurrentFrontEnd().desktopColoursChanged();
}
bool DesktopColoursInUse() { return desktopColours; }
void SetFrontEnd(FrontEnd* frontEnd) { FormsRuntime::get().setFrontEnd(frontEnd); }

namespace detail {
Form& FormInstance(std::type_index type, const std::function<std::unique_ptr<Form>()>& make) {
  return FormsRuntime::get().instance(type, make);
}
}  // namespace detail

void RegisterGuiRunner(GuiRunner runner) { FormsRuntime::get().gui = std::move(runner); }
bool HasGuiRunner() { return static_cast<bool>(FormsRuntime::get().gui); }

std::vector<int> MessageBoxRequest::results() const {
  switch (buttons()) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

int MessageBoxRequest::defaultResult() const {
  auto r = results();
  std::size_t d = static_cast<std::size_t>(defaultButton());
  // An index past the last button falls back to the first: index 2 on a Yes/No box gives vbYes.
  return d < r.size() ? r[d] : r.front();
}

// The window manager draws a form's frame and caption outside its designed
// size, so only the menu bar takes room from the inside.
int FrontEnd::frameWidth(const Form&) const { return 0; }

// A front end that does not override this sees each list change as a change of the whole List
// property.
void FrontEnd::listChanged(ListControl& list, const ListChange&) { changed(list, prop::List); }

int FrontEnd::frameHeight(const Form& form) const {
  for (Menu* m : form.menuBar())
    if (m->visible()) return 270;
  return 0;
}

}  // namespace fh
