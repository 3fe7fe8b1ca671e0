// The headless front end: no screen; message and input boxes take queued
// answers (else their default) and are printed; timers run on a simulated
// millisecond clock; a modal form runs the script's actions until it closes.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "formshost/forms/frontend.h"

namespace fh {

class TimerControl;

class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(std::ostream& out);

  // Answers for the next boxes, in order: a result code ("6") or button name
  // ("yes", "cancel", ...) for a message box; a text, or "cancel", for an input box.
  void queueAnswer(std::string answer) { answers_.push_back(std::move(answer)); }
  std::size_t pendingAnswers() const { return answers_.size(); }
  // The answer the next box takes, or nullptr.
  const std::string* nextAnswer() const { return answers_.empty() ? nullptr : &answers_.front(); }
  // What runModal does meanwhile: the script runner plays its next actions until
  // `done` returns true. Without it a modal form returns at once.
  void setModalLoop(std::function<void(const std::function<bool()>& done)> loop) { modalLoop_ = std::move(loop); }
  // Moves the simulated time on by `ms`, firing every due timer in time order
  // (timers due at the same moment in the order they were started); fh::Clock
  // moves with it.
  void advance(long long ms);
  long long elapsed() const { return now_; }
  bool ended() const { return ended_; }
  // No "(program ended)" line (for the clean-up at the end of a script).
  void setQuiet(bool q) { quiet_ = q; }

  void formLoaded(Form& form) override;
  void formShown(Form& form, bool modal) override;
  void formHidden(Form& form) override;
  void formUnloaded(Form& form) override;
  void controlAdded(Control& control) override;
  void controlRemoved(Control& control) override;
  void changed(Object& object, PropertyId property) override;
  void focusChanged(Form& form, Control* control) override;
  void refresh(Object& object) override;
  void runModal(Form& form) override;
  int messageBox(const MessageBoxRequest& request) override;
  std::string inputBox(const InputBoxRequest& request) override;
  void setScreenPointer(int pointer) override;
  void doEvents() override;
  void quit() override;

 private:
  void schedule(TimerControl& t);
  std::ostream& out_;
  std::deque<std::string> answers_;
  std::function<void(const std::function<bool()>&)> modalLoop_;
  long long now_ = 0;
  long long seq_ = 0;
  struct Due {
    long long at;
    long long seq;
  };
  std::map<TimerControl*, Due> timers_;
  bool ended_ = false, quiet_ = false;
};

// Message box lines as scripts print them:
//   MsgBox "title" [OK Cancel] exclamation: first line
//   | further line
//   -> Cancel            (or "-> OK (default)" when no answer was queued)
// Input boxes:
//   InputBox "title": prompt
//   -> "text"            ("-> cancel", or "-> \"default\" (default)")
std::string MessageBoxText(const MessageBoxRequest& request);
std::string ResultName(int result);  // "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"

}  // namespace fh
