// The keyboard: key events on every control that takes the focus, Enter and
// Esc, access keys of labels, MaxLength and the edit field of combo boxes.
#include <string>
#include <vector>

#include "test_forms.h"

namespace fh {
namespace {

using testing::FormsTest;

struct Keys : Form {
  Keys() : Form("Keys") {
    for (Control* c : std::vector<Control*>{&Text1, &Memo, &Combo, &List, &Check, &Option, &Ok, &Quit, &Bar, &Picture})
      watch(*c);
    Memo.setMultiLine(true);
    Ok.setDefault(true);
    Quit.setCancel(true);
    Check.Click = [this] { log.push_back("Click Check"); };
    Option.Click = [this] { log.push_back("Click Option"); };
    Ok.Click = [this] { log.push_back("Click Ok"); };
    Quit.Click = [this] { log.push_back("Click Quit"); };
    Text1.Change = [this] { log.push_back("Change Text1"); };
    Combo.Change = [this] { log.push_back("Change Combo"); };
    List.Click = [this] { log.push_back("Click List " + std::to_string(List.listIndex())); };
    Bar.Change = [this] { log.push_back("Change Bar " + std::to_string(Bar.value())); };
    Bar.setMax(100);
    Bar.setSmallChange(5);
    Bar.setLargeChange(20);
    for (const char* item : {"apple", "banana", "avocado"}) List.addItem(item);
    KeyDown = [this](int& k, int) { log.push_back("Form KeyDown " + std::to_string(k)); };
    KeyPress = [this](int& k) { log.push_back("Form KeyPress " + std::to_string(k)); };
    KeyUp = [this](int& k, int) { log.push_back("Form KeyUp " + std::to_string(k)); };
  }
  void watch(Control& c) {
    c.KeyDown = [this, &c](int& k, int s) {
      log.push_back(c.name() + " KeyDown " + std::to_string(k) + "/" + std::to_string(s));
    };
    c.KeyPress = [this, &c](int& k) {
      log.push_back(c.name() + " KeyPress " + std::to_string(k));
      if (k == swallow) k = 0;
    };
    c.KeyUp = [this, &c](int& k, int s) {
      log.push_back(c.name() + " KeyUp " + std::to_string(k) + "/" + std::to_string(s));
    };
  }
  std::vector<std::string> log;
  int swallow = -1;
  TextBox Text1{this, "Text1"};
  TextBox Memo{this, "Memo"};
  ComboBox Combo{this, "Combo"};
  ListBox List{this, "List"};
  CheckBox Check{this, "Check"};
  OptionButton Option{this, "Option"};
  CommandButton Ok{this, "Ok"};
  CommandButton Quit{this, "Quit"};
  HScrollBar Bar{this, "Bar"};
  PictureBox Picture{this, "Picture"};
  Label Caption1{this, "Caption1"};
  TextBox Text2{this, "Text2"};
};

using Log = std::vector<std::string>;

class KeysTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    k.show();
    k.log.clear();
  }
  Keys k;
};

TEST_F(KeysTest, EveryFocusableControlRaisesKeyDownKeyPressKeyUpAndTheFormFirstWithKeyPreview) {
  struct Case {
    Control* control;
    bool preview;
    Log log;
  } cases[] = {
      {&k.Ok, false, {"Ok KeyDown 65/0", "Ok KeyPress 97", "Ok KeyUp 65/0"}},
      {&k.Check, false, {"Check KeyDown 65/0", "Check KeyPress 97", "Check KeyUp 65/0"}},
      {&k.Option, false, {"Option KeyDown 65/0", "Option KeyPress 97", "Option KeyUp 65/0"}},
      {&k.Bar, false, {"Bar KeyDown 65/0", "Bar KeyPress 97", "Bar KeyUp 65/0"}},
      {&k.Picture,
       true,
       {"Form KeyDown 65", "Picture KeyDown 65/0", "Form KeyPress 97", "Picture KeyPress 97", "Form KeyUp 65",
        "Picture KeyUp 65/0"}},
      {&k.Combo,
       true,
       {"Form KeyDown 65", "Combo KeyDown 65/0", "Form KeyPress 97", "Combo KeyPress 97", "Change Combo",
        "Form KeyUp 65", "Combo KeyUp 65/0"}},
  };
  for (auto& c : cases) {
    k.setKeyPreview(c.preview);
    k.log.clear();
    input::Key(*c.control, 'A');
    EXPECT_EQ(k.log, c.log) << c.control->name();
  }
}

