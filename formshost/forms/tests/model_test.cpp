// The forms model's mechanisms: property tables, change notices, geometry in
// twips, kind behaviour, and the events of activation, painting and scrolling.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_forms.h"

namespace fh {

// A control kind made the way a new one is: its own property ids, table and
// behaviour, nothing else touched.
namespace prop {
FH_PROPERTY(Steps)
}  // namespace prop

namespace {

using testing::FormsTest;

// A click, the Down key and the property table all change the count through setSteps, so none of
// them can get past its range check or skip Change.
class Stepper : public Control {
 public:
  Stepper(Object* parent, std::string name, int index = -1) : Control(parent, std::move(name), index) {}
  Kind kind() const override { return Kind::Custom; }
  bool canFocus() const override { return true; }
  int steps() const { return steps_; }
  // The range check comes before update, so a refused value leaves steps_ as it was and raises
  // nothing. Change follows only when update returns true.
  void setSteps(int n) {
    if (n < 0) throw RuntimeError(380);
    if (update(steps_, n, prop::Steps)) Change.raise();
  }
  void userClick() override { setSteps(steps_ + 1); }
  void userKey(int code, int) override {
    // At 0 the key does nothing: without the second test setSteps would get -1 and throw 380 out
    // of the key handler.
    if (code == vbKeyDown && steps_ > 0) setSteps(steps_ - 1);
  }
  static const PropertyTable& propertyTable() {
    // Built on the first call and then shared by every Stepper. Calling Control::propertyTable()
    // from inside a function, not from a global, makes sure the base table exists before this one
    // is built on it.
    static const PropertyTable table{&Control::propertyTable(),
                                     {Member<&Stepper::steps, &Stepper::setSteps>(prop::Steps)}};
    return table;
  }
  const PropertyTable& properties() const override { return propertyTable(); }

 private:
  int steps_ = 0;
};

// Member order matters. log comes first, so it is there before the controls and is destroyed after
// them. Picture1 comes before Child1, which takes its address as parent. Creation order also gives
// the tab order: Label1 has 0, Text1 has 1. The handlers capture this, so a Sheet must stay at one
// address.
struct Sheet : Form {
  Sheet() : Form("Sheet") {
    Label1.setCaption("Name");
    Text1.move(1500, 300, 1200, 300);
    Picture1.move(150, 900, 3000, 1500);
    Line1.setPoints(0, 0, 1500, 750);
    Activate = [this] { log.push_back("Activate " + name()); };
    Deactivate = [this] { log.push_back("Deactivate " + name()); };
    Paint = [this] { log.push_back("Paint Sheet"); };
    Picture1.Paint = [this] { log.push_back("Paint Picture1"); };
    HScroll1.Scroll = [this] { log.push_back("Scroll " + std::to_string(HScroll1.value())); };
    HScroll1.Change = [this] { log.push_back("Change " + std::to_string(HScroll1.value())); };
    Stepper1.Change = [this] { log.push_back("Steps " + std::to_string(Stepper1.steps())); };
    HScroll1.setMax(100);
  }
  std::vector<std::string> log;
  Label Label1{this, "Label1"};
  TextBox Text1{this, "Text1"};
  ComboBox Combo1{this, "Combo1"};
  PictureBox Picture1{this, "Picture1"};
  CommandButton Child1{&Picture1, "Child1"};
  LineControl Line1{this, "Line1"};
  HScrollBar HScroll1{this, "HScroll1"};
  Stepper Stepper1{this, "Stepper1"};
};

// Writes into the list of another form, so that the events of both stand in one order. The list is
// held by reference and has to outlive this form.
struct Other : Form {
  explicit Other(std::vector<std::string>& log) : Form("Other") {
    Activate = [this, &log] { log.push_back("Activate " + name()); };
    Deactivate = [this, &log] { log.push_back("Deactivate " + name()); };
  }
};

// Records the change notices the front end gets.
class RecordingFrontEnd : public HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  void changed(Object& object, PropertyId property) override {
    notices.push_back(object.name() + "." + std::string(property.name()));
    HeadlessFrontEnd::changed(object, property);
  }
  std::vector<std::string> notices;
};

using ModelTest = FormsTest;

TEST_F(ModelTest, PropertiesByNameFollowTheTables) {
  Sheet s;
  struct Case {
    Object* object;
    const char* name;
    Value set, read;
  } cases[] = {
      {&s.Label1, "caption", "Vorname", "Vorname"},
      {&s.Text1, "TEXT", "abc", "abc"},
      {&s.Text1, "FontBold", true, true},
      {&s.Text1, "BackColor", Value::color(0xFF), Value::color(0xFF)},
      {&s.Combo1, "ListIndex", -1, -1},
      {&s.HScroll1, "Value", 40, 40},
      {&s, "AutoRedraw", true, true},
      {&s, "Caption", "Blatt", "Blatt"},
      {&s, "FontName", "IPA Gothic", "IPA Gothic"},  // a form's font is written as a control's
      {&s, "FontItalic", true, true},
      {&s, "FontSize", 13.5, 13.5},
      {&s.Stepper1, "Steps", 3, 3},
  };
  for (const auto& c : cases) {
    c.object->setProperty(c.name, c.set);
    EXPECT_EQ(c.object->property(c.name), c.read) << c.object->name() << "." << c.name;
  }
  // Gives 0 when nothing is thrown, so a missing error shows as 0 against the expected number.
  // Other exception types pass through and fail the test.
  auto error = [](auto&& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.number;
    }
    return 0;
  };
  // 438 answers a name the object has no property for, 383 a property that can be read but not set
  // this way, 380 a value out of range.
  EXPECT_EQ(error([&] { s.Label1.property("Text"); }), 438);
  EXPECT_EQ(error([&] { s.Combo1.setProperty("ListCount", 3); }), 383);
  EXPECT_EQ(error([&] { s.Combo1.setProperty("Style", 2); }), 383);
  EXPECT_EQ(error([&] { s.Stepper1.setProperty("Steps", -1); }), 380);
  EXPECT_EQ(error([&] { s.setProperty("FontSize", 0); }), 380);
  EXPECT_EQ(error([&] { s.Line1.property("TabIndex"); }), 438);  // lines have no place in the tab order
  EXPECT_EQ(s.Text1.property("TabIndex"), Value(1));
}

