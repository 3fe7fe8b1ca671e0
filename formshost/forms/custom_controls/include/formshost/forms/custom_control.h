// A control of a loaded control library (libpelix.so's PelixFrame) as an
// ordinary control of a form. The control is created with the form through
// the control host; its own properties are read and set by name (through the
// host's set-property message: a refused value is run-time error 380), the
// standard ones (position, colours, font, caption) are the model's and reach
// the control as window messages; its events (Change, TopChange) and the
// standard mouse events, Click and DblClick raise the form's handlers; it holds
// child controls. Form code:
//
//   fh::CustomControl Pelix1{this, "Pelix1", "libpelix.so", "PelixFrame"};
//   ...
//   Pelix1.move(0, 480, 9135, 3615);
//   Pelix1.restore({{"Style3D", -1}, {"TabWidth", 1100}, {"Tabs", 1}});
//   Pelix1.Change = [this] { SwitchNotebook(); };
//   Pelix1.set("CurrTab", 2);  Pelix1.get("FirstTab");  Pelix1.setCaption("A|B|");
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formshost/forms/control.h"

namespace fh {

// The change notice of any of a custom control's own properties.
namespace prop {
FH_PROPERTY(CustomProperty)
}  // namespace prop

class CustomControl : public Control {
 public:
  // A control of class `className` from the control library `library` (a
  // path, or a file name looked up beside the program), loaded on first use.
  // A library or class that cannot be found: RuntimeError 48.
  CustomControl(Object* parent, std::string name, std::string library, std::string className, int index = -1);
  ~CustomControl() override;

  Kind kind() const override { return Kind::CustomControl; }
  const std::string& className() const { return className_; }
  // The control host's handle of the control (for the Qt front end's widget).
  std::uint32_t handle() const { return hctl_; }

  // The caption (WM_SETTEXT / WM_GETTEXT; the tab texts of a PelixFrame).
  std::string caption() const;
  void setCaption(std::string text);

  // A custom property by its name (without regard to case): unknown 438,
  // refused 380, not readable at run time 393, not writable at run time 382.
  std::int32_t get(std::string_view name) const;
  void set(std::string_view name, std::int32_t value);
  // The saved design-time values, applied in the control's property order as
  // a form loads them (also properties without a setter, such as FirstTab).
  // Returns the names the control refused; the others still apply.
  std::vector<std::string> restore(const std::vector<std::pair<std::string, std::int32_t>>& saved);
  // The names of the custom properties the program can read, in list order.
  std::vector<std::string> customProperties() const;

  // The user clicks at (x, y) client pixels: the press and release go through
  // the control (a PelixFrame selects a tab there), then the mouse events,
  // Click and DblClick (`twice`) reach the form.
  void userClickAt(int x, int y, bool twice = false);
  // The middle of tab `tab` of a tab control in client pixels, from its
  // Position, TabWidth, TabHeight and FirstTab; false when it is not shown.
  bool tabPoint(int tab, int& x, int& y) const;

  // The control's second event (PelixFrame: the row of tabs scrolled).
  Event<> TopChange;

  bool canFocus() const override;
  void userPress(int button, double x, double y) override;
  void userRelease(int button, double x, double y) override;

  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }

 protected:
  bool getSpecialProperty(std::string_view name, Value& out) const override;
  bool setSpecialProperty(std::string_view name, const Value& value) override;
  void propertyChanged(PropertyId property) override;

 private:
  void raiseEvent(std::uint16_t index);
  void mouseMessage(unsigned msg, std::uintptr_t wp, std::intptr_t lp);
  void forwardMouse(unsigned msg, std::uintptr_t wp, double x, double y);
  void sendFont();
  int propertyIndexOf(std::string_view name) const;

  std::string library_, className_;
  const void* model_ = nullptr;
  std::uint32_t hctl_ = 0, form_ = 0;  // the control and the host window standing for its form
  std::uint32_t font_ = 0, brush_ = 0;
  std::uint32_t brushColor_ = 0;
  bool quietMouse_ = false;      // the model makes the click itself: no second set of mouse events
  bool inMouseMessage_ = false;  // raising the events of a message the control passed on
  bool afterDblClk_ = false;
  bool pressed_ = false;
};

}  // namespace fh
