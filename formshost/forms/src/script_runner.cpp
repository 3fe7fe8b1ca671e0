/*
 * Plays a script against a program and prints what happens. RunScript parses the script, puts
 * scripted services in place of the real ones and gives the actions to a Runner, which looks up
 * each verb and calls the handler that RegisterRunnerVerbs put in the table. Handlers pass user
 * input on through In(), which is the model itself or a real window. A modal form opened by an
 * action calls back into the Runner, which goes on with the same list of actions until the form
 * closes. Mistakes in the script are printed and counted without stopping the run.
 */
#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <sstream>

#include "formshost/appdir.h"
#include "formshost/datetime.h"
#include "formshost/dosname.h"
#include "formshost/forms/controls.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms/file_drop.h"
#include "formshost/forms/graphics.h"
#include "formshost/forms/grid.h"
#include "formshost/forms/headless.h"
#include "formshost/forms/popup_menu.h"
#include "formshost/forms/script.h"
#include "formshost/forms/script_input.h"
#include "formshost/forms/user_input.h"
#include "formshost/program_start.h"
#include "formshost/runtime_error.h"
#include "formshost/textfile.h"
#include "runtime.h"
#include "script_verbs.h"
#include "scripted_dialogs.h"

namespace fh {

namespace {

// A script mistake (not a run-time error of the program).
struct ScriptError {
  std::string message;
};

// Knows \n, \r and \t; before any other character the backslash is dropped, so two backslashes
// give one.
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    if (c == 'n')
      out += '\n';
    else if (c == 'r')
      out += '\r';
    else if (c == 't')
      out += '\t';
    else
      out += c;
  }
  return out;
}

// The model's entry points, as the headless run plays the actions.
class ModelInput final : public ScriptInput {
 public:
  void click(Object& t) override { input::Click(t); }
  void dblClick(Object& t) override { input::DblClick(t); }
  void clickAt(Object& t, double x, double y, bool twice) override {
    twice ? input::DblClickAt(t, x, y) : input::ClickAt(t, x, y);
  }
  void mouse(Object& t, MouseStep step, int button, double x, double y) override {
    if (step == MouseStep::kPress)
      input::MouseDown(t, button, 0, x, y);
    else if (step == MouseStep::kRelease)
      input::MouseUp(t, button, 0, x, y);
    else
      input::MouseMove(t, button, 0, x, y);
  }
  // The model has no pixels to hit, so the position is ignored and the given model action runs in
  // place of the click.
  void clickPixel(Control&, int, int, const std::function<void()>& model) override { model(); }
  void typeText(Control& c, std::string_view text) override { input::TypeText(c, text); }
  void key(Control& c, int code, int shift) override { input::Key(c, code, shift); }
  void focus(Control& c) override { input::Focus(c); }
  void compose(Control& c, const std::string& preedit) override { input::Compose(c, preedit); }
  void commitText(Control& c, const std::string& text) override { input::CommitText(c, text); }
  void selectItem(ListControl& l, int i) override { input::SelectItem(l, i); }
  void scroll(ScrollBar& b, int v) override { input::Scroll(b, v); }
  void menuChoose(Menu& m) override { input::MenuChoose(m); }
  void popupChoose(Menu& m) override { input::PopupChoose(m); }
  void closeForm(Form& f) override { input::CloseForm(f); }
  void dragDrop(Object& t, double x, double y) override { input::DragDrop(t, x, y); }
  void dropFiles(Object& t, const std::vector<std::string>& paths) override {
    // The paths go to each file-drop control of the form, whichever object was named as the
    // target.
    for (DragAndDrop* d : FileDropTargets(t.form())) d->userDrop(paths);
  }
};

ModelInput theModelInput;
// Points at the model except while a script plays in a real window. RunScript sets it back before
// it destroys that window.
ScriptInput* inputInUse = &theModelInput;

ScriptInput& In() { return *inputInUse; }

ScriptWindowMaker& WindowMaker() {
  static ScriptWindowMaker maker;
  return maker;
}