TEST_F(ModelTest, IndexedPropertiesTakeTheirNumbersInBrackets) {
  Sheet s;
  s.Combo1.addItem("eins");
  s.Combo1.addItem("zwei");
  EXPECT_EQ(s.Combo1.property("list(1)"), Value("zwei"));
  EXPECT_EQ(s.Combo1.property("List( 1 )"), Value("zwei"));
  EXPECT_EQ(s.Combo1.property("List(7)"), Value(""));  // out of range reads empty
  // A malformed index gets the same 438 as an unknown name; a well-formed number past the end,
  // such as 7, reads empty instead. "(1)" fails because no name stands before the bracket.
  for (const char* wrong : {"List", "List()", "List(1", "List(1,0)", "List(x)", "List(1)x", "(1)"})
    EXPECT_EQ(testing::ErrorOf([&] { s.Combo1.property(wrong); }), 438) << wrong;
  EXPECT_EQ(testing::ErrorOf([&] { s.Combo1.setProperty("List(0)", "drei"); }), 383);
  EXPECT_EQ(testing::ErrorOf([&] { s.Label1.property("List(0)"); }), 438);  // a label has no list
}

TEST_F(ModelTest, ALabelsCaptionRaisesChangeHoweverItIsSet) {
  Sheet s;
  int changes = 0;
  s.Label1.Change = [&] { ++changes; };
  s.Label1.setProperty("Caption", "Vorname");
  s.Label1.setCaption("Vorname");  // the same caption: no Change
  s.Label1.setCaption("Name");
  EXPECT_EQ(changes, 2);
}

// A property added to the table of one of these kinds is read here without a new test. Indexed
// ones such as List can't be among the entries all gives, since their bare name throws 438.
TEST_F(ModelTest, EveryTablePropertyReads) {
  Sheet s;
  for (Object* o : std::initializer_list<Object*>{&s, &s.Label1, &s.Text1, &s.Combo1, &s.Picture1, &s.Child1, &s.Line1,
                                                  &s.HScroll1, &s.Stepper1})
    for (const PropertyEntry* e : o->properties().all(*o))
      EXPECT_NO_THROW(o->property(e->id.name())) << o->name() << "." << e->id.name();
}

TEST_F(ModelTest, ChangeNoticesNameTheProperty) {
  RecordingFrontEnd rec{out};
  SetFrontEnd(&rec);
  {
    Sheet s;
    s.load();
    s.Label1.setCaption("Name");  // unchanged: no notice
    s.Label1.setCaption("Titel");
    s.Text1.setFontSize(12);
    s.Stepper1.setProperty("Steps", 2);
    // What the constructor sets, before load, leaves no notice. A new font size is reported as
    // Font, not as FontSize.
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"Label1.Caption", "Text1.Font", "Stepper1.Steps"}));
    rec.setQuiet(true);
    End();
  }
  // rec dies with this test body, but TearDown still calls End, so the front end must be fe again
  // before then.
  SetFrontEnd(&fe);
}

