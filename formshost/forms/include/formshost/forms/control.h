// The base of every control, and control arrays.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formshost/forms/event.h"
#include "formshost/forms/visual.h"

namespace fh {

class Control;
class EditText;

// Mouse buttons and shift states of the mouse and key events.
inline constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;
inline constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

// The events every control may raise; each kind raises those that fit it.
// Positions are in the container's scale (twips unless its ScaleMode says
// otherwise); KeyPress's code is the character's code point (13 Enter, 8 Back),
// 0 set by the handler swallows the key. Paint comes when the control needs
// repainting and keeps no drawing of its own (AutoRedraw off); Scroll while the
// thumb of a scroll bar is dragged.
struct ControlEvents {
  Event<> Click, DblClick, Change, GotFocus, LostFocus, Scroll, Paint, Timer;
  Event<int&> KeyPress;
  Event<int&, int> KeyDown, KeyUp;                                // key code, shift
  Event<int, int, double, double> MouseDown, MouseUp, MouseMove;  // button, shift, x, y
  // The pointer left the object (for another object, or the window).
  Event<> MouseLeave;
  // A dragged control over or dropped on this object; the point in this
  // object's scale (formshost/forms/drag_drop.h).
  Event<Control&, double, double> DragDrop;       // source, x, y
  Event<Control&, double, double, int> DragOver;  // source, x, y, vbEnter/vbLeave/vbOver
};

// The same events of a control array: the element's index comes first.
struct ArrayEvents {
  Event<int> Click, DblClick, Change, GotFocus, LostFocus, Scroll, Paint, Timer;
  Event<int, int&> KeyPress;
  Event<int, int&, int> KeyDown, KeyUp;
  Event<int, int, int, double, double> MouseDown, MouseUp, MouseMove;
  Event<int> MouseLeave;
  Event<int, Control&, double, double> DragDrop;
  Event<int, Control&, double, double, int> DragOver;
};

// DragMode, the actions of Drag and the states of DragOver.
inline constexpr int vbManual = 0, vbAutomatic = 1;
inline constexpr int vbDragCancel = 0, vbBeginDrag = 1, vbEndDrag = 2;
inline constexpr int vbEnter = 0, vbLeave = 1, vbOver = 2;

// Twips in a container's scale and back: pixels are whole (15 twips each).
double TwipsToScale(const Object& container, int twips);
int ScaleToTwips(const Object& container, double v);
// A position of the mouse on `o`, in pixels, in the scale of o's mouse
// events: a form's or picture box's own, another control's container's.
double PixelsToEventScale(const Object& o, double pixels);

class Control : public Visual, public ControlEvents {
 public:
  ~Control() override;

  Form& form() override { return *form_; }
  Object& container() { return *container_; }  // the form, a frame, a picture box, ...
  const Object& container() const { return *container_; }
  void setContainer(Object& container);

  int tabIndex() const { return tabIndex_; }
  void setTabIndex(int i);  // the others move up or down as on the old run time
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool b);
  // ZOrder: 0 brings the control to the front of its siblings, 1 sends it to the back.
  void zOrder(int position = 0);
  // The tip shown while the mouse rests on the control ("" for none).
  const std::string& toolTipText() const { return toolTipText_; }
  void setToolTipText(std::string t);
  // The name screen readers hear for a control that shows no caption, tip or
  // label of its own (formshost/forms/accessible.h); an image with one is a
  // picture button. Empty: the name comes from what the control shows.
  const std::string& accessibleName() const { return accessibleName_; }
  void setAccessibleName(std::string name);

  // Drag and drop (formshost/forms/drag_drop.h). DragMode 1 (automatic)
  // begins a drag when the left button goes down on the control, instead of
  // MouseDown and Click; DragIcon is the picture file shown at the pointer
  // while dragging (empty: the control's outline).
  int dragMode() const { return dragMode_; }
  void setDragMode(int m);  // vbManual, vbAutomatic, else 380
  const std::string& dragIcon() const { return dragIcon_; }
  void setDragIcon(std::string file);
  void drag(int action = vbBeginDrag);  // vbDragCancel, vbBeginDrag, vbEndDrag, else 380
  // Whether the kind takes part in drag and drop (a source, a target); the
  // kinds the mouse reaches do, menus do not.
  virtual bool canDrag() const { return takesMouse() && kind() != Kind::Menu; }