int Number(const std::string& w) {
  try {
    std::size_t used = 0;
    int v = std::stoi(w, &used);
    // The whole word must be used: "12x" stops after two of its three characters and is refused.
    if (used == w.size()) return v;
  } catch (const std::logic_error&) {
  }
  throw ScriptError{"\"" + w + "\" is not a number"};
}

// A button may also be given as its number.
int Button(const std::string& w) {
  if (w == "left") return vbLeftButton;
  if (w == "right") return vbRightButton;
  if (w == "middle") return vbMiddleButton;
  return Number(w);
}

// "Form.Control(3).Property" in its parts.
struct Path {
  std::string form, control, property;
  // -1 stands for a name without an index.
  int index = -1;
};

// Allows at most `parts` names. With three, "Form1.List1(3).Text" gives form Form1, control List1,
// index 3 and property Text.
Path Split(const std::string& target, int parts) {
  Path p;
  std::vector<std::string> words;
  std::string cur;
  int depth = 0;
  for (char c : target) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // A dot inside brackets belongs to the index and does not separate names.
    if (c == '.' && depth == 0) {
      words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  words.push_back(cur);
  if (static_cast<int>(words.size()) > parts || words[0].empty())
    throw ScriptError{"\"" + target + "\" is no form or control"};
  p.form = words[0];
  if (words.size() >= 2) {
    p.control = words[1];
    std::size_t open = p.control.find('(');
    if (open != std::string::npos) {
      if (p.control.back() != ')') throw ScriptError{"bad index in \"" + target + "\""};
      // For "List1(3)" the bracket is at 5 and the length is 8, so one character from position 6
      // is taken: "3".
      p.index = Number(p.control.substr(open + 1, p.control.size() - open - 2));
      p.control.erase(open);
    }
  }
  if (words.size() == 3) p.property = words[2];
  return p;
}

Form& FormOf(const Path& p) {
  Form* f = FindForm(p.form);
  if (!f) throw ScriptError{"form " + p.form + " is not loaded"};
  return *f;
}

Control& ControlOf(Form& f, const Path& p, const std::string& target) {
  Control* c = f.find(p.control, p.index);
  if (!c) throw ScriptError{"no control " + target};
  return *c;
}

// ime T preedit TEXT | commit TEXT | cancel: what an input method does in
// the edit field of T, which takes the focus first as typing does.
void InputMethod(Control& c, const ScriptAction& a) {
  if (!c.editField()) throw ScriptError{a.target + " has no field to type in"};
  // Moving the focus runs the program's own events, so it is done only when the control lacks it.
  if (!c.hasFocus()) In().focus(c);
  const std::string& step = a.args[0];
  std::string text = Unescape(a.rest);
  if (step == "preedit" && !text.empty()) return In().compose(c, text);
  if (step == "commit") return In().commitText(c, text);
  // Cancelling is an empty preedit text. A preedit step without text is refused below, so the two
  // cannot be mixed up.
  if (step == "cancel" && text.empty()) return In().compose(c, "");
  throw ScriptError{"ime needs preedit TEXT, commit TEXT or cancel"};
}

// drag SOURCE TARGET X Y [SX SY]: a drag of SOURCE in progress (begun by the
// program) or, with DragMode automatic, begun by a press at (SX, SY) of the
// source (default its middle), moved over TARGET and let go at (X, Y).
void Drag(ScriptRun& run, Object& source, const ScriptAction& a) {
  // Has to come before the cast, because a form is an Object but not a Control.
  if (source.kind() == Kind::Form) throw ScriptError{a.target + " is a form, not a control"};
  auto& src = static_cast<Control&>(source);
  // The drop target is checked before any button is pressed, so a wrong name does not leave a drag
  // half done.
  Object& target = run.reachable(a.args[0]);
  double x = Number(a.args[1]), y = Number(a.args[2]);
  std::istringstream more(a.rest);
  std::string sx, sy, extra;
  more >> sx >> sy >> extra;
  // Either both start coordinates or neither; a third word is refused.
  if (!extra.empty() || (!sx.empty() && sy.empty())) throw ScriptError{"drag takes X Y and optionally SX SY"};
  // If the program has already begun this drag, no press is sent and only the drop remains.
  if (DragSource() != &src) {
    if (src.dragMode() != vbAutomatic)
      throw ScriptError{a.target + " is not being dragged (DragMode 0: the program begins its drag)"};
    // A source 1200 wide and 400 high is pressed at (600, 200) when no position is given.
    double px = sx.empty() ? src.width() / 2.0 : Number(sx), py = sy.empty() ? src.height() / 2.0 : Number(sy);
    In().mouse(src, MouseStep::kPress, vbLeftButton, px, py);
    // The press may have been handled without starting a drag, and then there is nothing to drop.
    if (DragSource() != &src) throw ScriptError{a.target + " did not begin a drag"};
  }
  // Tested again, since events of the press may have hidden or disabled the target after the first
  // check.
  if (!IsInteractive(target)) throw ScriptError{a.args[0] + " is hidden or disabled"};
  In().dragDrop(target, x, y);
}

void Print(ScriptRun& run, const std::string& target) {
  Path p = Split(target, 3);
  Form& f = FormOf(p);
  Object* o = &f;
  // With two names the second is the form's property: "Form1.Caption" arrives with Caption in
  // p.control. A third name makes the second a control, handled next.
  std::string property = p.control;
  if (!p.property.empty()) {
    o = &ControlOf(f, p, target);
    property = p.property;
  } else if (p.index >= 0 || property.empty()) {
    throw ScriptError{"print needs Form.Property or Form.Control.Property"};
  }
  try {
    std::string shown = o->property(property).display();
    run.out() << target << " = " << shown << "\n";
  } catch (const RuntimeError&) {
    throw ScriptError{"no property " + property + " in " + target};
  }
}

// Files dropped from the file manager on the form of `o`: its file-drop
// controls report each path ("path | path | ...", spaces kept).
void DropFiles(Object& o, const ScriptAction& a) {
  auto targets = FileDropTargets(o.form());
  if (targets.empty()) throw ScriptError{"form " + o.form().name() + " takes no dropped files"};
  std::vector<std::string> paths;
  std::string rest = a.rest;
  // Cuts at " | " and skips its three characters: "a.txt | b c.txt" gives "a.txt" and "b c.txt".
  for (std::size_t cut; (cut = rest.find(" | ")) != std::string::npos; rest.erase(0, cut + 3))
    paths.push_back(rest.substr(0, cut));
  paths.push_back(rest);
  // All paths are checked before the first is dropped, so a mistake drops nothing.
  for (const auto& p : paths)
    if (p.empty()) throw ScriptError{"an empty path to drop"};
  In().dropFiles(o, paths);
}

// clipboard: print it; clipboard clear; clipboard text TEXT; clipboard picture FILE.
void UseClipboard(ScriptRun& run, const std::string& rest) {
  Clipboard& c = TheClipboard();
  if (rest.empty()) {
    // Only the in-memory clipboard can describe what it holds; any other gets a fixed line.
    auto* memory = dynamic_cast<MemoryClipboard*>(&c);
    run.out() << (memory ? memory->describe() : std::string("clipboard: (the desktop's)")) << "\n";
  } else if (rest == "clear") {
    c.clear();
  } else if (rest.rfind("text ", 0) == 0) {
    std::string text, t = Unescape(rest.substr(5));
    // A line feed becomes carriage return and line feed, so "a\nb" in the script is stored as two
    // lines with that ending.
    for (char ch : t) text += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    c.setText(text);
  } else if (rest.rfind("picture ", 0) == 0) {
    c.setData(fh::LoadPicture(ResolveDosName(ApplicationDirectory(), rest.substr(8))));
  } else {
    throw ScriptError{"clipboard takes clear, text TEXT or picture FILE"};
  }
}

void SetClock(const std::string& text) {
  std::istringstream in(text);
  std::string day, time;
  in >> day >> time;
  auto d = TryParseDate(day, 2000);
  // A date without a time means midnight.
  std::optional<TimeOfDay> t = time.empty() ? std::optional<TimeOfDay>(TimeOfDay{0}) : TryParseTime(time);
  // Eight characters are the least a day with a four-digit year can have, as in 2024-1-5.
  if (!d || !t || day.size() < 8) throw ScriptError{"clock needs YYYY-MM-DD [HH:MM[:SS]]"};
  Clock::simulate(At(*d, *t));
}

void PrintFile(ScriptRun& run, const std::string& name) {
  // Only files of the application directory: no absolute name, no way up.
  std::string slashed = name;
  // Backslashes count as separators here too, so that "..\x" is seen as a way up.
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  // Normalising folds inner steps first: "a/../../b" becomes "../b" and is refused by its first
  // part.
  const std::filesystem::path inside = std::filesystem::path(slashed).lexically_normal();
  if (inside.is_absolute() || inside.empty() || *inside.begin() == "..")
    throw ScriptError{"file " + name + " is not in the application directory"};
  auto path = ResolveDosName(ApplicationDirectory(), name);
  std::error_code ec;
  // A missing file is a result to print, not a mistake: it does not add to the error count.
  if (!std::filesystem::is_regular_file(path, ec)) {
    run.out() << "file " << name << ": missing\n";
    return;
  }
  // Nor through a symbolic link that leads out of it.
  std::error_code folder_ec;
  // Both sides are resolved, so an application directory that is itself reached through a link
  // still compares equal.
  const auto folder = std::filesystem::canonical(ApplicationDirectory(), folder_ec);
  const auto real = std::filesystem::canonical(path, ec);
  // A file in a subfolder gives something like "sub/a.txt"; one outside gives a path that starts
  // with "..".
  const auto rel = real.lexically_relative(folder);
  if (ec || folder_ec || rel.empty() || *rel.begin() == ".." || rel.is_absolute())
    throw ScriptError{"file " + name + " is not in the application directory"};
  // A UTF-8 file (one that begins with the byte-order mark) is read as UTF-8 and says so.
  const std::string bytes = ReadFileBytes(path);
  const Encoding encoding = DetectEncoding(bytes);
  std::vector<std::string> lines;
  // The mark is taken off before the lines are split, or it would show up in the first line.
  ForEachLine(WithoutMark(bytes), [&](std::string_view l) { lines.push_back(Decode(l, encoding)); });
  run.out() << "file " << name << ": " << lines.size() << (lines.size() == 1 ? " line" : " lines")
            << (encoding == Encoding::kUtf8 ? " (UTF-8)\n" : "\n");
  for (const auto& l : lines) run.out() << "| " << l << "\n";
}

// Plays the actions in order. run and runUntil share next_, so a modal form's loop takes up the
// script where the outer loop stands, and the outer loop goes on after whatever the inner one has
// played.
class Runner final : public ScriptRun {
 public:
  // start is kept as a reference and fe, out and window are not owned, so all of them must outlive
  // the runner.
  Runner(std::vector<ScriptAction> actions, std::ostream& out, HeadlessFrontEnd& fe, const StartFunction& start,
         std::string programCommand, ScriptWindow* window)
      : actions_(std::move(actions)),
        programCommand_(std::move(programCommand)),
        out_(out),
        fe_(fe),
        start_(start),
        window_(window),
        dialogs_(out, [this](int line, const std::string& m) { error(line, m); }) {
    fe_.setModalLoop([this](const std::function<bool()>& done) { runUntil(done); });
    // The window is given the scripted dialogs and returns the provider to use with it.
    SetDialogProvider(window_ ? &window_->dialogs(dialogs_) : &dialogs_);
  }
  // The provider may be this object's own member, so it must not stay set after the object is
  // gone.
  ~Runner() override { SetDialogProvider(nullptr); }

  int errors = 0;

  void run() {
    while (next_ < actions_.size()) step(actions_[next_++]);
    // Answers still waiting when the script is over were meant for dialogs that did not come.
    dialogs_.dropUnused(0, std::numeric_limits<int>::max());
  }

  // An error of the action in progress (a real window's input that failed).
  void fault(const std::string& message) { error(running_.empty() ? 0 : running_.back(), message); }

  void error(int line, const std::string& message) {
    out_ << "error: line " << line << ": " << message << "\n";
    ++errors;
  }

  // ScriptRun
  std::ostream& out() override { return out_; }
  HeadlessFrontEnd& frontEnd() override { return fe_; }
  ScriptedDialogs& dialogs() override { return dialogs_; }

  void launch(const std::string& command, int line) override {
    // Only loaded forms count as running, so a script may start the program again after its forms
    // have closed.
    if (!Forms().empty()) {
      error(line, "the program is already running");
      return;
    }
    // Set before the start function runs: that function may show a modal form, and the actions
    // played in its loop must not start the program a second time.
    started_ = true;
    // A start without a command line takes the program's own.
    App.setCommand(command.empty() ? programCommand_ : command);
    DispatchInput(start_);
  }

  Object& reachable(const std::string& target) override {
    // Name, state and modal order are checked in that order, so the message tells the first thing
    // that is wrong.
    Object& o = object(target);
    if (!IsInteractive(o)) throw ScriptError{target + " is hidden or disabled"};
    notBehindModal(o.form(), target);
    return o;
  }

  // Hidden or disabled controls pass here; the caller has to test for that if it matters.
  Control& controlOnly(const std::string& target) override {
    Object& o = object(target);
    if (o.kind() == Kind::Form) throw ScriptError{target + " is a form, not a control"};
    return static_cast<Control&>(o);
  }

  Form& formInFront(const std::string& target) override {
    Form& f = FormOf(Split(target, 1));
    notBehindModal(f, target);
    return f;
  }

  void notBehindModal(Form& f, const std::string& target) override {
    // The innermost entry decides. It is nullptr when the loop began without a new modal form, and
    // then nothing is held back.
    Form* modal = modal_.empty() ? nullptr : modal_.back();
    if (modal && modal != &f && modal->isLoaded() && modal->visible())
      throw ScriptError{target + " is behind the modal form " + modal->name()};
  }

 private:
  void runUntil(const std::function<bool()>& done) {
    // While a modal form waits, the forms behind it take no input.
    modal_.push_back(newestModalForm());
    // Taken off by a destructor, because End below may leave this function by an exception.
    struct Pop {
      std::vector<Form*>& stack;
      ~Pop() { stack.pop_back(); }
    } pop{modal_};
    while (!done() && next_ < actions_.size()) step(actions_[next_++]);
    // No action is left that could close the form. End unloads everything and its ProgramEnd
    // unwinds the handler that is waiting for the form.
    if (!done()) {
      out_ << "(script ended while a modal form is open)\n";
      fe_.setQuiet(true);
      End();
    }
  }

  void ensureStarted(int line) {
    // started_ is not reset when the program ends, so later actions do not bring it back by
    // themselves; that takes a "start".
    if (!started_) launch("", line);
  }

  Object& object(const std::string& target) {
    Path p = Split(target, 2);
    Form& f = FormOf(p);
    if (p.control.empty()) return f;
    return ControlOf(f, p, target);
  }

  Form* newestModalForm() const {
    for (Form* f : Forms())
      if (f->isLoaded() && f->visible() && f->isModal() && std::find(modal_.begin(), modal_.end(), f) == modal_.end())
        return f;
    return nullptr;
  }

  void step(const ScriptAction& a) {
    // The line of the action whose modal form we are in, or 0 at the top level; it marks which
    // dialog answers belong further out.
    int outer = running_.empty() ? 0 : running_.back();
    running_.push_back(a.line);
    try {
      act(a);
    } catch (const ScriptError& e) {
      error(a.line, e.message);
    } catch (const RuntimeError& e) {
      error(a.line, e.text);
    } catch (const std::invalid_argument& e) {  // a handler's word for a mistake of the script
      error(a.line, e.what());
    }
    // Done after a failed action as well, and before the line is popped, so that a fault reported
    // meanwhile gets this action's line.
    if (window_) window_->settle();
    running_.pop_back();
    // A dialog answer is for the dialog of the next action: one that action
    // did not show is a mistake (answers of an enclosing action's modal form
    // are that action's).
    if (a.verb != "dialog" && a.verb != "answer" && a.verb != "echo") dialogs_.dropUnused(outer, a.line);
  }

  // The verb's checks in their order, then its handler (the target's kind's own, when it has one).
  void act(const ScriptAction& a) {
    const Verb* verb = FindVerb(a.verb);
    if (!verb) throw ScriptError{"unknown action \"" + a.verb + "\""};
    // Verbs such as clock and echo do not start the program, so a script can prepare things first.
    // The first verb of any other kind starts it with its own command line.
    if (verb->reach != VerbReach::kAnyTime) ensureStarted(a.line);
    Object* target = nullptr;
    if (verb->reach == VerbReach::kReachable || verb->reach == VerbReach::kControl) {
      target = &reachable(a.target);
      // A kind's own handler takes the place of the general one and comes before the form check
      // below.
      if (const VerbHandler* own = FindVerbOf(target->kind(), a.verb)) return (*own)(*this, a, target);
      if (verb->reach == VerbReach::kControl && target->kind() == Kind::Form)
        throw ScriptError{a.target + " is a form, not a control"};
    }
    // target is still nullptr for the verbs that do not reach for one; they use a.target or their
    // words.
    verb->handler(*this, a, target);
  }

  std::vector<ScriptAction> actions_;
  std::string programCommand_;  // the program's own command line, for a start without one
  // Moved on before an action is played, so a modal loop inside that action begins with the one
  // after it.
  std::size_t next_ = 0;
  std::ostream& out_;
  HeadlessFrontEnd& fe_;
  const StartFunction& start_;
  ScriptWindow* window_;  // the real window's, or nullptr
  bool started_ = false;
  std::vector<Form*> modal_;  // the modal forms waiting, innermost last
  ScriptedDialogs dialogs_;
  std::vector<int> running_;  // the lines of the actions in progress (modal forms nest them)
};

// For kControl verbs, where act has already refused forms, or else the cast would be wrong.
Control& AsControl(Object* target) { return static_cast<Control&>(*target); }

// press, release and move: BUTTON X Y on the target.
void MouseAction(const ScriptAction& a, Object& o) {
  // Words are turned into numbers first, so a bad one fails before any mouse event is sent.
  const int b = Button(a.args[0]);
  const double x = Number(a.args[1]), y = Number(a.args[2]);
  const MouseStep step = a.verb == "press"     ? MouseStep::kPress
                         : a.verb == "release" ? MouseStep::kRelease
                                               : MouseStep::kMove;
  In().mouse(o, step, b, x, y);
}

// A click with words after its target is a kind's own (a grid's cell).
void NoWordsAfter(const ScriptAction& a) {
  if (!a.rest.empty()) throw ScriptError{a.target + " takes no words after " + a.verb};
}

}  // namespace

