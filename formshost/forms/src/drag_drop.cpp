#include "formshost/forms/drag_drop.h"

#include "formshost/forms/control.h"
#include "formshost/forms/form.h"
#include "formshost/forms/frontend.h"
#include "runtime.h"

namespace fh {

namespace {

struct DragState {
  Control* source = nullptr;
  FrontEnd* told = nullptr;  // the front end that shows the drag
  Object* over = nullptr;    // the object last under the pointer
  double x = 0, y = 0;       // the last point over it
};

DragState& State() {
  static DragState s;
  return s;
}

ControlEvents& EventsOf(Object& o) {
  if (o.kind() == Kind::Form) return static_cast<Form&>(o);
  return static_cast<Control&>(o);
}

bool TakesPart(Object& o) { return o.kind() == Kind::Form || static_cast<Control&>(o).canDrag(); }

void Notify(Control& source) {
  if (State().source != &source || !source.form().isLoaded()) return;
  State().told = &CurrentFrontEnd();
  State().told->dragChanged(&source);
}

bool Begin(Control& source) {
  DragState& s = State();
  if (s.source == &source) return false;
  s = DragState{&source};
  return true;
}

// Also when the source's form was unloaded meanwhile: the front end that
// shows the drag hears of its end, if it is still the current one.
void Finish() {
  DragState& s = State();
  if (!s.source) return;
  FrontEnd* told = s.told;
  s = DragState{};
  if (told && told == &CurrentFrontEnd()) told->dragChanged(nullptr);
}

// DragOver on `target`, after vbLeave on the object left; false when the
// drag ended meanwhile (a handler cancelled it or unloaded the source).
bool MoveOver(Object& target, double x, double y) {
  DragState& s = State();
  Control* source = s.source;
  if (!source) return false;
  if (!source->form().isLoaded()) {  // its form was unloaded during the drag
    Finish();
    return false;
  }
  int state = vbOver;
  if (s.over != &target) {
    if (s.over) EventsOf(*s.over).DragOver.raise(*source, s.x, s.y, vbLeave);
    if (State().source != source) return false;
    state = vbEnter;
  }
  s.over = &target;
  s.x = x;
  s.y = y;
  EventsOf(target).DragOver.raise(*source, x, y, state);
  return State().source == source;
}

// DragOver unless the pointer is still where the last one was, then DragDrop.
void Drop(Object& target, double x, double y) {
  DragState& s = State();
  Control* source = s.source;
  if (!source) return;
  if (!source->form().isLoaded()) return Finish();
  if ((s.over != &target || s.x != x || s.y != y) && !MoveOver(target, x, y)) return;
  Finish();  // the drag is over before DragDrop runs, as a handler may begin another
  EventsOf(target).DragDrop.raise(*source, x, y);
}

}  // namespace

Control* DragSource() { return State().source; }
Object* DragTarget() { return State().over; }
double DragX() { return State().x; }
double DragY() { return State().y; }

void Control::drag(int action) {
  switch (action) {
    case vbDragCancel:
      if (State().source == this) Finish();
      return;
    case vbBeginDrag:
      if (!canDrag()) ThrowFormsError(5);
      if (Begin(*this)) Notify(*this);
      return;
    case vbEndDrag:
      if (State().source != this) return;
      if (Object* over = State().over)
        Drop(*over, State().x, State().y);
      else
        Finish();
      return;
    default:
      ThrowFormsError(380);
  }
}

namespace detail {

bool BeginAutomaticDrag(Control& control, double x, double y) {
  if (control.dragMode() != vbAutomatic || !control.canDrag()) return false;
  if (!Begin(control)) return true;
  MoveOver(control, x, y);  // the pointer is over the source: the front end places the icon from here
  Notify(control);
  return true;
}

// A control that goes while it is dragged or under the pointer leaves the drag.
void ForgetDragged(Object& gone) {
  DragState& s = State();
  if (s.over == &gone) s.over = nullptr;
  if (s.source == &gone) Finish();
}

}  // namespace detail

namespace input {

void DragOver(Object& target, double x, double y) {
  DispatchInput([&] {
    if (TakesPart(target)) MoveOver(target, x, y);
  });
}

void DragDrop(Object& target, double x, double y) {
  DispatchInput([&] {
    if (TakesPart(target))
      Drop(target, x, y);
    else
      Finish();
  });
}

void DragCancel() {
  DispatchInput([] { Finish(); });
}

}  // namespace input

}  // namespace fh