TEST_F(KeysTest, EnterPressesTheFocusedOrDefaultButtonEscTheCancelButton) {
  struct Case {
    Control* focus;
    int key;
    const char* clicked;
  } cases[] = {
      {&k.Text1, vbKeyReturn, "Click Ok"},   {&k.Check, vbKeyReturn, "Click Ok"}, {&k.Combo, vbKeyReturn, "Click Ok"},
      {&k.Quit, vbKeyReturn, "Click Quit"},  // the focused button is the one pressed
      {&k.Memo, vbKeyReturn, nullptr},       // a line break instead
      {&k.Text1, vbKeyEscape, "Click Quit"}, {&k.Ok, vbKeyEscape, "Click Quit"},
  };
  for (auto& c : cases) {
    k.log.clear();
    input::Key(*c.focus, c.key);
    Log clicks;
    for (const auto& line : k.log)
      if (line.starts_with("Click")) clicks.push_back(line);
    EXPECT_EQ(clicks, c.clicked ? Log{c.clicked} : Log{}) << c.focus->name() << " " << c.key;
  }
  EXPECT_EQ(k.Memo.text(), "\r\n");
  // Swallowed by KeyPress, or without the buttons, Enter and Esc press nothing.
  k.swallow = vbKeyReturn;
  k.log.clear();
  input::Key(k.Text1, vbKeyReturn);
  k.swallow = -1;
  k.Ok.setDefault(false);
  k.Quit.setVisible(false);
  input::Key(k.Text1, vbKeyReturn);
  input::Key(k.Text1, vbKeyEscape);
  for (const auto& line : k.log) EXPECT_FALSE(line.starts_with("Click")) << line;
}

TEST_F(KeysTest, ButtonKeysListKeysAndScrollBarKeys) {
  struct Case {
    Control* control;
    int key;
    int shift;
    const char* event;
  } cases[] = {
      {&k.Check, vbKeySpace, 0, "Click Check"},
      {&k.Option, vbKeySpace, 0, "Click Option"},
      {&k.Ok, vbKeySpace, 0, "Click Ok"},
      {&k.List, 'A', 0, "Click List 0"},  // the first item starting with "a"
      {&k.List, 'A', 0, "Click List 2"},  // then the next one
      {&k.List, 'B', vbShiftMask, "Click List 1"},
      {&k.List, vbKeyUp, 0, "Click List 0"},
      {&k.Bar, vbKeyRight, 0, "Change Bar 5"},
      {&k.Bar, vbKeyPageDown, 0, "Change Bar 25"},
      {&k.Bar, vbKeyUp, 0, "Change Bar 20"},
      {&k.Bar, vbKeyEnd, 0, "Change Bar 100"},
      {&k.Bar, vbKeyHome, 0, "Change Bar 0"},
  };
  for (auto& c : cases) {
    k.log.clear();
    input::Key(*c.control, c.key, c.shift);
    Log events;
    for (const auto& line : k.log)
      if (line.find(" Key") == std::string::npos) events.push_back(line);
    EXPECT_EQ(events, Log{c.event}) << c.control->name() << " " << c.key;  // no mouse events either
  }
  k.log.clear();
  input::Key(k.Bar, vbKeyLeft);  // at Min already
  EXPECT_EQ(k.log, (Log{"Bar KeyDown 37/0", "Bar KeyUp 37/0"}));
}