TEST_F(ModelTest, GeometryStaysInTwipsWhenTheScaleChanges) {
  Sheet s;
  s.setScaleMode(vbPixels);
  EXPECT_EQ(s.Text1.left(), 100);
  EXPECT_EQ(s.Text1.width(), 80);
  EXPECT_EQ(s.Text1.leftTwips(), 1500);  // nothing moved
  EXPECT_EQ(s.Line1.x2(), 100);
  // Both numbers are pixels now: 1 is kept as 15 twips and 7 as 105, which is what the twips scale
  // reads back below.
  s.Text1.setWidth(1);
  s.Text1.setProperty("Left", 7);
  s.setScaleMode(vbTwips);
  EXPECT_EQ(s.Text1.width(), 15);  // sizes land on whole pixels
  EXPECT_EQ(s.Text1.property("Left"), Value(105));

  s.Picture1.setScaleMode(vbPixels);
  EXPECT_EQ(s.Child1.width(), 81);  // 1215 twips
  // A child is measured in its container's scale: the form is back in twips, but 10 and 20 are
  // Picture1's pixels, so 150 and 300 twips.
  s.Child1.move(10, 20);
  s.Picture1.setScaleMode(vbTwips);
  EXPECT_EQ(s.Child1.left(), 150);
  EXPECT_EQ(s.Child1.top(), 300);
  EXPECT_EQ(s.Text1.left(), 105);  // the form's own scale is its own
}

TEST_F(ModelTest, FormsAndPictureBoxesTakeTwipsAndPixelsOnly) {
  Sheet s;
  for (Object* area : std::initializer_list<Object*>{&s, &s.Picture1}) {
    // A known scale is set first, so the check after the inner loop shows that the refused values
    // left it alone.
    area->setProperty("ScaleMode", vbPixels);
    for (int refused : {vbUser, vbPoints, vbInches, vbCentimeters, 8})
      EXPECT_EQ(testing::ErrorOf([&] { area->setProperty("ScaleMode", refused); }), 380)
          << area->name() << " " << refused;
    EXPECT_EQ(area->property("ScaleMode"), Value(vbPixels)) << area->name();
  }
}

TEST_F(ModelTest, ANewKindBringsItsOwnClickAndKeys) {
  Sheet s;
  s.show();
  input::Click(s.Stepper1);
  input::Click(s.Stepper1);
  input::Key(s.Stepper1, vbKeyDown);
  EXPECT_EQ(s.Stepper1.steps(), 1);
  EXPECT_TRUE(s.Stepper1.hasFocus());
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Steps 2"), 1);
}

TEST_F(ModelTest, DeactivateComesBeforeTheNextActivate) {
  Sheet s;
  Other o{s.log};
  s.show();
  o.show();
  input::Activate(s);
  input::Activate(s);  // already active: nothing
  s.hide();
  o.unload();  // not active: nothing
  // Hiding the active Sheet doesn't activate Other, though Other is still showing: the list ends
  // with Deactivate Sheet.
  EXPECT_EQ(s.log, (std::vector<std::string>{"Activate Sheet", "Deactivate Sheet", "Activate Other", "Deactivate Other",
                                             "Activate Sheet", "Deactivate Sheet"}));
}

TEST_F(ModelTest, PaintUnlessAutoRedraw) {
  Sheet s;
  s.show();
  s.log.clear();
  s.refresh();
  s.Picture1.cls();
  s.Picture1.setAutoRedraw(true);
  s.Picture1.refresh();
  s.setAutoRedraw(true);
  s.refresh();
  EXPECT_EQ(s.log, (std::vector<std::string>{"Paint Sheet", "Paint Picture1"}));
}

TEST_F(ModelTest, DraggingTheThumbScrollsThenChangesOnce) {
  Sheet s;
  s.show();
  s.log.clear();
  // The last argument tells whether the thumb is let go. Letting go logs no Scroll, even when the
  // thumb jumps from 50 to 100, and logs Change only if the value differs from the one at the
  // start of that drag: 0 to 100 does, 100 to 50 and back to 100 does not.
  input::ScrollThumb(s.HScroll1, 10, false);
  input::ScrollThumb(s.HScroll1, 250, false);  // held to the range
  input::ScrollThumb(s.HScroll1, 100, true);
  input::ScrollThumb(s.HScroll1, 50, false);
  input::ScrollThumb(s.HScroll1, 100, true);  // back where it started: no Change
  EXPECT_EQ(s.log, (std::vector<std::string>{"Scroll 10", "Scroll 100", "Change 100", "Scroll 50"}));
}

}  // namespace
}  // namespace fh

namespace fh {
namespace {

TEST(InstanceLock, TheSecondClaimFindsTheFirst) {
  // A folder of the test's own stands for the user's runtime folder.
  auto dir = std::filesystem::temp_directory_path() / ("formshost-lock-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // The text is copied because setenv may make the pointer from getenv stale; afterwards old only
  // tells whether the variable was set at all.
  std::string saved = old ? old : "";
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  EXPECT_TRUE(ClaimInstanceLock("talo"));
  EXPECT_FALSE(ClaimInstanceLock("talo"));  // another open of the file is another holder
  EXPECT_TRUE(ClaimInstanceLock("fenko"));
  if (old)
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fh
