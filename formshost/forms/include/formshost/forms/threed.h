// The 3-D controls: a button (SSCommand), group push buttons (SSRibbon), a
// check box (SSCheck) and a panel (SSPanel), drawn with raised or inset
// bevels. Pictures are fh::Picture values (LoadPicture, Picture::Blank, ...).
//
//   fh::SSCommand Command3D3{this, "Command3D3"};
//   Command3D3.move(4140, 60, 615, 375);
//   Command3D3.setCaption("登録");
//   Command3D3.setBackColor(0xE0E0E0);
//   Command3D3.Click = [this] { SaveMemo(); };
//
//   fh::ControlArray<fh::SSRibbon> GroupPush3D1{this, "GroupPush3D1"};
//   auto& b = GroupPush3D1.add(0, &Pelix1);  // GroupNumber 1 by default
//   b.setValue(true);
#pragma once

#include <string>

#include "formshost/forms/captioned.h"
#include "formshost/forms/control.h"
#include "formshost/pictures/picture.h"

namespace fh {

namespace prop {
FH_PROPERTY(BevelWidth)
FH_PROPERTY(BevelInner)
FH_PROPERTY(BevelOuter)
FH_PROPERTY(Font3D)
FH_PROPERTY(GroupNumber)
FH_PROPERTY(GroupAllowAllUp)
FH_PROPERTY(Outline)
FH_PROPERTY(PictureDn)
}  // namespace prop

// Bevels of panels: 0 none, 1 inset, 2 raised.
inline constexpr int ssNone = 0, ssInset = 1, ssRaised = 2;

// What the 3-D controls share: a caption with its 3-D look (Font3D 0 plain, 1 raised
// light, 2 raised heavy, 3 inset light, 4 inset heavy) and the bevel width in
// pixels (0..10, else 380).
class ThreeDControl : public Captioned<Control> {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  int font3D() const { return font3D_; }
  void setFont3D(int f);
  int bevelWidth() const { return bevelWidth_; }
  void setBevelWidth(int w);

 protected:
  ThreeDControl(Object* parent, std::string name, int index, int bevelWidth);

 private:
  int font3D_ = 0, bevelWidth_;
};

// A push button with a caption and an optional picture (centred, the caption
// below it); BackColor fills its face. Click on a click, Enter when focused, Space.
class SSCommand : public ThreeDControl {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  SSCommand(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::SSCommand; }
  bool canFocus() const override { return true; }
  bool userEnter() override;
  void userKey(int code, int ch) override;
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  bool outline() const { return outline_; }
  void setOutline(bool b);  // a black line round the bevel
  bool value() const { return false; }
  void setValue(bool v);  // True raises Click (the button is "pressed" by code)

 private:
  Picture picture_;
  bool outline_ = true;
};

// A button that stays down. Buttons of one container with the same
// GroupNumber (1..99) form a group in which exactly one is down once one was
// set: setting one down puts the others up (they raise nothing); a click on
// the one that is down keeps it down unless GroupAllowAllUp. GroupNumber 0:
// a lone toggle button. Click comes when its Value changes, after the others
// went up.
class SSRibbon : public ThreeDControl {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  SSRibbon(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::SSRibbon; }
  bool canFocus() const override { return false; }
  void userClick() override;
  bool value() const { return value_; }
  // False on the one that is down in a group without GroupAllowAllUp is refused silently.
  void setValue(bool v);
  int groupNumber() const { return groupNumber_; }
  void setGroupNumber(int g);  // 0..99
  bool groupAllowAllUp() const { return allowAllUp_; }
  void setGroupAllowAllUp(bool b);
  bool outline() const { return outline_; }
  void setOutline(bool b);
  // The face up and down (PictureDn empty: the up picture, shifted).
  const Picture& picture() const { return pictureUp_; }
  void setPicture(const Picture& p);
  const Picture& pictureDn() const { return pictureDn_; }
  void setPictureDn(const Picture& p);

 private:
  bool value_ = false, allowAllUp_ = false, outline_ = true;
  int groupNumber_ = 1;
  Picture pictureUp_, pictureDn_;
};

// A check box with a 3-D box: Value True or False; a click toggles it (Click).
class SSCheck : public ThreeDControl {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  SSCheck(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::SSCheck; }
  bool canFocus() const override { return true; }
  void userClick() override;
  void userKey(int code, int ch) override;
  bool value() const { return value_; }
  void setValue(bool v);  // raises Click when it changes
  int alignment() const { return alignment_; }
  void setAlignment(int a);  // 0 box left of the caption, 1 right of it

 private:
  bool value_ = false;
  int alignment_ = 0;
};

// A panel: a caption inside an outer and an inner bevel (BevelOuter,
// BevelInner: 0 none, 1 inset, 2 raised) with BorderWidth pixels between them
// (0..30); a container of other controls. Alignment 0..8 places the caption:
// 0 left top, 1 left middle, 2 left bottom, 3 right top, 4 right middle, 5 right
// bottom, 6 centre top, 7 centre middle (default), 8 centre bottom.
class SSPanel : public ThreeDControl {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  SSPanel(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::SSPanel; }
  bool hasTabIndex() const override { return false; }
  int bevelOuter() const { return bevelOuter_; }
  void setBevelOuter(int b);
  int bevelInner() const { return bevelInner_; }
  void setBevelInner(int b);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w);
  int alignment() const { return alignment_; }
  void setAlignment(int a);

 private:
  int bevelOuter_ = ssRaised, bevelInner_ = ssNone, borderWidth_ = 3, alignment_ = 7;
};

}  // namespace fh
