// Events as the old run time raised them.
#include <string>
#include <vector>

#include "test_forms.h"

namespace fh {
namespace {

using testing::FormsTest;

// Shared by most tests below, which read its log or replace single handlers with their own. Load
// is the first entry once the form is shown, unless the test clears the log.
struct Panel : Form {
  Panel() : Form("Panel") {
    Load = [this] { log.push_back("Load"); };
    Text1.Change = [this] { log.push_back("Change:" + Text1.text()); };
    Text1.KeyPress = [](int& k) {
      if (k == 'x') k = 0;  // swallowed
    };
    Check1.Click = [this] { log.push_back("Check1 " + std::to_string(Check1.value())); };
    // One handler serves the whole array and gets the index of the element. It is set before any
    // element exists and also reaches those added later, such as index 7 in the array test.
    Label3.Click = [this](int i) { log.push_back("Label3(" + std::to_string(i) + ")"); };
    for (auto* o : {&Option1, &Option2, &Option3}) {
      o->Click = [this, o] { log.push_back("Click " + o->name()); };
    }
    for (int i = 0; i < 3; ++i) Label3.add(i);
  }
  std::vector<std::string> log;
  TextBox Text1{this, "Text1"};
  CheckBox Check1{this, "Check1"};
  ControlArray<Label> Label3{this, "Label3"};
  Frame Frame1{this, "Frame1"};
  OptionButton Option1{this, "Option1"};
  OptionButton Option2{this, "Option2"};
  // Its container is Frame1, not the form, which puts it in another group than Option1 and
  // Option2.
  OptionButton Option3{&Frame1, "Option3"};
};

using EventsTest = FormsTest;

TEST_F(EventsTest, TextAssignmentRaisesChangeOnlyWhenTheTextChanges) {
  Panel p;
  p.show();
  struct Case {
    const char* text;
    // The rows build on each other: whether one raises Change depends on the text the row before
    // it left, so their order matters.
    bool raises;
  } cases[] = {{"abc", true}, {"abc", false}, {"", true}, {"", false}, {"日本", true}};
  for (const auto& c : cases) {
    p.log.clear();
    p.Text1.setText(c.text);
    EXPECT_EQ(p.log.size(), c.raises ? 1u : 0u) << c.text;
  }
  // The text is still "日本" from the last row. Start 1 skips one character, and the length of 5 is
  // cut to the one that remains.
  p.Text1.setSelStart(1);
  p.Text1.setSelLength(5);
  EXPECT_EQ(p.Text1.selText(), "本");  // positions count characters
}

TEST_F(EventsTest, TypingRaisesKeyPressAndChangePerCharacter) {
  Panel p;
  p.show();
  // The handler of KeyPress sets the 'x' to 0, so it neither reaches the text nor raises a Change.
  input::TypeText(p.Text1, "axb");
  EXPECT_EQ(p.Text1.text(), "ab");
  EXPECT_EQ(p.log, (std::vector<std::string>{"Load", "Change:a", "Change:ab"}));
  input::Key(p.Text1, vbKeyReturn);  // single line: no line break
  p.Text1.setMultiLine(true);
  // From here the text goes "ab", CR LF added, "ab" again after Back, and "b" once Home and Delete
  // have taken the first character.
  input::Key(p.Text1, vbKeyReturn);
  input::Key(p.Text1, vbKeyBack);  // CR LF goes as one
  input::Key(p.Text1, vbKeyHome);
  input::Key(p.Text1, vbKeyDelete);
  EXPECT_EQ(p.Text1.text(), "b");
}

TEST_F(EventsTest, CheckBoxValueRaisesClick) {
  Panel p;
  p.show();
  p.Check1.setValue(vbChecked);
  p.Check1.setValue(vbChecked);  // unchanged: no Click
  input::Click(p.Check1);        // the user unchecks it
  // The handler reads the value itself, so 1 and then 0 show that Click comes after the value has
  // changed.
  EXPECT_EQ(p.log, (std::vector<std::string>{"Load", "Check1 1", "Check1 0"}));
  EXPECT_THROW(p.Check1.setValue(3), RuntimeError);
  EXPECT_EQ(p.Check1.value(), vbUnchecked);
}

TEST_F(EventsTest, OptionButtonsOfOneContainerAreExclusive) {
  Panel p;
  p.show();
  p.Option3.setValue(true);  // in the frame
  p.Option1.setValue(true);
  input::Click(p.Option2);
  input::Click(p.Option2);  // already set: nothing
  EXPECT_FALSE(p.Option1.value());
  EXPECT_TRUE(p.Option2.value());
  EXPECT_TRUE(p.Option3.value());  // the frame keeps its own
  // Option1 loses its value when Option2 is clicked but raises no Click for it; only the button
  // that becomes set does.
  EXPECT_EQ(p.log, (std::vector<std::string>{"Load", "Click Option3", "Click Option1", "Click Option2"}));
}

TEST_F(EventsTest, ControlArrayHandlerReceivesTheIndex) {
  Panel p;
  p.show();
  input::Click(p.Label3[2]);
  input::Click(p.Label3(0));
  p.Label3.add(7);
  input::Click(p.Label3[7]);
  EXPECT_EQ(p.log, (std::vector<std::string>{"Load", "Label3(2)", "Label3(0)", "Label3(7)"}));
  EXPECT_EQ(p.find("Label3", 7), &p.Label3[7]);
  // Indexes may have gaps: with 0, 1, 2 and 7 in use, 5 is an error and not a new element.
  EXPECT_THROW(p.Label3[5], RuntimeError);
  EXPECT_THROW(p.Label3.add(7), RuntimeError);
  p.Label3.remove(7);
  EXPECT_EQ(p.find("Label3", 7), nullptr);
  // The highest index in use, which falls back from 7 to 2, and not the number of elements, which
  // is 3.
  EXPECT_EQ(p.Label3.uBound(), 2);
}

TEST_F(EventsTest, ListIndexRaisesClickAndFollowsItsItem) {
  Panel p;
  ListBox List1{&p, "List1"};
  int clicks = 0;
  List1.Click = [&] { ++clicks; };
  p.show();
  List1.addItem("b");
  List1.addItem("c");
  List1.setListIndex(1);
  // Inserting above the selected "c" moves its index from 1 to 2 without a Click.
  List1.addItem("a", 0);
  EXPECT_EQ(List1.text(), "c");
  EXPECT_EQ(List1.listIndex(), 2);
  // Removes the selected item itself, which leaves nothing selected (-1), again without a Click.
  // The count of 1 at the end comes from setListIndex(1) alone.
  List1.removeItem(2);
  EXPECT_EQ(List1.listIndex(), -1);
  EXPECT_THROW(List1.setListIndex(5), RuntimeError);
  EXPECT_EQ(clicks, 1);
}

struct Modal : Form {
  Modal() : Form("Modal") {
    OK.Click = [this] { unload(); };
    // Uses modes without a check for null, so a test has to set the pointer before the form is
    // asked to close.
    QueryUnload = [this](int& cancel, int mode) {
      modes->push_back(mode);
      if (keep) cancel = 1;
    };
  }
  CommandButton OK{this, "OK"};
  bool keep = false;
  std::vector<int>* modes = nullptr;  // outlives the form, which is freed after its unload
};

TEST_F(EventsTest, ModalShowBlocksTheCallerUntilTheFormCloses) {
  std::vector<std::string> log;
  std::vector<int> modes;
  Modal& m = TheForm<Modal>();
  m.modes = &modes;
  // Runs inside show(vbModal) and plays the user. The function done tells whether the form has
  // closed, and the caller goes on to "after" only when this loop has returned.
  fe.setModalLoop([&](const std::function<bool()>& done) {
    log.push_back("loop");
    input::CloseForm(m);  // cancelled: the form stays
    log.push_back(done() ? "closed" : "open");
    // The last change made through m before the click on OK unloads the form; after that m must
    // not be used, as the instance is freed.
    m.keep = false;
    input::Click(m.OK);
    log.push_back(done() ? "closed" : "open");
  });
  Panel p;
  p.Check1.Click = [&] {
    log.push_back("before");
    m.keep = true;
    TheForm<Modal>().show(vbModal);
    log.push_back("after");
  };
  p.show();
  input::Click(p.Check1);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "loop", "open", "closed", "after"}));
  // The first mode comes from the user's close box, which keep made the form refuse, the second
  // from unload() in the handler of OK.
  EXPECT_EQ(modes, (std::vector<int>{vbFormControlMenu, vbFormCode}));
  EXPECT_EQ(TheForm<Modal>().modes, nullptr);  // a fresh instance after the unload
}

