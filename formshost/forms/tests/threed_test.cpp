// The 3-D controls: property tables and ranges, what a click does to each,
// and the one-down rule of ribbon groups.
#include <gtest/gtest.h>

#include "formshost/forms.h"
#include "test_forms.h"

namespace fh {
namespace {

using testing::ErrorOf;
using testing::FormsTest;

// Drives the 3-D controls on one small form and checks their properties, their clicks and the
// grouping of ribbon buttons. The form's handlers append to a shared log, so a test compares one
// string to see which clicks fired and in what order. Each test builds its own form, so log and
// ribbon states start afresh, and the tests that send input show the form first.
struct Panel3DForm : Form {
  Panel3DForm() : Form("Panel3DForm") {
    Command3D3.setCaption("登録");
    Command3D3.setBackColor(0xE0E0E0);
    Command3D3.Click = [this] { log += "Save; "; };
    Check3D1.Click = [this] { log += "Check " + std::to_string(Check3D1.value()) + "; "; };
    for (int i = 0; i < 4; ++i) GroupPush3D1.add(i, &Panel3D1);
    // Runs before the group's Click handler is set below, so putting button 0 down leaves the log
    // empty.
    GroupPush3D1[0].setValue(true);
    Other.setGroupNumber(1);  // the same number in another container: a group of its own
    Lone.setGroupNumber(0);
    GroupPush3D1.Click = [this](int i) { log += "Pen " + std::to_string(i) + "; "; };
    Lone.Click = [this] { log += "Lone " + std::to_string(Lone.value()) + "; "; };
  }
  std::string log;
  SSCommand Command3D3{this, "Command3D3"};
  SSCheck Check3D1{this, "Check3D1"};
  SSPanel Panel3D1{this, "Panel3D1"};
  ControlArray<SSRibbon> GroupPush3D1{this, "GroupPush3D1"};
  SSRibbon Other{this, "Other"};
  SSRibbon Lone{this, "Lone"};
};

// One digit for each element in the order of indexes(), 1 for down: with only button 2 down the
// result is "0010".
std::string Downs(Panel3DForm& f) {
  std::string s;
  for (int i : f.GroupPush3D1.indexes()) s += f.GroupPush3D1[i].value() ? '1' : '0';
  return s;
}

using ThreeDTest = FormsTest;

TEST_F(ThreeDTest, PropertiesByNameAndTheirRanges) {
  Panel3DForm f;
  struct Case {
    Object* object;
    const char* name;
    // Also the value expected on reading back; equality includes the kind, so a colour is given as
    // Value::color(0) and not as 0.
    Value set;
    int error;
  } cases[] = {
      {&f.Command3D3, "Caption", "更新", 0}, {&f.Command3D3, "BackColor", Value::color(0), 0},
      {&f.Command3D3, "BevelWidth", 10, 0},  {&f.Command3D3, "BevelWidth", 11, 380},
      {&f.Command3D3, "Font3D", 4, 0},       {&f.Command3D3, "Font3D", 5, 380},
      {&f.Command3D3, "Outline", false, 0},  {&f.Panel3D1, "Caption", "03:25", 0},
      {&f.Panel3D1, "BevelOuter", 1, 0},     {&f.Panel3D1, "BevelOuter", 3, 380},
      {&f.Panel3D1, "BevelInner", 2, 0},     {&f.Panel3D1, "BorderWidth", 30, 0},
      {&f.Panel3D1, "BorderWidth", 31, 380}, {&f.Panel3D1, "Alignment", 8, 0},
      {&f.Panel3D1, "Alignment", 9, 380},    {&f.Check3D1, "Value", true, 0},
      {&f.Check3D1, "Alignment", 2, 380},    {&f.Other, "GroupNumber", 99, 0},
      {&f.Other, "GroupNumber", 100, 380},   {&f.Other, "GroupAllowAllUp", true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { c.object->setProperty(c.name, c.set); }), c.error)
        << c.object->name() << "." << c.name << " = " << c.set.display();
    if (c.error == 0) {
      EXPECT_EQ(c.object->property(c.name), c.set) << c.object->name() << "." << c.name;
    }
  }
  EXPECT_EQ(f.Command3D3.property("Value"), Value(false));
  // No row sets the panel's BevelWidth, so this is its initial value, untouched by the 10 given to
  // the command button.
  EXPECT_EQ(f.Panel3D1.property("BevelWidth"), Value(1));
  EXPECT_EQ(f.Command3D3.kindName(), "SSCommand");
}

TEST_F(ThreeDTest, TheButtonsOnAClickAndAKey) {
  Panel3DForm f;
  f.show();
  input::Click(f.Command3D3);
  input::Key(f.Command3D3, vbKeyReturn);
  input::Key(f.Command3D3, vbKeySpace);
  input::Click(f.Check3D1);
  input::Key(f.Check3D1, vbKeySpace);
  f.Check3D1.setValue(false);  // no change: no Click
  // Assigning True to the command button counts as a press and gives the last Save in the log.
  f.Command3D3.setValue(true);
  EXPECT_EQ(f.log, "Save; Save; Save; Check 1; Check 0; Save; ");
}

TEST_F(ThreeDTest, ExactlyOneRibbonOfAGroupIsDown) {
  Panel3DForm f;
  f.show();
  f.Other.setValue(true);
  EXPECT_EQ(Downs(f), "1000") << "another container's group is its own";
  f.log.clear();
  input::Click(f.GroupPush3D1[2]);
  EXPECT_EQ(Downs(f), "0010");
  EXPECT_EQ(f.log, "Pen 2; ") << "only the button that went down clicks";
  input::Click(f.GroupPush3D1[2]);
  EXPECT_EQ(Downs(f), "0010") << "the one down stays down";
  f.GroupPush3D1[2].setValue(false);
  EXPECT_EQ(Downs(f), "0010");
  f.GroupPush3D1[3].setValue(true);
  EXPECT_EQ(Downs(f), "0001");
  EXPECT_TRUE(f.Other.value());
  // Everything since the log was cleared: the second click on button 2, the refused
  // setValue(false) and button 2 rising for button 3 added nothing.
  EXPECT_EQ(f.log, "Pen 2; Pen 3; ");
  f.GroupPush3D1[3].setGroupAllowAllUp(true);
  input::Click(f.GroupPush3D1[3]);
  EXPECT_EQ(Downs(f), "0000") << "all up when the group allows it";
  f.log.clear();
  input::Click(f.Lone);
  input::Click(f.Lone);
  EXPECT_EQ(f.log, "Lone 1; Lone 0; ") << "group 0 toggles";
}

}  // namespace
}  // namespace fh
