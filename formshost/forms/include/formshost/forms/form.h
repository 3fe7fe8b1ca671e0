// A form: derive from fh::Form, keep the controls as members and attach the
// handlers in the constructor.
//
//   class TaloFrm : public fh::Form {
//    public:
//     TaloFrm() : fh::Form("TaloFrm") {
//       setCaption("Talo");
//       Command1.setCaption("≪");
//       Command1.Click = [this] { WeekOffset += 2; ShowCalendar(); };
//       Load = [this] { ... };
//     }
//     fh::CommandButton Command1{this, "Command1"};
//     fh::ControlArray<fh::Label> Label1{this, "Label1"};
//   };
//
// One instance per form class is reached with fh::TheForm<TaloFrm>() (made on
// first use, as the old run time made a form when its name was first used).
#pragma once

#include <string>
#include <vector>

#include "formshost/forms/captioned.h"
#include "formshost/forms/control.h"
#include "formshost/forms/graphics.h"
#include "formshost/scale_modes.h"

namespace fh {

class Menu;

// Unload modes passed to QueryUnload.
inline constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3;
// Show styles and WindowState values (ScaleMode values: formshost/scale_modes.h).
inline constexpr int vbModeless = 0, vbModal = 1;
inline constexpr int vbNormal = 0, vbMinimized = 1, vbMaximized = 2;

// A form draws like a picture box (DrawingArea: Cls, Line, PSet, Point, Print, ...).
class Form : public Captioned<Visual>, public ControlEvents, public DrawingArea {
 public:
  explicit Form(std::string name);
  ~Form() override;  // destroy only an unloaded form

  Kind kind() const override { return Kind::Form; }
  Form& form() override { return *this; }

  // Form events besides the control events (Click, Mouse*, Key*, Paint, ...).
  // Activate when the form becomes the active one, Deactivate when another
  // form becomes active or it is hidden (not when it is unloaded).
  Event<> Load, Activate, Deactivate, Resize;
  Event<int&, int> QueryUnload;  // cancel (non-zero keeps the form), unload mode
  Event<int&> Unload;            // cancel

  // Life cycle. load() raises Load once; show() loads, shows and, modal, blocks
  // until the form is hidden or unloaded (the front end runs the events
  // meanwhile). unload() raises QueryUnload(vbFormCode) and Unload; either may
  // cancel. A program ends when its last loaded form is unloaded.
  void load();
  void show(int style = vbModeless);
  void hide();
  bool unload();  // false when cancelled
  bool isLoaded() const { return loaded_; }
  bool isModal() const { return modal_; }

  // Left, Top, Width and Height (Visual) are the outer position and size in
  // twips. A size change of a loaded form raises Resize.

  // The inner area in the form's scale (ScaleMode, DrawingArea).
  int scaleMode() const override { return DrawingArea::scaleMode(); }
  double scaleWidth() const;
  double scaleHeight() const;

  void setVisible(bool v) override;  // true shows modeless, false hides
  int windowState() const { return windowState_; }
  void setWindowState(int s);  // 0 normal, 1 minimised, 2 maximised
  const std::string& icon() const { return icon_; }
  void setIcon(std::string file);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int b);  // 0 none, 1 fixed single, 2 sizable, 3 fixed double
  bool controlBox() const { return controlBox_; }
  void setControlBox(bool b);
  bool minButton() const { return minButton_; }
  void setMinButton(bool b);
  bool maxButton() const { return maxButton_; }
  void setMaxButton(bool b);
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool b);  // the form's key events come before the control's

  // ZOrder: 0 brings the window to the front, 1 sends it to the back.
  void zOrder(int position = 0);

  Control* activeControl() const { return active_; }
  void refresh();  // repaints (Paint unless AutoRedraw)

  // Every control in creation order (design order; array elements where added),
  // menus included; lookup by name and index (-1: not an array element).
  const std::vector<Control*>& controls() const { return controls_; }
  Control* find(std::string_view name, int index = -1) const;
  std::vector<Menu*> menuBar() const;  // top-level menus in order

  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }

 protected:
  // A form is placed on the screen, in twips.
  int placementScaleMode() const override { return vbTwips; }
  void resized() override;
  AreaState areaState() const override;
  void areaChanged(PropertyId property) override { changed(property); }

 private:
  friend class Control;
  friend class FormsRuntime;
  void addControl(Control& c);
  void removeControl(Control& c);
  void setActive(Control* c) { active_ = c; }
  bool unloadWith(int mode);
  void finishUnload();

  int windowState_ = vbNormal, borderStyle_ = 2;
  bool controlBox_ = true, minButton_ = true, maxButton_ = true;
  bool keyPreview_ = false;
  std::string icon_;
  bool loaded_ = false, loading_ = false, modal_ = false, shownOnce_ = false, unloading_ = false;
  std::vector<Control*> controls_;
  Control* active_ = nullptr;
};

}  // namespace fh