TEST_F(EventsTest, UntrappedErrorIsShownAndTheProgramGoesOn) {
  Panel p;
  std::vector<std::string> log;
  p.Check1.Click = [&] {
    log.push_back("start");
    p.Text1.setWidth(-1);  // 380
    log.push_back("not reached");
  };
  p.Text1.Change = [&] { throw RuntimeError(53); };
  p.show();
  input::Click(p.Check1);
  // Called by the test directly, and no exception comes out of setText: the error of the Change
  // handler is reported where the event was raised.
  p.Text1.setText("x");  // the error of a nested event stops that handler only
  input::Click(p.Check1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "start"}));
  // One box for each handler that failed, in order: 380 from the first click, 53 from Change, 380
  // from the second click.
  EXPECT_EQ(out.str(),
            "MsgBox \"Demo\" [OK] stop: 実行時エラー '380':\n| プロパティの値が不正です。\n-> OK (default)\n"
            "MsgBox \"Demo\" [OK] stop: 実行時エラー '53':\n| ファイルが見つかりません。\n-> OK (default)\n"
            "MsgBox \"Demo\" [OK] stop: 実行時エラー '380':\n| プロパティの値が不正です。\n-> OK (default)\n");
  EXPECT_EQ(p.Text1.text(), "x");
}