// Fills the table that act reads. The reach says what happens before a handler runs: kAnyTime
// nothing, kStarted starts the program, kReachable also finds a target that can take input, and
// kControl accepts only controls.
void RegisterRunnerVerbs() {
  using R = ScriptRun;
  using A = const ScriptAction&;
  constexpr VerbSyntax kText{false, 0, true, true}, kAnyText{false, 0, true, false};
  constexpr VerbSyntax kTarget{true, 0, false, false}, kTargetText{true, 0, true, false};
  constexpr VerbSyntax kPointer{true, 3, false, false};
  constexpr auto kAny = VerbReach::kAnyTime, kStarted = VerbReach::kStarted;
  constexpr auto kReach = VerbReach::kReachable, kControl = VerbReach::kControl;
  RegisterVerb("clock", {kText, kAny, [](R&, A a, Object*) { SetClock(a.rest); }});
  RegisterVerb("answer", {kText, kAny, [](R& r, A a, Object*) { r.frontEnd().queueAnswer(a.rest); }});
  RegisterVerb("dialog", {kText, kAny, [](R& r, A a, Object*) {
                            if (!r.dialogs().queue(a.line, a.rest))
                              throw ScriptError{
                                  "a dialog answer is file PATH, font NAME SIZE [bold] [italic] "
                                  "[underline] [strikethru] [&HCOLOR], color &HCOLOR, print "
                                  "[COPIES] or cancel"};
                          }});
  RegisterVerb("clipboard", {kAnyText, kAny, [](R& r, A a, Object*) { UseClipboard(r, a.rest); }});
  RegisterVerb("echo", {kAnyText, kAny, [](R& r, A a, Object*) { r.out() << a.rest << "\n"; }});
  RegisterVerb("start", {kAnyText, kAny, [](R& r, A a, Object*) { r.launch(a.rest, a.line); }});
  RegisterVerb("file", {{false, 1, false, false}, kAny, [](R& r, A a, Object*) { PrintFile(r, a.args[0]); }});
  RegisterVerb("advance", {{false, 1, false, false}, kStarted, [](R& r, A a, Object*) {
                             r.frontEnd().advance(Number(a.args[0]));
                           }});
  RegisterVerb("print", {kTarget, kStarted, [](R& r, A a, Object*) { Print(r, a.target); }});
  RegisterVerb("close", {kTarget, kStarted, [](R& r, A a, Object*) { In().closeForm(r.formInFront(a.target)); }});
  RegisterVerb("menu", {kTarget, kStarted, [](R& r, A a, Object*) {
                          // Not looked up through reachable: an item of the open popup is chosen
                          // before the hidden, disabled and modal checks below, and PopupChoose
                          // tests its state itself.
                          Control& c = r.controlOnly(a.target);
                          if (c.kind() != Kind::Menu) throw ScriptError{a.target + " is not a menu item"};
                          auto& menu = static_cast<Menu&>(c);
                          if (InOpenPopupMenu(menu)) return In().popupChoose(menu);
                          if (!IsInteractive(c)) throw ScriptError{a.target + " is hidden or disabled"};
                          r.notBehindModal(c.form(), a.target);
                          In().menuChoose(menu);
                        }});
  RegisterVerb("drag", {{true, 3, true, false}, kReach, [](R& r, A a, Object* o) { Drag(r, *o, a); }});
  RegisterVerb("click", {kTargetText, kReach, [](R&, A a, Object* o) {
                           NoWordsAfter(a);
                           In().click(*o);
                         }});
  RegisterVerb("dblclick", {kTargetText, kReach, [](R&, A a, Object* o) {
                              NoWordsAfter(a);
                              In().dblClick(*o);
                            }});
  // One handler serves all three verbs; MouseAction tells them apart by the verb's name.
  for (const char* verb : {"press", "release", "move"})
    RegisterVerb(verb, {kPointer, kReach, [](R&, A a, Object* o) { MouseAction(a, *o); }});
  RegisterVerb("dropfiles", {{true, 0, true, true}, kReach, [](R&, A a, Object* o) { DropFiles(*o, a); }});
  RegisterVerb("type", {{true, 0, true, true}, kControl, [](R&, A a, Object* o) {
                          In().typeText(AsControl(o), Unescape(a.rest));
                        }});
  RegisterVerb("ime", {{true, 1, true, false}, kControl, [](R&, A a, Object* o) { InputMethod(AsControl(o), a); }});
  RegisterVerb("focus", {kTarget, kControl, [](R&, A a, Object* o) {
                           Control& c = AsControl(o);
                           if (!c.canFocus()) throw ScriptError{a.target + " cannot take the focus"};
                           In().focus(c);
                         }});
  RegisterVerb("key", {{true, 1, false, false}, kControl, [](R&, A a, Object* o) {
                         int code = 0, shift = 0;
                         if (!ParseKey(a.args[0], code, shift)) throw ScriptError{"unknown key " + a.args[0]};
                         In().key(AsControl(o), code, shift);
                       }});
  RegisterVerb("select", {{true, 1, false, false}, kControl, [](R&, A a, Object* o) {
                            Control& c = AsControl(o);
                            // The kind must be known before the cast to ListControl.
                            if (c.kind() != Kind::ListBox && c.kind() != Kind::ComboBox)
                              throw ScriptError{a.target + " has no items"};
                            auto& l = static_cast<ListControl&>(c);
                            const int i = Number(a.args[0]);
                            // -1 is accepted besides the items, so a list of three takes -1 to 2.
                            if (i < -1 || i >= l.listCount()) throw ScriptError{a.target + " has no item " + a.args[0]};
                            In().selectItem(l, i);
                          }});
  RegisterVerb("scroll", {{true, 1, false, false}, kControl, [](R&, A a, Object* o) {
                            Control& c = AsControl(o);
                            if (c.kind() != Kind::HScrollBar && c.kind() != Kind::VScrollBar)
                              throw ScriptError{a.target + " is no scroll bar"};
                            auto& s = static_cast<ScrollBar&>(c);
                            const int value = Number(a.args[0]);
                            // A scroll bar may run backwards: with min 10 and max 0 the values 0
                            // to 10 are taken.
                            if (value < std::min(s.min(), s.max()) || value > std::max(s.min(), s.max()))
                              throw ScriptError{a.args[0] + " is out of the scroll bar's range"};
                            In().scroll(s, value);
                          }});
}

