#include "formshost/forms/user_input.h"

#include <algorithm>
#include <cctype>

#include "formshost/forms/controls.h"
#include "formshost/forms/drag_drop.h"
#include "formshost/forms/form.h"
#include "formshost/utf8.h"
#include "runtime.h"

namespace fh {

namespace {

// A control counts as alive as long as its form is loaded. The object itself must still exist to
// be asked.
bool Alive(Object& o) { return o.form().isLoaded(); }

// The casts are unchecked and rely on kind(): whatever is not a Form must be a Control, menus
// included.
ControlEvents& EventsOf(Object& o) {
  if (o.kind() == Kind::Form) return static_cast<Form&>(o);
  return static_cast<Control&>(o);
}

// The form sees keys first when its KeyPreview is set.
void RaiseKeyDown(Control& c, int& code, int shift) {
  Form& f = c.form();
  if (f.keyPreview()) f.KeyDown.raise(code, shift);
  // The code is passed by reference, so a form handler that sets it to 0 keeps the key from the
  // control. The form's handler may also have unloaded the form.
  if (code != 0 && Alive(c)) c.KeyDown.raise(code, shift);
}
void RaiseKeyUp(Control& c, int& code, int shift) {
  Form& f = c.form();
  if (f.keyPreview()) f.KeyUp.raise(code, shift);
  if (code != 0 && Alive(c)) c.KeyUp.raise(code, shift);
}
void RaiseKeyPress(Control& c, int& ch) {
  Form& f = c.form();
  if (f.keyPreview()) f.KeyPress.raise(ch);
  // The form's handler can swap the character or set it to 0. What is left in ch afterwards is
  // what KeyAction works with.
  if (ch != 0 && Alive(c)) c.KeyPress.raise(ch);
}

CommandButton* ButtonWith(Form& f, bool isDefault) {
  for (Control* c : f.controls()) {
    if (c->kind() != Kind::CommandButton) continue;
    auto* b = static_cast<CommandButton*>(c);
    // Hidden or disabled buttons are passed over, so Enter or Esc can reach a later button with
    // the same flag.
    if ((isDefault ? b->isDefault() : b->isCancel()) && IsInteractive(*b)) return b;
  }
  return nullptr;
}

void FocusNext(Control& from) {
  Form& f = from.form();
  std::vector<Control*> order;
  for (Control* c : f.controls())
    if (c->canFocus() && c->tabStop() && IsInteractive(*c)) order.push_back(c);
  if (order.empty()) return;
  std::sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
  auto it = std::find_if(order.begin(), order.end(), [&](Control* c) { return c->tabIndex() > from.tabIndex(); });
  input::Focus(it == order.end() ? *order.front() : **it);
}

// The menu item of the form whose shortcut is this key, if any.
Menu* ShortcutMenu(Form& f, int code, int shift) {
  for (Control* c : f.controls()) {
    if (c->kind() != Kind::Menu) continue;
    auto* m = static_cast<Menu*>(c);
    int mc = 0, ms = 0;
    // The modifiers must match exactly: a Ctrl+F shortcut does not fire for Ctrl+Shift+F. Menus
    // with an empty or unreadable shortcut are skipped.
    if (!m->shortcut().empty() && ParseKey(m->shortcut(), mc, ms) && mc == code && ms == shift && IsInteractive(*m))
      return m;
  }
  return nullptr;
}

// The label whose caption has this access key, the first in tab order that
// the user can reach; nullptr when none.
Label* LabelWithAccessKey(Form& f, int code) {
  Label* found = nullptr;
  for (Control* c : f.controls()) {
    if (c->kind() != Kind::Label || !IsInteractive(*c)) continue;
    auto* l = static_cast<Label*>(c);
    if (AccessKeyOf(l->caption()) == code && (!found || l->tabIndex() < found->tabIndex())) found = l;
  }
  return found;
}

// The control that takes the focus for a label's access key: the next one in
// tab order after the label that can take it, round to the first.
Control* AfterInTabOrder(Control& label) {
  Control *next = nullptr, *first = nullptr;
  // One pass finds both the lowest index overall and the lowest above the label. For a label at 3
  // and controls at 1, 4 and 7 the result is 4; for a label at 8 it wraps to 1.
  for (Control* c : label.form().controls()) {
    if (!c->canFocus() || !IsInteractive(*c)) continue;
    if (!first || c->tabIndex() < first->tabIndex()) first = c;
    if (c->tabIndex() > label.tabIndex() && (!next || c->tabIndex() < next->tabIndex())) next = c;
  }
  return next ? next : first;
}

// What a key does after KeyDown and KeyPress: Enter goes to the focused
// control's kind, else to the form's default button; Esc to the cancel
// button; the others to the kind.
void KeyAction(Control& c, int code, int ch) {
  // Enter and Esc are recognised by the character, not the key code, so a KeyPress handler that
  // replaces the character also changes the action.
  if (ch == vbKeyReturn) {
    if (c.userEnter()) return;
    if (CommandButton* b = ButtonWith(c.form(), true)) b->Click.raise();
  } else if (ch == vbKeyEscape) {
    if (CommandButton* b = ButtonWith(c.form(), false)) b->Click.raise();
  } else {
    c.userKey(code, ch);
  }
}

// The character a key makes, 0 for none.
int CharOfKey(int code, int shift) {
  // Ctrl and Alt combinations make no character, so KeyStroke raises no KeyPress for them.
  if (shift & (vbCtrlMask | vbAltMask)) return 0;
  if (code == vbKeyReturn || code == vbKeyBack || code == vbKeyEscape) return code;
  if (code == vbKeySpace || (code >= '0' && code <= '9')) return code;
  // Letter key codes are the capitals: 65 gives "a" (97) without Shift and "A" (65) with it.
  if (code >= 'A' && code <= 'Z') return (shift & vbShiftMask) ? code : code - 'A' + 'a';
  return 0;
}

void KeyStroke(Control& c, int code, int shift, int ch) {
  // Tab moves the focus and ends here, so no key events are raised for it.
  if (code == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
    FocusNext(c);
    return;
  }
  int kc = code;
  // kc is 0 for a typed character that has no key code. KeyDown and KeyUp are then left out and
  // KeyPress alone is raised.
  if (kc != 0) RaiseKeyDown(c, kc, shift);
  if (!Alive(c)) return;
  int k = ch;
  if (k != 0) RaiseKeyPress(c, k);
  if (!Alive(c)) return;
  // Acts on a character that survived KeyPress, or on a key that never made one, such as Delete,
  // unless KeyDown set its code to 0. A character cancelled in KeyPress leaves k at 0 with ch
  // nonzero, so nothing is done.
  if (k != 0 || (ch == 0 && kc != 0)) KeyAction(c, kc, k);
  if (!Alive(c)) return;
  if (kc != 0) RaiseKeyUp(c, kc, shift);
}

void FocusIfPossible(Control& c) {
  if (c.canFocus() && !c.hasFocus() && IsInteractive(c)) c.setFocus();
}

}  // namespace

// Returns false for an unknown name and then leaves keyCode untouched, but shift is reset and
// filled in either way. Case doesn't matter: "Ctrl+F5" gives vbCtrlMask and vbKeyF1 + 4.
bool ParseKey(std::string_view name, int& keyCode, int& shift) {
  shift = 0;
  auto lower = [](std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
  };
  std::string n = lower(name);
  // Strips one prefix per round, so modifiers may come in any order.
  for (;;) {
    if (n.rfind("shift+", 0) == 0) {
      shift |= vbShiftMask;
      n.erase(0, 6);
    } else if (n.rfind("ctrl+", 0) == 0) {
      shift |= vbCtrlMask;
      n.erase(0, 5);
    } else if (n.rfind("alt+", 0) == 0) {
      shift |= vbAltMask;
      n.erase(0, 4);
    } else
      break;
  }
  struct Named {
    const char* name;
    int code;
  };
  static const Named kKeys[] = {
      {"enter", vbKeyReturn},  {"return", vbKeyReturn},     {"back", vbKeyBack},     {"backspace", vbKeyBack},
      {"tab", vbKeyTab},       {"esc", vbKeyEscape},        {"escape", vbKeyEscape}, {"space", vbKeySpace},
      {"del", vbKeyDelete},    {"delete", vbKeyDelete},     {"ins", vbKeyInsert},    {"insert", vbKeyInsert},
      {"home", vbKeyHome},     {"end", vbKeyEnd},           {"left", vbKeyLeft},     {"right", vbKeyRight},
      {"up", vbKeyUp},         {"down", vbKeyDown},         {"pgup", vbKeyPageUp},   {"pageup", vbKeyPageUp},
      {"pgdn", vbKeyPageDown}, {"pagedown", vbKeyPageDown},
  };
  for (const auto& k : kKeys) {
    if (n == k.name) {
      keyCode = k.code;
      return true;
    }
  }
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) {
    keyCode = std::toupper(static_cast<unsigned char>(n[0]));
    return true;
  }
  // At most two characters follow the "f", which keeps std::stoi within range. A lone "f" was
  // already taken as a letter above.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1]))) {
    int f = std::stoi(n.substr(1));
    // Comparing with the number written back rejects what std::stoi lets through: "f05" and "f1x"
    // both fail here.
    if (f >= 1 && f <= 12 && n.substr(1) == std::to_string(f)) {
      keyCode = vbKeyF1 + f - 1;
      return true;
    }
  }
  return false;
}

