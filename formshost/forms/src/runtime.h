// The run time's own state: the front end, the loaded forms, the form
// instances, the event depth.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "formshost/forms/application.h"

namespace fh {

// Thrown by End() inside an event to stop every handler; the outermost event swallows it.
struct ProgramEnd {};

class FormsRuntime {
 public:
  static FormsRuntime& get();

  FrontEnd& frontEnd();
  void setFrontEnd(FrontEnd* f) { frontEnd_ = f; }

  void formLoaded(Form& f) { loaded_.push_back(&f); }
  void formUnloaded(Form& f);  // leaves the loaded list; a made instance is buried
  const std::vector<Form*>& loaded() const { return loaded_; }
  Form& instance(std::type_index type, const std::function<std::unique_ptr<Form>()>& make);
  void collect();  // frees buried forms (only between events)

  int depth = 0;
  int inputDepth = 0;  // user actions and timer periods being handled (DispatchInput)
  bool ending = false;  // End() was called; handlers still on the stack stop
  GuiRunner gui;

  // The form whose window is the active one (nullptr when none is).
  Form* activeForm() const { return activeForm_; }
  // `f` becomes the active form: the one before it gets Deactivate, then `f` Activate.
  static void activate(Form& f);
  // `f` stops being the active form (hidden: Deactivate; unloaded: no event).
  static void deactivate(Form& f, bool raise);

  static bool unload(Form& f, int mode) { return f.unloadWith(mode); }
  static void finishUnload(Form& f) { f.finishUnload(); }
  static void setActive(Form& f, Control* c) { f.setActive(c); }

 private:
  FrontEnd* frontEnd_ = nullptr;
  Form* activeForm_ = nullptr;
  std::vector<Form*> loaded_;
  std::map<std::type_index, std::unique_ptr<Form>> instances_;
  std::vector<std::unique_ptr<Form>> buried_;
};

// Runs a user action: as Dispatch, and a program end inside it stops here.
void DispatchInput(const std::function<void()>& handler);

// Property names compare without regard to case, as on the old run time.
bool SameName(std::string_view a, std::string_view b);
// Run-time errors of the forms (340, 360, 380, 383, 400, 438) with their texts.
[[noreturn]] void ThrowFormsError(int number);

}  // namespace fh
