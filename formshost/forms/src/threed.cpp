#include "formshost/forms/threed.h"

#include "formshost/forms/form.h"
#include "formshost/forms/user_input.h"
#include "runtime.h"

namespace fh {

namespace {

constexpr Color kLightGrey = 0x00C0C0C0, kBlack = 0;

// Both bounds are accepted. Setters call this before update(), so a rejected value leaves the
// field as it was: a bevel width of 11 throws error 380 and the old width stays.
void CheckRange(int v, int lo, int hi) {
  if (v < lo || v > hi) ThrowFormsError(380);
}

}  // namespace

// ---- Common ----------------------------------------------------------------

ThreeDControl::ThreeDControl(Object* parent, std::string name, int index, int bevelWidth)
    : Captioned(parent, std::move(name), index, kLightGrey, kBlack), bevelWidth_(bevelWidth) {}

void ThreeDControl::setFont3D(int f) {
  CheckRange(f, 0, 4);
  update(font3D_, f, prop::Font3D);
}
void ThreeDControl::setBevelWidth(int w) {
  CheckRange(w, 0, 10);
  update(bevelWidth_, w, prop::BevelWidth);
}

const PropertyTable& ThreeDControl::propertyTable() {
  static const PropertyTable table{
      &Captioned::propertyTable(),
      {
          Member<&ThreeDControl::font3D, &ThreeDControl::setFont3D>(prop::Font3D),
          Member<&ThreeDControl::bevelWidth, &ThreeDControl::setBevelWidth>(prop::BevelWidth),
      }};
  return table;
}

// ---- SSCommand -------------------------------------------------------------

SSCommand::SSCommand(Object* parent, std::string name, int index) : ThreeDControl(parent, std::move(name), index, 2) {}

bool SSCommand::userEnter() {
  Click.raise();
  return true;
}
void SSCommand::userKey(int code, int) {
  if (code == vbKeySpace) Click.raise();
}
void SSCommand::setPicture(const Picture& p) {
  picture_ = p;
  changed(prop::Picture);
}
void SSCommand::setOutline(bool b) { update(outline_, b, prop::Outline); }
void SSCommand::setValue(bool v) {
  if (v) Click.raise();
}

const PropertyTable& SSCommand::propertyTable() {
  static const PropertyTable table{&ThreeDControl::propertyTable(),
                                   {
                                       Member<&SSCommand::outline, &SSCommand::setOutline>(prop::Outline),
                                       Member<&SSCommand::value, &SSCommand::setValue>(prop::Value),
                                   }};
  return table;
}

// ---- SSRibbon --------------------------------------------------------------

SSRibbon::SSRibbon(Object* parent, std::string name, int index) : ThreeDControl(parent, std::move(name), index, 2) {}

void SSRibbon::setValue(bool v) {
  if (v == value_) return;
  // A grouped button that is down can't be set up by itself unless allowAllUp_ is set; the request
  // is dropped without an error or a Click.
  if (!v && groupNumber_ != 0 && !allowAllUp_) return;
  if (v && groupNumber_ != 0) {
    // Releases the rest of the group before this button goes down, so two are not down at once
    // when Click runs. With A down in group 1, setting B to True puts A up and then B down, and
    // Click is raised for B alone.
    for (Control* c : form().controls()) {
      auto* other = dynamic_cast<SSRibbon*>(c);
      if (!other || other == this || &other->container() != &container() || other->groupNumber_ != groupNumber_)
        continue;
      // Goes straight to update() because the other button's setValue(false) would be refused by
      // the group rule above.
      other->update(other->value_, false, prop::Value);
    }
  }
  update(value_, v, prop::Value);
  Click.raise();
}

void SSRibbon::userClick() {
  // Clicking the button that is already down in such a group changes nothing and raises no Click.
  if (value_ && groupNumber_ != 0 && !allowAllUp_) return;
  if (value_) {
    value_ = false;  // all up is allowed here
    changed(prop::Value);
    Click.raise();
    return;
  }
  setValue(true);
}

void SSRibbon::setGroupNumber(int g) {
  CheckRange(g, 0, 99);
  update(groupNumber_, g, prop::GroupNumber);
}
void SSRibbon::setGroupAllowAllUp(bool b) { update(allowAllUp_, b, prop::GroupAllowAllUp); }
void SSRibbon::setOutline(bool b) { update(outline_, b, prop::Outline); }
void SSRibbon::setPicture(const Picture& p) {
  pictureUp_ = p;
  changed(prop::Picture);
}
void SSRibbon::setPictureDn(const Picture& p) {
  pictureDn_ = p;
  changed(prop::PictureDn);
}

const PropertyTable& SSRibbon::propertyTable() {
  static const PropertyTable table{
      &ThreeDControl::propertyTable(),
      {
          Member<&SSRibbon::value, &SSRibbon::setValue>(prop::Value),
          Member<&SSRibbon::groupNumber, &SSRibbon::setGroupNumber>(prop::GroupNumber),
          Member<&SSRibbon::groupAllowAllUp, &SSRibbon::setGroupAllowAllUp>(prop::GroupAllowAllUp),
          Member<&SSRibbon::outline, &SSRibbon::setOutline>(prop::Outline),
      }};
  return table;
}

// ---- SSCheck ---------------------------------------------------------------

SSCheck::SSCheck(Object* parent, std::string name, int index) : ThreeDControl(parent, std::move(name), index, 1) {}

void SSCheck::userClick() { setValue(!value_); }
void SSCheck::userKey(int code, int) {
  if (code == vbKeySpace) setValue(!value_);
}
void SSCheck::setValue(bool v) {
  // Clicks, the space key and assignments from code all meet here. Click depends on what update()
  // returns, so handlers see the new value already stored.
  if (update(value_, v, prop::Value)) Click.raise();
}
void SSCheck::setAlignment(int a) {
  CheckRange(a, 0, 1);
  update(alignment_, a, prop::Alignment);
}

const PropertyTable& SSCheck::propertyTable() {
  static const PropertyTable table{&ThreeDControl::propertyTable(),
                                   {
                                       Member<&SSCheck::value, &SSCheck::setValue>(prop::Value),
                                       Member<&SSCheck::alignment, &SSCheck::setAlignment>(prop::Alignment),
                                   }};
  return table;
}

// ---- SSPanel ---------------------------------------------------------------

SSPanel::SSPanel(Object* parent, std::string name, int index) : ThreeDControl(parent, std::move(name), index, 1) {}

void SSPanel::setBevelOuter(int b) {
  CheckRange(b, 0, 2);
  update(bevelOuter_, b, prop::BevelOuter);
}
void SSPanel::setBevelInner(int b) {
  CheckRange(b, 0, 2);
  update(bevelInner_, b, prop::BevelInner);
}
void SSPanel::setBorderWidth(int w) {
  CheckRange(w, 0, 30);
  update(borderWidth_, w, prop::BorderWidth);
}
void SSPanel::setAlignment(int a) {
  CheckRange(a, 0, 8);
  update(alignment_, a, prop::Alignment);
}

const PropertyTable& SSPanel::propertyTable() {
  static const PropertyTable table{&ThreeDControl::propertyTable(),
                                   {
                                       Member<&SSPanel::bevelOuter, &SSPanel::setBevelOuter>(prop::BevelOuter),
                                       Member<&SSPanel::bevelInner, &SSPanel::setBevelInner>(prop::BevelInner),
                                       Member<&SSPanel::borderWidth, &SSPanel::setBorderWidth>(prop::BorderWidth),
                                       Member<&SSPanel::alignment, &SSPanel::setAlignment>(prop::Alignment),
                                   }};
  return table;
}

}  // namespace fh
