// What the user does, as a front end reports it. Each entry point updates the
// model and raises the events in the order the old run time raised them;
// handlers run through fh::Dispatch. Positions are in twips of the control.
#pragma once

#include <string>
#include <string_view>

namespace fh {

class Object;
class Control;
class Form;
class Menu;
class TimerControl;
class TextBox;
class ListControl;
class ScrollBar;

namespace input {

// Moves the focus (LostFocus on the old control, GotFocus on the new one).
void Focus(Control& control);
// A click with the left button in the middle of the object: focus (when it can
// take it), MouseDown, MouseUp, then what the kind does (a check box toggles, an
// option button is set, both through their Value, which raises Click) and Click.
void Click(Object& target);
// The same at a point of the object (the scale of its mouse events); the kind
// acts on the press first (a grid moves its current cell to the point).
void ClickAt(Object& target, double x, double y);
// MouseDown, MouseUp, Click, DblClick, MouseUp.
void DblClick(Object& target);
void DblClickAt(Object& target, double x, double y);
void MouseDown(Object& target, int button, int shift, double x, double y);
void MouseUp(Object& target, int button, int shift, double x, double y);
void MouseMove(Object& target, int button, int shift, double x, double y);
// The pointer left the object: MouseLeave.
void MouseLeave(Object& target);
// Types text (UTF-8) into the focused-to-be control as keystrokes: for each
// character KeyDown (keys of the keyboard only), KeyPress, the edit (text box
// or combo box: replaces the selection, Change), KeyUp. "\r" or "\n" is Enter
// (as input::Key has it: a focused command button, a line break in a
// multi-line text box, else the form's default button).
void TypeText(Control& control, std::string_view text);
// A key by code (vbKeyReturn, vbKeyBack, vbKeyDelete, vbKeyLeft, ..., F-keys)
// with the shift state: menu shortcuts first, then the access keys of labels
// (Alt+key: the focus moves to the next control in tab order after the label),
// then KeyDown, KeyPress where the key makes a character, the edit, KeyUp.
// Enter presses a focused command button, else breaks the line of a multi-line
// text box, else presses the form's default button; Esc its cancel button;
// Space presses a focused button or check box; arrows and page keys move list
// boxes and scroll bars; a typed character picks the next item of a list
// starting with it. A text box takes no more than its MaxLength.
void Key(Control& control, int keyCode, int shift = 0);
// The user edited the text another way (paste, IME): the text changes, Change.
// What it inserted into a text box is cut to the box's MaxLength.
void Edit(Control& control, std::string text);
// The user moved the caret or the selection of an edit field (no event).
void Select(Control& control, int start, int length);
// An input method shows `preedit` in the control's edit field while the user
// composes ("" ends the composition): no event, the text stays as it is, and
// the keys typed meanwhile are the input method's (key and typeText do nothing).
void Compose(Control& control, std::string preedit);
// An input method commits `text` into the control's edit field, where it
// replaces `replaceLength` characters from `replaceFrom` characters after the
// caret (0, 0: the selection). The composition ends, and each character is
// typed as a key of it would be: KeyPress (a handler may change or swallow it),
// the edit, Change. No KeyDown or KeyUp, which belong to keys of the keyboard.
// A line break breaks the line of a multi-line text box and is left out
// elsewhere: a commit never presses a button. The focus stays where it is.
void CommitText(Control& control, std::string_view text, int replaceFrom = 0, int replaceLength = 0);
// The user picked an item of a list or combo box (Click).
void SelectItem(ListControl& list, int index);
// The user moved a scroll bar (Change).
void Scroll(ScrollBar& bar, int value);
// The user drags the bar's thumb to `value`: Scroll while it moves, Change
// once when it is let go (`released`) at another value than it started.
void ScrollThumb(ScrollBar& bar, int value, bool released);
// The window of a form or picture box needs repainting: Paint, unless the
// object keeps its drawings itself (AutoRedraw).
void Paint(Object& target);
// A menu item chosen: Click of each enclosing menu (the menus opening), then of
// the item, while they are enabled and visible.
void MenuChoose(Menu& item);
// The user closes a form through its frame (QueryUnload with vbFormControlMenu).
void CloseForm(Form& form);
void ResizeForm(Form& form, int width, int height);  // outer size in twips
void MoveForm(Form& form, int left, int top);
void SetWindowState(Form& form, int state);
void Activate(Form& form);  // Deactivate of the form that was active, then Activate
// A timer's period elapsed.
void TimerFired(TimerControl& timer);

}  // namespace input

// Reads a key name as scripts and menu shortcuts write it: "Enter", "Back",
// "Tab", "Esc", "Space", "Del", "Ins", "Home", "End", "Left", "Right", "Up",
// "Down", "PgUp", "PgDn", "F1".."F12", a letter or digit, each optionally after
// "Shift+", "Ctrl+", "Alt+" (any case). False for anything else.
bool ParseKey(std::string_view name, int& keyCode, int& shift);

// The key code of a caption's access key ("日付(&D)" gives 'D'; "&&" is a
// plain "&"); 0 when it has none or it is no letter or digit.
int AccessKeyOf(std::string_view caption);

// Whether the user can reach the object now: its form is loaded and shown, and
// it and every container up to the form are visible and enabled.
bool IsInteractive(Object& target);

// Key codes.
inline constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
                     vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35,
                     vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45,
                     vbKeyDelete = 46, vbKeyF1 = 112;  // F2..F12 follow F1

}  // namespace fh
