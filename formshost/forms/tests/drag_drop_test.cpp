// Drag and drop inside the program: manual and automatic drags, the order of
// DragOver and DragDrop, the source and the point in the target's scale.
#include <string>

#include "formshost/forms/drag_drop.h"
#include "formshost/forms/grid.h"
#include "test_forms.h"

namespace fh {
namespace {

// Joins every event it hears of into one string in log, so that a test can compare the whole order
// with a single literal. Hot sits inside Canvas and drags automatically; Source sits on the form
// and drags only when told to.
class DragForm : public Form {
 public:
  DragForm() : Form("DragForm") {
    Source.move(120, 120, 600, 300);
    Target.move(1200, 600, 1500, 900);
    Canvas.move(3000, 600, 1500, 900);
    // Has to come before Hot.move, so that Hot's 400 by 200 counts in pixels; a click in its
    // middle is then expected at 200,100.
    Canvas.setScaleMode(vbPixels);
    Hot.move(100, 100, 400, 200);
    Hot.setDragMode(vbAutomatic);
    for (Object* o : std::initializer_list<Object*>{this, &Source, &Target, &Canvas, &Hot}) watch(*o);
    Source.MouseDown = [this](int, int, double, double) { note("Source MouseDown"); };
    Hot.MouseDown = [this](int, int, double, double) { note("Hot MouseDown"); };
    Hot.Click = [this] { note("Hot Click"); };
  }
  void watch(Object& o) {
    // The cast goes through the concrete class that kind() names. Anything that is not a Form is
    // taken for a Control, so watch must be given nothing else.
    ControlEvents& ev = o.kind() == Kind::Form ? static_cast<ControlEvents&>(static_cast<Form&>(o))
                                               : static_cast<ControlEvents&>(static_cast<Control&>(o));
    std::string name = o.name();
    // The name is captured by value, because the handlers run long after this local string is
    // gone.
    ev.DragOver = [this, name](Control& src, double x, double y, int st) {
      note(name + " DragOver " + src.name() + " " + point(x, y) + " " + std::to_string(st));
    };
    ev.DragDrop = [this, name](Control& src, double x, double y) {
      // The mark " (dragging)" would show up if the drag were still on while the handler runs. No
      // expected log has it, so DragSource() must already be null inside DragDrop.
      note(name + " DragDrop " + src.name() + " " + point(x, y) + (DragSource() ? " (dragging)" : ""));
    };
  }
  static std::string point(double x, double y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }
  void note(const std::string& s) { log += (log.empty() ? "" : "; ") + s; }

