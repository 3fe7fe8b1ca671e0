// Drives the Qt front end from tests without Qt in the test: an offscreen
// session, what the widgets of model objects show, and real input on them.
//
//   fh::forms_qt::OffscreenSession session;
//   fh::TheForm<MainForm>().show();
//   fh::forms_qt::ClickWidget(fh::TheForm<MainForm>().Command1);
//   EXPECT_EQ(fh::forms_qt::ShownText(fh::TheForm<MainForm>().Label1), "...");
//
// The functions act on the widgets of the QtFrontEnd in use and throw
// std::logic_error when it is not one, or when the object has no widget.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formshost/forms/accessible.h"

namespace fh {
class Object;
class Form;
}  // namespace fh

namespace fh::forms_qt {

class QtFrontEnd;

// A rectangle in pixels: position in the parent widget and size.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const PixelRect& r);  // "x,y w×h"

// For its lifetime: QT_QPA_PLATFORM=offscreen unless set, a QApplication
// (the one already made, if any, is used), a QtFrontEnd as the current front
// end. The end of the session ends the program (fh::End), restores the
// headless front end and removes what the session made.
class OffscreenSession {
 public:
  OffscreenSession();
  ~OffscreenSession();
  OffscreenSession(const OffscreenSession&) = delete;
  OffscreenSession& operator=(const OffscreenSession&) = delete;

  QtFrontEnd& frontEnd();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The text the widget shows, UTF-8: a label's or button's caption, a text or
// combo box's text, a frame's title; for a form its window title.
std::string ShownText(const Object& object);
// The widget's geometry in its parent (for a form: the window's).
PixelRect WidgetRect(const Object& object);
std::string WindowTitle(const Form& form);
// Whether the widget (for a form: its window) is visible on screen.
bool IsShown(const Object& object);
// The name and role the accessibility interface reports for the widget.
std::string AccessibleNameOf(const Object& object);
AccessibleRole AccessibleRoleOf(const Object& object);
// Its children (the tabs of a tab row): each name, " (selected)" added for
// the selected one.
std::vector<std::string> AccessibleChildrenOf(const Object& object);
// Every visible control of the form with a role whose widget reports no name
// (lines, shapes, empty labels and images that are no picture buttons need none) or another role than its kind's,
// as "Name(index): what is wrong".
std::vector<std::string> AccessibilityProblems(const Form& form);
// Pairs of controls the design lays on top of each other on purpose, each
// named as "Label4(3)" or, for every element of an array, "Label4"; a control
// paired with kPastTheEdge may reach past the edge of its form or container.
using Overlaps = std::vector<std::pair<std::string, std::string>>;
inline constexpr const char* kPastTheEdge = "(past the edge)";
// What a user would see wrong in the form's window, each as "Name(i): what":
// a caption, label or button text larger than the inner rectangle of its
// control by the font's metrics (a one-line text box: a line higher than the
// box; multi-line boxes and lists are not measured), a visible control
// outside its form or container or over a sibling not in `overlaps`, a
// window larger than 1024 × 768, a maximise button the form does not have,
// and the AccessibilityProblems.
std::vector<std::string> WindowProblems(const Form& form, const Overlaps& overlaps = {});
// Whether the form's window carries a maximise button.
bool HasMaximizeButton(const Form& form);
// What a row of a window-check table expects of its form.
struct FormExpectations {
  Overlaps overlaps;          // controls meant to lie over each other
  bool maximise = false;      // the window has a maximise button
  bool escapeCloses = false;  // Esc closes it, as its Cancel would
};
// A form checked as a user meets it in its real window: its WindowProblems,
// its maximise button and, last, Esc when it is to close the form. Returns the
// problems, one a line ("" when there is none). With FORM_CHECKS_PNG set, a
// picture of the form is saved in that folder as `pictureName`.png first.
std::string FormAsAUserMeetsIt(Form& form, const FormExpectations& expected, const std::string& pictureName);
// A left click in the middle of the widget, as mouse press and release events.
void ClickWidget(const Object& object);
// Writes what the form's window shows to a picture file (PNG by its name); false on failure.
bool SaveWindowPicture(const Form& form, const std::string& file);
// A left click at (x, y) pixels of the widget (negative: its middle).
void ClickWidgetAt(const Object& object, int x, int y);
// Each character as a key press and release on the widget; "\n" or "\r"
// presses Return, "\b" Backspace.
void TypeIntoWidget(const Object& object, std::string text);
// Waits (up to 5 s) until the window system shows the form's window, and
// paints it: a compositor (Wayland) shows a window only some time after it
// was asked to. False when it was not shown in time.
bool WaitUntilDrawn(const Form& form);
// An input method on the widget, which takes the keyboard focus first (its
// window becomes the active one): ComposeInWidget shows a composition in it,
// CommitInWidget commits text and ends the composition.
void ComposeInWidget(const Object& object, const std::string& preedit);
void CommitInWidget(const Object& object, const std::string& text);
// Puts text on the desktop's clipboard and presses Ctrl+V in the widget, which
// takes the keyboard focus first.
void PasteIntoWidget(const Object& object, const std::string& text);
// A key (vbKeyUp, vbKeyDown, vbKeyLeft, vbKeyRight, vbKeyReturn, vbKeyTab,
// vbKeySpace, vbKeyEscape) pressed and let go on the widget that has the focus in the
// form's window, as the keyboard gives it.
void PressKeyInWindow(const Form& form, int keyCode);
// Runs the events and deferred deletions pending now.
void ProcessEvents();

}  // namespace fh::forms_qt
