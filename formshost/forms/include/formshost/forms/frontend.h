// How the forms model reaches a screen. Two front ends implement this: the
// headless one of scripted runs (formshost/forms) and the Qt one (formshost/forms_qt).
//
// The model calls the front end after each change; the front end reports what
// the user did through the entry points of formshost/forms/user_input.h, which
// update the model and raise the events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formshost/forms/properties.h"

namespace fh {

class Object;
class Control;
class Form;
class ListControl;

// One change of a list's items, so that a front end need not rebuild the list.
struct ListChange {
  enum Op { Insert, Remove, Replace, Clear } op;
  int index = 0;  // the item inserted, removed or replaced (Clear: 0)
};

// Message box codes: buttons + icon + default button.
inline constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
                     vbRetryCancel = 5;
inline constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;
// Message box results.
inline constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;

struct MessageBoxRequest {
  std::string prompt;  // lines separated by CR LF (or LF)
  std::string title;   // already the application's title when none was given
  int type = 0;        // buttons + icon + default button

  int buttons() const { return type & 7; }               // vbOKOnly .. vbRetryCancel
  int icon() const { return type & 0x70; }               // 0, 16, 32, 48, 64
  int defaultButton() const { return (type >> 8) & 3; }  // 0 first, 1 second, 2 third
  // The result codes of the buttons, left to right (e.g. {6, 7, 2} for Yes/No/Cancel).
  std::vector<int> results() const;
  int defaultResult() const;  // the default button's result (the first when out of range)
};

struct InputBoxRequest {
  std::string prompt, title, defaultText;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // A form was loaded: every design-time control exists; make its window
  // (hidden) and the widgets of its controls and menus. Called before Load.
  virtual void formLoaded(Form& form) = 0;
  virtual void formShown(Form& form, bool modal) = 0;
  virtual void formHidden(Form& form) = 0;
  // A form was unloaded: drop its window and every peer of its controls.
  virtual void formUnloaded(Form& form) = 0;
  // A control array element was added to or is about to be removed from a loaded form.
  virtual void controlAdded(Control& control) = 0;
  virtual void controlRemoved(Control& control) = 0;
  // A property changed (prop::Text, prop::BackColor, ...; prop::List for any
  // change of a list's items, prop::SelStart also for a selection change,
  // prop::Font for any part of the font).
  virtual void changed(Object& object, PropertyId property) = 0;
  // The items of a list or combo box changed (AddItem, RemoveItem, Clear,
  // List(i) = ...); by default the whole list counts as changed.
  virtual void listChanged(ListControl& list, const ListChange& change);
  // The focus moved to `control` in its form (programmatic SetFocus or a click).
  virtual void focusChanged(Form& form, Control* control) = 0;
  // Timers: the front end runs a Timer while Timer::running() and its form is
  // loaded; it starts them at formLoaded/controlAdded, restarts one on
  // changed(timer, prop::Enabled or prop::Interval) and calls
  // input::TimerFired on each period.
  // Repaint request (Refresh, Cls).
  virtual void refresh(Object& object) = 0;
  // ZOrder: `object` (a control or a form) goes to the front or the back.
  virtual void zOrder(Object& object, bool front) {
    (void)object;
    (void)front;
  }

  // A drag of `source` began (the front end shows its DragIcon at the pointer
  // and reports the drops), or the drag ended (`source` is nullptr).
  virtual void dragChanged(Control* source) { (void)source; }

  // Runs events until `form` is no longer shown (hidden or unloaded).
  virtual void runModal(Form& form) = 0;
  // Shows a message box and returns the result code of the button chosen.
  virtual int messageBox(const MessageBoxRequest& request) = 0;
  // Shows an input box; "" when cancelled.
  virtual std::string inputBox(const InputBoxRequest& request) = 0;
  // Screen.MousePointer.
  virtual void setScreenPointer(int pointer) = 0;
  // Lets pending user input and timers run (DoEvents).
  virtual void doEvents() = 0;
  // The program ended (last form unloaded, or End).
  virtual void quit() = 0;

  // The screen in pixels; headless 1024 × 768.
  virtual int screenWidthPixels() const { return 1024; }
  virtual int screenHeightPixels() const { return 768; }
  // The frame of a form in twips: outer size minus the inner area.
  virtual int frameWidth(const Form& form) const;
  virtual int frameHeight(const Form& form) const;
  // Desktop colours were switched on or off (UseDesktopColours): show every
  // form and control in the colours that now apply.
  virtual void desktopColoursChanged() {}
};

}  // namespace fh