TEST_F(KeysTest, ComboBoxEditFieldTakesTypingAndEditKeysAndKeyPressCanSwallow) {
  k.swallow = '#';
  input::TypeText(k.Combo, "ab#c");
  input::Key(k.Combo, vbKeyLeft);
  input::Key(k.Combo, vbKeyBack);
  input::Key(k.Combo, vbKeyHome);
  input::Key(k.Combo, vbKeyDelete);
  EXPECT_EQ(k.Combo.text(), "c");
  EXPECT_EQ(k.Combo.selStart(), 0);
  int changes = 0, presses = 0;
  for (const auto& line : k.log) {
    changes += line == "Change Combo";
    presses += line.starts_with("Combo KeyPress");
  }
  EXPECT_EQ(presses, 5);  // a b # c and Back
  EXPECT_EQ(changes, 5);  // a b c, Back, Delete
  k.Combo.setText("96/04/01");
  k.Combo.setSelStart(3);
  k.Combo.setSelLength(2);
  EXPECT_EQ(k.Combo.selText(), "04");
  k.Combo.setSelText("12");
  EXPECT_EQ(k.Combo.text(), "96/12/01");
  EXPECT_EQ(k.Combo.selStart(), 5);
  k.Combo.setStyle(2);  // a drop-down list has no edit field
  EXPECT_THROW(k.Combo.setSelText("x"), RuntimeError);
  input::TypeText(k.Combo, "z");
  EXPECT_EQ(k.Combo.text(), "96/12/01");
}

TEST_F(KeysTest, MaxLengthStopsTypingAndPastingButNotTheProgram) {
  struct Case {
    const char* text;
    int selStart, selLength;
    const char* typed;   // typed key by key
    const char* pasted;  // or the text after a paste
    const char* result;
  } cases[] = {
      {"", 0, 0, "abcdef", nullptr, "abcd"},       {"日本", 2, 0, "語です", nullptr, "日本語で"},
      {"abcd", 1, 2, "xyz", nullptr, "axyd"},       // typing over the selection
      {"abc", 3, 0, "\n", nullptr, "abc"},          // CR LF is not split (multi-line)
      {"ab", 1, 0, nullptr, "a1234b", "a12b"},      // the pasted part is cut, the rest kept
      {"abcdef", 6, 0, "g", "abcdefg", "abcdef"},   // longer from the program: no more
      {"abcdef", 6, 0, nullptr, "abcde", "abcde"},  // but it may shrink
  };
  k.Memo.setMaxLength(4);
  for (const auto& c : cases) {
    k.Memo.setText(c.text);
    EXPECT_EQ(k.Memo.text(), c.text);  // the program's text is never cut
    k.Memo.setSelStart(c.selStart);
    k.Memo.setSelLength(c.selLength);
    if (c.typed) input::TypeText(k.Memo, c.typed);
    if (c.pasted) input::Edit(k.Memo, c.pasted);
    EXPECT_EQ(k.Memo.text(), c.result) << c.text << " " << (c.typed ? c.typed : c.pasted);
  }
  k.Memo.setMaxLength(0);
  k.Memo.setText("");
  input::TypeText(k.Memo, "abcdef");
  EXPECT_EQ(k.Memo.text(), "abcdef");
}

TEST_F(KeysTest, AccessKeyOfALabelMovesTheFocusToTheNextControlInTabOrder) {
  struct Name {
    const char* caption;
    int key;
  } names[] = {
      {"日付(&D)", 'D'}, {"&name", 'N'}, {"a&&b", 0}, {"&&&x", 'X'}, {"end&", 0}, {"&日", 0}, {"", 0},
  };
  for (const auto& n : names) EXPECT_EQ(AccessKeyOf(n.caption), n.key) << n.caption;

  k.Caption1.setCaption("日付(&D)");
  k.Caption1.setTabIndex(2);  // before Combo, which now follows it
  input::Focus(k.Text1);
  k.log.clear();
  input::Key(k.Text1, 'D', vbAltMask);
  EXPECT_EQ(k.Caption1.caption(), "日付(&D)");
  EXPECT_TRUE(k.Combo.hasFocus());
  EXPECT_EQ(k.log, Log{});  // taken by the label: no key events
  // The next one that can take the focus; a label the user cannot reach has no access key.
  k.Combo.setEnabled(false);
  input::Key(k.Bar, 'D', vbAltMask);
  EXPECT_TRUE(k.List.hasFocus());
  k.Caption1.setVisible(false);
  input::Key(k.List, 'D', vbAltMask);
  EXPECT_TRUE(k.List.hasFocus());
  EXPECT_EQ(k.log, (Log{"List KeyDown 68/4", "List KeyUp 68/4"}));
  // After the last control in tab order the focus goes round to the first.
  k.Caption1.setVisible(true);
  k.Caption1.setTabIndex(100);
  input::Key(k.List, 'D', vbAltMask);
  EXPECT_TRUE(k.Text1.hasFocus());
}

}  // namespace
}  // namespace fh