static std::vector<ScriptedRunSetup>& ScriptedRunSetups() {
  static std::vector<ScriptedRunSetup> setups;
  return setups;
}

// A setup runs at the start of each scripted run and returns the function that undoes it, which
// may be empty.
void AddScriptedRunSetup(ScriptedRunSetup setup) { ScriptedRunSetups().push_back(std::move(setup)); }

ScriptInput& ScriptInputInUse() { return *inputInUse; }

void RegisterScriptWindow(ScriptWindowMaker maker) { WindowMaker() = std::move(maker); }
bool HasScriptWindow() { return static_cast<bool>(WindowMaker()); }

// Returns 0 when the script parsed cleanly and played without errors, otherwise 1. Lines that
// failed to parse are reported first, and the remaining actions are still played.
int RunScript(std::istream& script, std::ostream& out, const std::string& title, const StartFunction& start,
              const std::string& command, bool realWindow) {
  std::vector<std::string> problems;
  auto actions = ParseScript(script, &problems);
  // Tested before any shared state is changed, so returning here leaves nothing to undo.
  if (realWindow && !HasScriptWindow()) {
    out << "error: this program has no real window to play the script in\n";
    return 1;
  }
  for (const auto& p : problems) out << "error: " << p << "\n";
  HeadlessFrontEnd fe(out);
  // The window is made before the runner, so its fault callback looks at this pointer and drops
  // faults while it is nullptr.
  Runner* running = nullptr;
  std::unique_ptr<ScriptWindow> window;
  if (realWindow)
    window = WindowMaker()({fe, out, [&running](const std::string& m) {
                              if (running) running->fault(m);
                            }});
  SetFrontEnd(window ? &window->frontEnd() : &fe);
  inputInUse = window ? &window->input() : static_cast<ScriptInput*>(&theModelInput);
  // The popup is printed; in the real window it is the real menu too.
  SetPopupMenuHandler([&out, &window](Menu& menu) {
    out << PopupMenuText(menu) << "\n";
    if (window) window->showPopup(menu);
  });
  App.setTitle(title);
  // Program starts, print jobs, the clipboard and the beep are printed, not real.
  UseScriptedServices([&out](const std::string& text) { out << text << "\n"; }, ApplicationDirectory());
  std::vector<std::function<void()>> undo;
  const ScriptedRun run{[&out](const std::string& line) { out << line << "\n"; }, [&fe] { return fe.elapsed(); }};
  // Setups are in place before the program can start, since the runner begins below.
  for (const auto& setup : ScriptedRunSetups()) undo.push_back(setup(run));
  Runner runner(std::move(actions), out, fe, start, command, window.get());
  running = &runner;
  runner.run();
  // Forms still open when the script ends are closed without events.
  fe.setQuiet(true);
  // Called outside any handler, as RunApplication does, this returns normally after unloading the
  // forms.
  End();
  // Forms are otherwise freed when the outermost Dispatch ends; no Dispatch is running here, so it
  // is done by hand.
  FormsRuntime::get().collect();
  FinishRunTime();
  SetStartHook(nullptr);
  // fe and the window end with this function, so the run time must stop pointing at them.
  SetFrontEnd(nullptr);
  running = nullptr;
  // Set back before the window goes, because In() would otherwise refer to input it owned.
  inputInUse = &theModelInput;
  window.reset();
  // The handler holds references to out and window, which are locals or arguments of this call.
  SetPopupMenuHandler(nullptr);
  // Undone in reverse order, so each setup finds the state it left behind.
  for (auto it = undo.rbegin(); it != undo.rend(); ++it)
    if (*it) (*it)();
  out.flush();
  return problems.empty() && runner.errors == 0 ? 0 : 1;
}

}  // namespace fh