  std::string log;
  Label Source{this, "Source"};
  Image Target{this, "Target"};
  // Declared before Hot, whose constructor takes it as the container.
  PictureBox Canvas{this, "Canvas"};
  Label Hot{&Canvas, "Hot"};
};

class DragDropTest : public testing::FormsTest {
 protected:
  void SetUp() override {
    // The form f is already built when SetUp runs, as it is a member of the fixture, but it is
    // shown only after the base class has done its own set-up.
    FormsTest::SetUp();
    f.show();
  }
  DragForm f;
};

TEST_F(DragDropTest, ManualDragOverTargetsThenDropRaisesOverThenDropWithSourceAndPoint) {
  f.Source.drag(vbBeginDrag);
  EXPECT_EQ(DragSource(), &f.Source);
  input::DragOver(f.Target, 30, 45);
  input::DragOver(f.Target, 60, 90);
  input::DragOver(f, 2000, 2100);
  input::DragDrop(f.Canvas, 12, 7);
  // The last number is the state: 0 on entering, 2 on moving within the same target, 1 on leaving.
  // A leave repeats the last point of the old target, here 60,90, and comes before the enter of
  // the new one. The drop on Canvas enters it first, since the pointer had not been there.
  EXPECT_EQ(f.log,
            "Target DragOver Source 30,45 0; Target DragOver Source 60,90 2; "
            "Target DragOver Source 60,90 1; DragForm DragOver Source 2000,2100 0; "
            "DragForm DragOver Source 2000,2100 1; Canvas DragOver Source 12,7 0; Canvas DragDrop Source 12,7");
  EXPECT_EQ(DragSource(), nullptr) << "a drop ends the drag";
}

TEST_F(DragDropTest, EndDragDropsWhereThePointerIsAndCancelDropsNothing) {
  f.Source.drag(vbBeginDrag);
  input::DragOver(f.Target, 10, 20);
  // No point is given, so the drop uses the one of the last DragOver: Target at 10,20.
  f.Source.drag(vbEndDrag);
  EXPECT_EQ(f.log, "Target DragOver Source 10,20 0; Target DragDrop Source 10,20")
      << "no second DragOver where the pointer already was";
  f.log.clear();
  f.Source.drag(vbBeginDrag);
  // Raises state 0 again although the pointer has not moved since the first drag: a new drag does
  // not remember the old target.
  input::DragOver(f.Target, 10, 20);
  // A cancel is silent, without even a leave (state 1) for the target under the pointer, which is
  // why the log below holds a single entry.
  f.Source.drag(vbDragCancel);
  input::DragDrop(f.Target, 10, 20);
  EXPECT_EQ(f.log, "Target DragOver Source 10,20 0") << "after cancel nothing is dragged";
  EXPECT_THROW(f.Source.drag(3), RuntimeError);
}

TEST_F(DragDropTest, AutomaticModeBeginsOnThePressInsteadOfMouseDown) {
  // The source is also the first target: the press enters Hot with state 0 at the point of the
  // press, and Hot has to be left again before Canvas is entered.
  input::MouseDown(f.Hot, vbLeftButton, 0, 5, 6);
  EXPECT_EQ(DragSource(), &f.Hot);
  input::DragDrop(f.Canvas, 40, 50);
  EXPECT_EQ(f.log,
            "Hot DragOver Hot 5,6 0; Hot DragOver Hot 5,6 1; Canvas DragOver Hot 40,50 0; Canvas DragDrop Hot 40,50");
  f.log.clear();
  input::Click(f.Hot);  // a click drops the control on itself
  EXPECT_EQ(f.log, "Hot DragOver Hot 200,100 0; Hot DragDrop Hot 200,100")
      << "in the picture box's pixels; no MouseDown, no Click";
  f.log.clear();
  input::MouseDown(f.Source, vbLeftButton, 0, 5, 6);  // manual: an ordinary press
  EXPECT_EQ(f.log, "Source MouseDown");
  EXPECT_EQ(DragSource(), nullptr);
}

TEST_F(DragDropTest, DragModeAndDragIconByNameAndTheKindsThatTakePart) {
  f.Source.setProperty("DragMode", Value(1));
  f.Source.setProperty("DragIcon", Value("drag.ico"));
  // Set as "DragMode" and read as "dragmode": the case of a property name does not matter.
  EXPECT_EQ(f.Source.property("dragmode"), Value(1));
  EXPECT_EQ(f.Source.dragIcon(), "drag.ico");
  // Only 0 (manual) and 1 (automatic) are modes.
  EXPECT_THROW(f.Source.setDragMode(2), RuntimeError);
  Timer t{&f, "Timer1"};
  EXPECT_FALSE(t.canDrag());
  EXPECT_THROW(t.property("DragMode"), RuntimeError) << "no such property on a timer";
  EXPECT_THROW(t.drag(), RuntimeError);
}

TEST_F(DragDropTest, AGridRowDragTakesPartWithNothingOfItsOwn) {
  Grid grid{&f, "Grid1"};
  grid.setDragIcon("ROW.ICO");
  grid.MouseMove = [&](int button, int, double, double) {
    if (button == vbLeftButton) grid.drag(vbBeginDrag);  // as the memo list begins its row drags
  };
  input::MouseMove(grid, vbLeftButton, 0, 100, 100);
  // An ASSERT, as the next line dereferences DragSource().
  ASSERT_EQ(DragSource(), &grid);
  EXPECT_EQ(DragSource()->dragIcon(), "ROW.ICO");
  input::DragDrop(f.Target, 7, 8);
  EXPECT_EQ(f.log, "Target DragOver Grid1 7,8 0; Target DragDrop Grid1 7,8");
}

TEST_F(DragDropTest, ASourceThatGoesEndsTheDrag) {
  {
    // Lives only to the end of this block, so its destructor runs in the middle of the drag.
    // DragSource() must not be left pointing at it.
    Label gone{&f, "Gone"};
    gone.drag();
    EXPECT_EQ(DragSource(), &gone);
  }
  EXPECT_EQ(DragSource(), nullptr);
  input::DragDrop(f.Target, 1, 1);
  EXPECT_EQ(f.log, "");
}

// The front end hears of every drag's start and end.
class DragFrontEnd : public HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  // A null source means that the drag has ended and is written as "- ", so "Source - " is one
  // complete drag.
  void dragChanged(Control* source) override { told += source ? source->name() + " " : "- "; }
  std::string told;
};

TEST(DragFrontEnd, HearsTheEndAlsoWhenTheSourcesFormWasUnloaded) {
  std::ostringstream out;
  DragFrontEnd fe(out);
  SetFrontEnd(&fe);
  {
    // The inner block destroys the form while the front end is still installed.
    DragForm f;
    f.show();
    f.Source.drag();
    f.Source.drag();           // already dragging: nothing new
    f.Source.drag(vbEndDrag);  // nowhere yet: the drag just ends
    EXPECT_EQ(fe.told, "Source - ");
    f.Source.drag();
    // The form object lives on after the unload, yet its drag ends: the second "- " in told comes
    // from here, and the drop that follows finds nothing to drop.
    f.unload();
    input::DragDrop(f.Target, 5, 5);
    EXPECT_EQ(f.log, "");
    EXPECT_EQ(fe.told, "Source - Source - ");
    EXPECT_EQ(DragSource(), nullptr);
  }
  fe.setQuiet(true);
  End();
  // The front end is a local variable, so the pointer to it is cleared before it goes out of
  // scope.
  SetFrontEnd(nullptr);
}

}  // namespace
}  // namespace fh
