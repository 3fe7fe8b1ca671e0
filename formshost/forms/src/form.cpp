#include "formshost/forms/form.h"

#include <algorithm>

#include "formshost/forms/controls.h"
#include "formshost/forms/user_input.h"
#include "formshost/units.h"
#include "runtime.h"

namespace fh {

namespace {

// The control that takes the focus when a form is shown: the first in the tab
// order that can take it.
Control* FirstInTabOrder(const Form& f) {
  Control* best = nullptr;
  for (Control* c : f.controls()) {
    if (!c->canFocus() || !c->tabStop() || !IsInteractive(*c)) continue;
    // The strict comparison lets the control added first win when two share a tab index.
    if (!best || c->tabIndex() < best->tabIndex()) best = c;
  }
  return best;
}

}  // namespace

Form::Form(std::string name) : Captioned(std::move(name), -1, Look{0x8000000F, 0x80000012, 4800, 3600, false}) {}

Form::~Form() {
  FormsRuntime::deactivate(*this, false);
  // Destruction raises neither QueryUnload nor Unload, so no handler can cancel it here; the front
  // end and the runtime still have to drop the form.
  if (loaded_) {
    auto& rt = FormsRuntime::get();
    rt.frontEnd().formUnloaded(*this);
    rt.formUnloaded(*this);
  }
}

void Form::addControl(Control& c) { controls_.push_back(&c); }

void Form::removeControl(Control& c) {
  std::erase(controls_, &c);
  // active_ must not go on pointing at a control that has left the form.
  if (active_ == &c) active_ = nullptr;
}

// Name and index must both match, which tells the members of a control array apart; null when
// there is none.
Control* Form::find(std::string_view name, int index) const {
  for (Control* c : controls_)
    if (c->index() == index && SameName(c->name(), name)) return c;
  return nullptr;
}

std::vector<Menu*> Form::menuBar() const {
  std::vector<Menu*> out;
  for (Control* c : controls_)
    if (c->kind() == Kind::Menu && !static_cast<Menu*>(c)->parentMenu()) out.push_back(static_cast<Menu*>(c));
  return out;
}

void Form::load() {
  if (loaded_) return;
  KeepFormsAlive alive;
  auto& rt = FormsRuntime::get();
  loaded_ = true;
  loading_ = true;
  rt.formLoaded(*this);
  rt.frontEnd().formLoaded(*this);
  Load.raise();
  loading_ = false;
}

void Form::show(int style) {
  if (style != vbModeless && style != vbModal) ThrowFormsError(5);
  if (style == vbModal && visible()) ThrowFormsError(400);
  KeepFormsAlive alive;
  load();
  if (!loaded_) return;  // Load unloaded it again
  auto& rt = FormsRuntime::get();
  storeVisible(true);
  modal_ = style == vbModal;
  rt.frontEnd().formShown(*this, modal_);
  if (!shownOnce_) {
    shownOnce_ = true;
    Resize.raise();
  }
  if (!loaded_ || !visible()) return;
  FormsRuntime::activate(*this);
  if (!active_ && loaded_ && visible()) {
    if (Control* first = FirstInTabOrder(*this)) {
      active_ = first;
      rt.frontEnd().focusChanged(*this, first);
      first->GotFocus.raise();
    }
  }
  if (modal_ && loaded_ && visible()) {
    rt.frontEnd().runModal(*this);
    modal_ = false;
    if (rt.ending && rt.depth > 0) throw ProgramEnd{};
  }
}

void Form::hide() {
  load();
  if (!visible()) return;
  storeVisible(false);
  modal_ = false;
  FormsRuntime::get().frontEnd().formHidden(*this);
  FormsRuntime::deactivate(*this, true);
}

bool Form::unload() { return unloadWith(vbFormCode); }

bool Form::unloadWith(int mode) {
  // A handler that unloads the form while it is being asked gets true at once, and the outer call
  // completes the work.
  if (!loaded_ || unloading_) return true;
  unloading_ = true;
  int cancel = 0;
  QueryUnload.raise(cancel, mode);
  // A non-zero cancel from QueryUnload skips Unload; Unload can still set it and keep the form
  // loaded.
  if (cancel == 0 && loaded_) Unload.raise(cancel);
  unloading_ = false;
  if (cancel != 0) return false;
  if (loaded_) finishUnload();
  return true;
}

void Form::finishUnload() {
  auto& rt = FormsRuntime::get();
  if (visible()) {
    storeVisible(false);
    rt.frontEnd().formHidden(*this);
  }
  modal_ = false;
  loaded_ = false;
  shownOnce_ = false;
  active_ = nullptr;
  FormsRuntime::deactivate(*this, false);
  rt.frontEnd().formUnloaded(*this);
  rt.formUnloaded(*this);
  if (rt.loaded().empty()) rt.frontEnd().quit();
}

void Form::resized() {
  if (loaded_ && !loading_ && shownOnce_) Resize.raise();
}

double Form::scaleWidth() const {
  return TwipsToScale(*this, std::max(0, widthTwips() - CurrentFrontEnd().frameWidth(*this)));
}

double Form::scaleHeight() const {
  return TwipsToScale(*this, std::max(0, heightTwips() - CurrentFrontEnd().frameHeight(*this)));
}

void Form::setVisible(bool v) {
  if (v)
    show();
  else
    hide();
}

void Form::setWindowState(int s) {
  if (s < 0 || s > 2) ThrowFormsError(380);
  if (s == windowState_) return;
  windowState_ = s;
  changed(prop::WindowState);
  if (loaded_ && !loading_ && shownOnce_) Resize.raise();
}

void Form::setIcon(std::string file) { update(icon_, std::move(file), prop::Icon); }
void Form::setBorderStyle(int b) {
  if (b < 0 || b > 3) ThrowFormsError(380);
  update(borderStyle_, b, prop::BorderStyle);
}
void Form::setControlBox(bool b) { update(controlBox_, b, prop::ControlBox); }
void Form::setMinButton(bool b) { update(minButton_, b, prop::MinButton); }
void Form::setMaxButton(bool b) { update(maxButton_, b, prop::MaxButton); }
void Form::setKeyPreview(bool b) { update(keyPreview_, b, prop::KeyPreview); }

void Form::zOrder(int position) {
  if (position != 0 && position != 1) ThrowFormsError(380);
  if (loaded_) CurrentFrontEnd().zOrder(*this, position == 0);
}

DrawingArea::AreaState Form::areaState() const {
  int w = std::max(0, widthTwips() - CurrentFrontEnd().frameWidth(*this));
  int h = std::max(0, heightTwips() - CurrentFrontEnd().frameHeight(*this));
  return AreaState{TwipsToPixels(w), TwipsToPixels(h), backColor(), foreColor(), font()};
}

void Form::refresh() {
  if (loaded_) CurrentFrontEnd().refresh(*this);
}

const PropertyTable& Form::propertyTable() {
  static const PropertyTable table{&DrawingProperties<Form>(&Captioned::propertyTable()),
                                   {
                                       Member<&Form::scaleWidth>(prop::ScaleWidth),
                                       Member<&Form::scaleHeight>(prop::ScaleHeight),
                                       Member<&Form::windowState, &Form::setWindowState>(prop::WindowState),
                                       Member<&Form::icon, &Form::setIcon>(prop::Icon),
                                       Member<&Form::borderStyle>(prop::BorderStyle),
                                       Member<&Form::controlBox>(prop::ControlBox),
                                       Member<&Form::minButton>(prop::MinButton),
                                       Member<&Form::maxButton>(prop::MaxButton),
                                       Member<&Form::keyPreview>(prop::KeyPreview),
                                       {prop::ActiveControl,
                                        [](const Object& o) {
                                          Control* c = static_cast<const Form&>(o).activeControl();
                                          return Value(c ? c->name() : std::string());
                                        }},
                                   }};
  return table;
}

}  // namespace fh
