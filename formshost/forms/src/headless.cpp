#include "formshost/forms/headless.h"

#include <algorithm>
#include <ostream>

#include "formshost/datetime.h"
#include "formshost/forms/controls.h"
#include "formshost/forms/form.h"
#include "formshost/forms/user_input.h"

namespace fh {

namespace {

// The result starts with one empty line, so it is never empty and Block() may read lines[0]
// unchecked. CR LF counts as one break, a lone CR or LF as one too: "a\r\nb\n" gives "a", "b" and
// "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// "first line" then "| further line" for each further line.
std::string Block(const std::string& head, const std::string& text) {
  auto lines = SplitLines(text);
  std::string out = head + lines[0] + "\n";
  for (std::size_t i = 1; i < lines.size(); ++i) out += (lines[i].empty() ? "|" : "| " + lines[i]) + "\n";
  return out;
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so bytes above 127 must pass through
  // unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void ForEachTimer(Form& form, const std::function<void(TimerControl&)>& each) {
  for (Control* c : form.controls())
    if (c->kind() == Kind::Timer) each(static_cast<TimerControl&>(*c));
}

}  // namespace

// The table's entry 0 is a filler, so that a result number is its own index: 6 gives "Yes".
// Numbers outside 1 to 7 give "?".
std::string ResultName(int result) {
  static const char* const kNames[] = {"?", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
  return result >= 1 && result <= 7 ? kNames[result] : "?";
}

// A Yes/No box titled T with the question icon and the prompt Save? becomes: MsgBox "T" [Yes No]
// question: Save?
std::string MessageBoxText(const MessageBoxRequest& r) {
  std::string buttons;
  for (int res : r.results()) {
    if (!buttons.empty()) buttons += ' ';
    buttons += ResultName(res);
  }
  std::string icon;
  switch (r.icon()) {
    case vbCritical:
      icon = " stop";
      break;
    case vbQuestion:
      icon = " question";
      break;
    case vbExclamation:
      icon = " exclamation";
      break;
    case vbInformation:
      icon = " information";
      break;
    default:
      break;
  }
  return Block("MsgBox \"" + r.title + "\" [" + buttons + "]" + icon + ": ", r.prompt);
}

HeadlessFrontEnd::HeadlessFrontEnd(std::ostream& out) : out_(out) {}

// Entering a timer again replaces its due time, so a change to Enabled or Interval starts a full
// new period from now_. The rising seq_ records the order of scheduling, which settles ties in
// advance().
void HeadlessFrontEnd::schedule(TimerControl& t) {
  if (t.running() && t.form().isLoaded())
    timers_[&t] = Due{now_ + t.interval(), ++seq_};
  else
    timers_.erase(&t);
}

void HeadlessFrontEnd::advance(long long ms) {
  long long target = now_ + std::max(0LL, ms);
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.at > target) continue;
      if (next == timers_.end() || it->second.at < next->second.at ||
          (it->second.at == next->second.at && it->second.seq < next->second.seq))
        next = it;
    }
    if (next == timers_.end()) break;
    TimerControl& t = *next->first;
    long long at = next->second.at;
    Clock::advance(std::chrono::milliseconds(at - now_));
    now_ = at;
    next->second = Due{at + t.interval(), ++seq_};
    input::TimerFired(t);
  }
  Clock::advance(std::chrono::milliseconds(target - now_));
  now_ = target;
}

void HeadlessFrontEnd::formLoaded(Form& form) {
  // Takes back an earlier quit(): a form is loaded again.
  ended_ = false;
  // schedule() drops timers whose form is not loaded, so timers set up before the load get their
  // first period here.
  ForEachTimer(form, [this](TimerControl& t) { schedule(t); });
}

void HeadlessFrontEnd::formShown(Form&, bool) {}
void HeadlessFrontEnd::formHidden(Form&) {}

// The map holds plain pointers to controls, so a form's entries must go before the form is freed.
void HeadlessFrontEnd::formUnloaded(Form& form) {
  std::erase_if(timers_, [&](const auto& entry) { return &entry.first->form() == &form; });
}

void HeadlessFrontEnd::controlAdded(Control& control) {
  if (control.kind() == Kind::Timer) schedule(static_cast<TimerControl&>(control));
}

void HeadlessFrontEnd::controlRemoved(Control& control) {
  if (control.kind() == Kind::Timer) timers_.erase(static_cast<TimerControl*>(&control));
}

void HeadlessFrontEnd::changed(Object& object, PropertyId property) {
  if (object.kind() == Kind::Timer && (property == prop::Enabled || property == prop::Interval))
    schedule(static_cast<TimerControl&>(object));
}

void HeadlessFrontEnd::focusChanged(Form&, Control*) {}
// There is no window to expose: a repaint request is the repaint.
void HeadlessFrontEnd::refresh(Object& object) {
  // Objects with AutoRedraw on get no Paint event.
  if (object.kind() == Kind::Form && !static_cast<Form&>(object).autoRedraw()) static_cast<Form&>(object).Paint.raise();
  if (object.kind() == Kind::PictureBox && !static_cast<PictureBox&>(object).autoRedraw())
    static_cast<PictureBox&>(object).Paint.raise();
}

// With no modalLoop_ set this returns at once while the form may still be showing. Otherwise the
// loop gets a test that turns true once the form is unloaded or hidden; it refers to the form,
// which must outlive the loop.
void HeadlessFrontEnd::runModal(Form& form) {
  if (!modalLoop_) return;
  modalLoop_([&form] { return !form.isLoaded() || !form.visible(); });
}

// Each box uses up one queued answer, even one that fits no button; the default result then stands
// and the output says why. With an empty queue the default is taken.
int HeadlessFrontEnd::messageBox(const MessageBoxRequest& request) {
  out_ << MessageBoxText(request);
  auto results = request.results();
  int result = request.defaultResult();
  std::string note = " (default)";
  if (!answers_.empty()) {
    std::string a = answers_.front();
    answers_.pop_front();
    int chosen = 0;
    // An answer may be a button's name in any case or its number: "yes" and "6" both choose Yes.
    // Without a match chosen stays 0, which is no button's result.
    for (int r = 1; r <= 7; ++r)
      if (Lower(a) == Lower(ResultName(r)) || a == std::to_string(r)) chosen = r;
    if (std::find(results.begin(), results.end(), chosen) != results.end()) {
      result = chosen;
      note.clear();
    } else {
      note = " (default; the answer \"" + a + "\" fits no button)";
    }
  }
  out_ << "-> " << ResultName(result) << note << "\n";
  return result;
}

// Both cancel and an empty entry return an empty string, so the caller cannot tell them apart;
// only the output differs. The word cancel must be in lower case.
std::string HeadlessFrontEnd::inputBox(const InputBoxRequest& request) {
  out_ << Block("InputBox \"" + request.title + "\": ", request.prompt);
  if (answers_.empty()) {
    out_ << "-> \"" << request.defaultText << "\" (default)\n";
    return request.defaultText;
  }
  std::string a = answers_.front();
  answers_.pop_front();
  if (a == "cancel") {
    out_ << "-> cancel\n";
    return "";
  }
  // Quotes let an answer be the literal word cancel, or empty. The size check keeps a single quote
  // character from counting as both ends.
  if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
  out_ << "-> \"" << a << "\"\n";
  return a;
}

void HeadlessFrontEnd::setScreenPointer(int) {}
void HeadlessFrontEnd::doEvents() {}

void HeadlessFrontEnd::quit() {
  ended_ = true;
  timers_.clear();
  if (!quiet_) out_ << "(program ended)\n";
}

}  // namespace fh