  // Whether the kind can take the focus at all (labels, images, lines, shapes,
  // frames, timers and menus cannot).
  virtual bool canFocus() const { return false; }
  // Whether the kind has a place in the tab order (menus, timers, lines,
  // shapes and images have none).
  virtual bool hasTabIndex() const { return true; }
  void setFocus();  // GotFocus/LostFocus; 5 when invisible, disabled or unable
  bool hasFocus() const;
  void refresh();  // asks the front end to repaint

  // What the kind does with the user's input (the run time calls these from
  // formshost/forms/user_input.h, after the mouse and key events).
  // Whether the user's mouse reaches it at all (lines, shapes, timers: no).
  virtual bool takesMouse() const { return true; }
  // A mouse button pressed at (x, y) (the container's scale), before MouseDown:
  // nothing by default; a grid moves its current cell there, a custom control
  // hands the press to its library.
  virtual void userPress(int button, double x, double y) {
    (void)button;
    (void)x;
    (void)y;
  }
  // A mouse button let go at (x, y), before MouseUp: nothing by default; a
  // custom control hands the release to its library.
  virtual void userRelease(int button, double x, double y) {
    (void)button;
    (void)x;
    (void)y;
  }
  // A click of the left button: Click by default; a check box toggles, ...
  virtual void userClick() { Click.raise(); }
  // Enter on the focused control: true when the kind takes it (a command
  // button clicks, a multi-line text box breaks the line); else the form's
  // default button is clicked.
  virtual bool userEnter() { return false; }
  // A key after KeyDown and KeyPress (`ch` its character, 0 for none) other
  // than Enter, Esc and Tab: what the kind does with it.
  virtual void userKey(int code, int ch) {
    (void)code;
    (void)ch;
  }
  // A text the user made in the kind's edit field (typing, paste, input method).
  virtual void userEdit(std::string text) { (void)text; }
  // The kind's edit field, where the user types text (a text box, the edit
  // part of a combo box); nullptr when it has none.
  virtual const EditText* editField() const { return nullptr; }
  // The user moved the caret or the selection of the edit field.
  virtual void userSelect(int start, int length) {
    (void)start;
    (void)length;
  }
  // What an input method shows in the edit field while the user composes
  // ("" when nobody composes): not text of the control yet, so no events and
  // no MaxLength. Keys typed meanwhile belong to the input method.
  const std::string& composition() const { return composition_; }
  void setComposition(std::string c) { composition_ = std::move(c); }

  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }

 protected:
  // `parent` is the form or the container control; `index` is -1 outside arrays.
  Control(Object* parent, std::string name, int index, Color backColor = 0x8000000F, Color foreColor = 0x80000012);
  // A control is placed in its container's scale.
  int placementScaleMode() const override { return container_->scaleMode(); }

 private:
  Form* form_;
  Object* container_;
  bool tabStop_ = true;
  int tabIndex_ = 0;
  int dragMode_ = vbManual;
  std::string dragIcon_;
  std::string toolTipText_;
  std::string accessibleName_;
  std::string composition_;
};

// A control array, e.g. `fh::ControlArray<fh::Label> Label1{this, "Label1"};`.
// Elements are made with add(index) (at design time in the form's constructor,
// or at run time, where it stands for Load) and reached with Label1[k] or
// Label1(k). Their events reach the array's handlers with the index first.
template <class T>
class ControlArray : public ArrayEvents {
 public:
  ControlArray(Object* parent, std::string name) : parent_(parent), name_(std::move(name)) {}
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  const std::string& name() const { return name_; }