// Gives the capital of the character after the first single "&", so "E&xit" yields 88, the code of
// X. The result is 0 if there is none or if that character is not a letter or digit.
int AccessKeyOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    unsigned char next = static_cast<unsigned char>(caption[i + 1]);
    if (next == '&') {
      ++i;  // "&&" is a plain "&"
      continue;
    }
    return std::isalnum(next) ? std::toupper(next) : 0;
  }
  return 0;
}

bool IsInteractive(Object& target) {
  Form& f = target.form();
  if (!f.isLoaded() || !f.visible() || !f.enabled()) return false;
  Object* o = &target;
  // Climbs from the target through its containers to the form, so a control in a disabled or
  // hidden container is unreachable even if its own flags are set. For a form the loop does not
  // run.
  while (o != &f) {
    auto* c = static_cast<Control*>(o);
    if (!c->visible() || !c->enabled()) return false;
    o = &c->container();
  }
  return true;
}

namespace input {

void Focus(Control& control) {
  DispatchInput([&] { FocusIfPossible(control); });
}

void Click(Object& target) {
  if (target.kind() == Kind::Menu) {
    MenuChoose(static_cast<Menu&>(target));
    return;
  }
  double x, y;
  if (target.kind() == Kind::Form) {
    auto& f = static_cast<Form&>(target);
    x = f.scaleWidth() / 2;
    y = f.scaleHeight() / 2;
  } else {
    auto& c = static_cast<Control&>(target);
    x = c.width() / 2.0;
    y = c.height() / 2.0;
  }
  ClickAt(target, x, y);
}

void ClickAt(Object& target, double x, double y) {
  if (target.kind() == Kind::Menu) {
    MenuChoose(static_cast<Menu&>(target));
    return;
  }
  DispatchInput([&] {
    ControlEvents& ev = EventsOf(target);
    if (target.kind() != Kind::Form) {
      auto& c = static_cast<Control&>(target);
      if (!c.takesMouse()) return;
      if (detail::BeginAutomaticDrag(c, x, y)) {  // a click drops the control on itself
        input::DragDrop(c, x, y);
        return;
      }
      FocusIfPossible(c);
      if (Alive(target)) c.userPress(vbLeftButton, x, y);
    }
    if (!Alive(target)) return;
    ev.MouseDown.raise(vbLeftButton, 0, x, y);
    if (!Alive(target)) return;
    if (target.kind() != Kind::Form) static_cast<Control&>(target).userRelease(vbLeftButton, x, y);
    if (!Alive(target)) return;
    ev.MouseUp.raise(vbLeftButton, 0, x, y);
    if (!Alive(target)) return;
    if (target.kind() == Kind::Form)
      ev.Click.raise();
    else
      static_cast<Control&>(target).userClick();
  });
}

void DblClick(Object& target) {
  if (target.kind() == Kind::Form || target.kind() == Kind::Menu) {
    DispatchInput([&] {
      Click(target);
      if (!Alive(target) || target.kind() == Kind::Menu) return;
      ControlEvents& ev = EventsOf(target);
      ev.DblClick.raise();
      if (Alive(target)) ev.MouseUp.raise(vbLeftButton, 0, 0, 0);
    });
    return;
  }
  auto& c = static_cast<Control&>(target);
  DblClickAt(target, c.width() / 2.0, c.height() / 2.0);
}

void DblClickAt(Object& target, double x, double y) {
  DispatchInput([&] {
    ClickAt(target, x, y);
    if (!Alive(target) || target.kind() == Kind::Menu) return;
    ControlEvents& ev = EventsOf(target);
    ev.DblClick.raise();
    if (Alive(target)) ev.MouseUp.raise(vbLeftButton, 0, x, y);
  });
}

void MouseDown(Object& target, int button, int shift, double x, double y) {
  DispatchInput([&] {
    if (target.kind() != Kind::Form) {
      auto& c = static_cast<Control&>(target);
      if (button == vbLeftButton && detail::BeginAutomaticDrag(c, x, y)) return;
      FocusIfPossible(c);
      if (Alive(target)) c.userPress(button, x, y);
    }
    if (Alive(target)) EventsOf(target).MouseDown.raise(button, shift, x, y);
  });
}

void MouseUp(Object& target, int button, int shift, double x, double y) {
  DispatchInput([&] {
    if (target.kind() != Kind::Form) static_cast<Control&>(target).userRelease(button, x, y);
    if (Alive(target)) EventsOf(target).MouseUp.raise(button, shift, x, y);
  });
}

void MouseMove(Object& target, int button, int shift, double x, double y) {
  DispatchInput([&] { EventsOf(target).MouseMove.raise(button, shift, x, y); });
}

void MouseLeave(Object& target) {
  DispatchInput([&] { EventsOf(target).MouseLeave.raise(); });
}

void TypeText(Control& control, std::string_view text) {
  DispatchInput([&] {
    if (!control.composition().empty()) return;
    FocusIfPossible(control);
    std::size_t pos = 0;
    while (pos < text.size() && Alive(control)) {
      char32_t ch = utf8::Next(text, pos);
      if (ch == '\n' || ch == '\r') {
        if (ch == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        KeyStroke(control, vbKeyReturn, 0, vbKeyReturn);
        continue;
      }
      int code = 0, shift = 0;
      if (ch >= 'a' && ch <= 'z')
        code = static_cast<int>(ch - 'a' + 'A');
      else if (ch >= 'A' && ch <= 'Z') {
        code = static_cast<int>(ch);
        shift = vbShiftMask;
      } else if ((ch >= '0' && ch <= '9') || ch == ' ')
        code = static_cast<int>(ch);
      KeyStroke(control, code, shift, static_cast<int>(ch));
    }
  });
}

void Key(Control& control, int keyCode, int shift) {
  DispatchInput([&] {
    if (!control.composition().empty()) return;
    FocusIfPossible(control);
    if (Menu* m = ShortcutMenu(control.form(), keyCode, shift)) {
      m->Click.raise();
      return;
    }
    if ((shift & (vbAltMask | vbCtrlMask)) == vbAltMask) {
      if (Label* l = LabelWithAccessKey(control.form(), keyCode)) {
        if (Control* next = AfterInTabOrder(*l)) FocusIfPossible(*next);
        return;
      }
    }
    KeyStroke(control, keyCode, shift, CharOfKey(keyCode, shift));
  });
}

void Edit(Control& control, std::string text) {
  DispatchInput([&] { control.userEdit(std::move(text)); });
}

void Select(Control& control, int start, int length) {
  DispatchInput([&] { control.userSelect(start, length); });
}

void Compose(Control& control, std::string preedit) {
  if (control.editField()) control.setComposition(std::move(preedit));
}

void CommitText(Control& control, std::string_view text, int replaceFrom, int replaceLength) {
  const EditText* field = control.editField();
  if (!field) return;
  control.setComposition("");
  DispatchInput([&] {
    if (replaceFrom != 0 || replaceLength > 0) {
      int from = std::max(0, field->selStart() + replaceFrom);
      control.userSelect(from, std::max(0, replaceLength));
      if (field->selLength() > 0 && text.empty()) control.userKey(vbKeyDelete, 0);
    }
    const bool breaksLines = control.kind() == Kind::TextBox && static_cast<TextBox&>(control).multiLine();
    std::size_t pos = 0;
    while (pos < text.size() && Alive(control)) {
      char32_t ch = utf8::Next(text, pos);
      if (ch == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
      if (ch == '\r' || ch == '\n') {
        if (breaksLines) KeyStroke(control, 0, 0, vbKeyReturn);
      } else if (ch >= 0x20 && ch != 0x7F) {
        KeyStroke(control, 0, 0, static_cast<int>(ch));
      }
    }
  });
}

void SelectItem(ListControl& list, int index) {
  DispatchInput([&] {
    FocusIfPossible(list);
    if (Alive(list)) list.setListIndex(index);
  });
}

void Scroll(ScrollBar& bar, int value) {
  DispatchInput([&] { bar.setValue(value); });
}

void MenuChoose(Menu& item) {
  DispatchInput([&] {
    std::vector<Menu*> chain;
    for (Menu* m = &item; m; m = m->parentMenu()) chain.insert(chain.begin(), m);
    for (Menu* m : chain) {
      if (!Alive(item) || !IsInteractive(*m) || m->isSeparator()) return;
      m->Click.raise();
    }
  });
}

void CloseForm(Form& form) {
  DispatchInput([&] { FormsRuntime::unload(form, vbFormControlMenu); });
}

void ResizeForm(Form& form, int width, int height) {
  DispatchInput([&] { form.move(form.left(), form.top(), width, height); });
}

void MoveForm(Form& form, int left, int top) {
  DispatchInput([&] { form.move(left, top); });
}

void SetWindowState(Form& form, int state) {
  DispatchInput([&] { form.setWindowState(state); });
}

void Activate(Form& form) {
  DispatchInput([&] {
    if (form.isLoaded() && FormsRuntime::get().activeForm() != &form) FormsRuntime::activate(form);
  });
}

void ScrollThumb(ScrollBar& bar, int value, bool released) {
  DispatchInput([&] { bar.userThumb(value, released); });
}

void Paint(Object& target) {
  DispatchInput([&] {
    if (!Alive(target)) return;
    if (target.kind() == Kind::Form && !static_cast<Form&>(target).autoRedraw())
      static_cast<Form&>(target).Paint.raise();
    if (target.kind() == Kind::PictureBox && !static_cast<PictureBox&>(target).autoRedraw())
      static_cast<PictureBox&>(target).Paint.raise();
  });
}

void TimerFired(TimerControl& timer) {
  DispatchInput([&] {
    if (Alive(timer) && timer.running()) timer.Timer.raise();
  });
}

}  // namespace input
}  // namespace fh
