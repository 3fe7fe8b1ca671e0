// A small program for scripted runs: a counter with a text box, a check box,
// a list, a timer, a modal question form and a menu.
#pragma once

#include <string>

#include "formshost/forms.h"

namespace demo {

struct Question : fh::Form {
  Question() : fh::Form("Question") {
    setCaption("確認");
    Yes.setCaption("はい");
    // The answer is set before unload(); QueryUnload replaces it only when the form is closed from
    // its control menu.
    Yes.Click = [this] {
      answer = "yes";
      unload();
    };
    QueryUnload = [this](int&, int mode) {
      if (mode == fh::vbFormControlMenu) answer = "closed";
    };
  }
  fh::CommandButton Yes{this, "Yes"};
  std::string answer;
};

struct Main : fh::Form {
  Main() : fh::Form("Main") {
    setCaption("Demo");
    Load = [this] {
      move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
      // The label shows the command line of the run, or "-" when there is none.
      Label1.setCaption(fh::App.command().empty() ? "-" : fh::App.command());
    };
    Text1.Change = [this] { Count.setCaption(std::to_string(Text1.text().size())); };
    Add.Click = [this] {
      if (Text1.text().empty()) {
        fh::MsgBox("何か入力してください", fh::vbOKOnly + fh::vbExclamation);
        return;
      }
      List1.addItem(Text1.text());
      Text1.setText("");
    };
    Ask.Click = [this] {
      auto& q = fh::TheForm<Question>();
      // A modal show() returns once the question is closed, so the answer is ready on the next
      // line. Reading it needs the instance to outlive its unload.
      q.show(fh::vbModal);
      Label1.setCaption("answer " + q.answer);
    };
    Tick.setInterval(1000);
    Tick.Timer = [this] { Seconds.setCaption(std::to_string(++seconds)); };
    // A negative width raises error 380, which gives scripted runs a run-time error that nothing
    // here catches.
    Fail.Click = [this] { Text1.setWidth(-5); };
    // One handler serves the whole array and gets the index of the clicked element: 0, 1 or 2.
    Days.Click = [this](int i) { Label1.setCaption("day " + std::to_string(i)); };
    for (int i = 0; i < 3; ++i) Days.add(i);
    mnFind.Click = [this] { Label1.setCaption("find " + fh::InputBox("検索", "探す")); };
    mnQuit.Click = [this] {
      // Any answer but Yes leaves the form open.
      if (fh::MsgBox("終わりますか", fh::vbYesNo + fh::vbQuestion) == fh::vbYes) unload();
    };
  }
  int seconds = 0;
  fh::Label Label1{this, "Label1"};
  fh::Label Count{this, "Count"};
  fh::Label Seconds{this, "Seconds"};
  fh::TextBox Text1{this, "Text1"};
  fh::CommandButton Add{this, "Add"};
  fh::CommandButton Ask{this, "Ask"};
  fh::CommandButton Fail{this, "Fail"};
  fh::ListBox List1{this, "List1"};
  fh::TimerControl Tick{this, "Tick"};
  fh::ControlArray<fh::Label> Days{this, "Days"};
  // Members are built in the order declared, so mnFile must stand before the two items that take
  // its address. The constructor body runs after them all and can safely set their handlers.
  fh::Menu mnFile{this, "mnFile"};
  fh::Menu mnFind{&mnFile, "mnFind"};
  fh::Menu mnQuit{&mnFile, "mnQuit"};
};

inline void Start() { fh::TheForm<Main>().show(); }

}  // namespace demo