  // Makes element `index` (0..32767) in `container` (default: the array's
  // parent). An element that exists already: RuntimeError 360.
  T& add(int index, Object* container = nullptr);
  // Unloads element `index` (Unload Label1(k)); a missing one: 340.
  void remove(int index);

  bool exists(int index) const { return elements_.count(index) != 0; }
  T& operator[](int index) const;  // a missing element: RuntimeError 340
  T& operator()(int index) const { return (*this)[index]; }
  int count() const { return static_cast<int>(elements_.size()); }
  int lBound() const;  // 0 when empty
  int uBound() const;  // -1 when empty
  std::vector<int> indexes() const;

 private:
  void forward(T& e, int i);
  Object* parent_;
  std::string name_;
  std::map<int, std::unique_ptr<T>> elements_;
};

// Tell the front end about an element added to or leaving a loaded form.
void NotifyControlAdded(Control& control);
void NotifyControlRemoving(Control& control);

[[noreturn]] void ThrowNoSuchElement(const std::string& array, int index);  // 340
[[noreturn]] void ThrowElementExists(const std::string& array, int index);  // 360

template <class T>
T& ControlArray<T>::add(int index, Object* container) {
  if (index < 0 || index > 32767) ThrowNoSuchElement(name_, index);
  if (exists(index)) ThrowElementExists(name_, index);
  auto e = std::make_unique<T>(container ? container : parent_, name_, index);
  T& ref = *e;
  elements_.emplace(index, std::move(e));
  forward(ref, index);
  NotifyControlAdded(ref);
  return ref;
}

template <class T>
void ControlArray<T>::remove(int index) {
  auto it = elements_.find(index);
  if (it == elements_.end()) ThrowNoSuchElement(name_, index);
  NotifyControlRemoving(*it->second);
  elements_.erase(it);
}

template <class T>
T& ControlArray<T>::operator[](int index) const {
  auto it = elements_.find(index);
  if (it == elements_.end()) ThrowNoSuchElement(name_, index);
  return *it->second;
}

template <class T>
int ControlArray<T>::lBound() const {
  return elements_.empty() ? 0 : elements_.begin()->first;
}
template <class T>
int ControlArray<T>::uBound() const {
  return elements_.empty() ? -1 : elements_.rbegin()->first;
}

template <class T>
std::vector<int> ControlArray<T>::indexes() const {
  std::vector<int> out;
  for (const auto& [i, e] : elements_) out.push_back(i);
  return out;
}

template <class T>
void ControlArray<T>::forward(T& e, int i) {
  e.Click = [this, i] { Click.raise(i); };
  e.DblClick = [this, i] { DblClick.raise(i); };
  e.Change = [this, i] { Change.raise(i); };
  e.GotFocus = [this, i] { GotFocus.raise(i); };
  e.LostFocus = [this, i] { LostFocus.raise(i); };
  e.Scroll = [this, i] { Scroll.raise(i); };
  e.Paint = [this, i] { Paint.raise(i); };
  e.Timer = [this, i] { Timer.raise(i); };
  e.KeyPress = [this, i](int& k) { KeyPress.raise(i, k); };
  e.KeyDown = [this, i](int& k, int s) { KeyDown.raise(i, k, s); };
  e.KeyUp = [this, i](int& k, int s) { KeyUp.raise(i, k, s); };
  e.MouseDown = [this, i](int b, int s, double x, double y) { MouseDown.raise(i, b, s, x, y); };
  e.MouseUp = [this, i](int b, int s, double x, double y) { MouseUp.raise(i, b, s, x, y); };
  e.MouseMove = [this, i](int b, int s, double x, double y) { MouseMove.raise(i, b, s, x, y); };
  e.MouseLeave = [this, i] { MouseLeave.raise(i); };
  e.DragDrop = [this, i](Control& src, double x, double y) { DragDrop.raise(i, src, x, y); };
  e.DragOver = [this, i](Control& src, double x, double y, int st) { DragOver.raise(i, src, x, y, st); };
}

}  // namespace fh