TEST_F(EventsTest, TimersFireInClockOrder) {
  Panel p;
  TimerControl Timer1{&p, "Timer1"}, Timer2{&p, "Timer2"};
  std::vector<std::string> log;
  Timer1.Timer = [&] { log.push_back("1@" + std::to_string(fe.elapsed())); };
  Timer2.Timer = [&] {
    log.push_back("2@" + std::to_string(fe.elapsed()));
    // Without this, Timer2 would fire again at 1000, within the first advance.
    Timer2.setEnabled(false);
  };
  Timer1.setInterval(300);
  Timer2.setInterval(500);
  p.show();
  fe.advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"1@300", "2@500", "1@600", "1@900"}));
  log.clear();
  // An interval of 0 stops the timer, although it stays enabled.
  Timer1.setInterval(0);
  // The clock stands at 1000, so a full period of 500 ends at 1500, within the advance to 1600.
  Timer2.setEnabled(true);  // the period starts anew
  fe.advance(600);
  EXPECT_EQ(log, (std::vector<std::string>{"2@1500"}));
}

TEST_F(EventsTest, MenuChoiceOpensItsMenusFirstAndShortcutsReachTheItem) {
  Panel p;
  Menu mnEdit{&p, "mnEdit"};
  Menu mnCut{&mnEdit, "mnCut"};
  std::vector<std::string> log;
  mnEdit.Click = [&] {
    log.push_back("mnEdit");
    // Flips at each opening of the menu, so the first choice finds mnCut disabled and the second
    // finds it enabled.
    mnCut.setEnabled(!mnCut.enabled());
  };
  mnCut.Click = [&] { log.push_back("mnCut"); };
  mnCut.setShortcut("Ctrl+X");
  p.show();
  input::MenuChoose(mnCut);  // the opening disables it
  input::MenuChoose(mnCut);
  // The shortcut goes straight to mnCut. Had it opened mnEdit first, the item would have been
  // disabled again and the log would lack its last entry.
  input::Key(p.Text1, 'X', vbCtrlMask);
  EXPECT_EQ(log, (std::vector<std::string>{"mnEdit", "mnEdit", "mnCut", "mnCut"}));
  // The key was used up by the shortcut and did not reach the text box that had been given it.
  EXPECT_EQ(p.Text1.text(), "");
}

}  // namespace
}  // namespace fh
