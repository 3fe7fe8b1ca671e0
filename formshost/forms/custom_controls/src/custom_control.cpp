/*
 * Hosts a control from a loadable control library inside the forms model. The constructor finds
 * the library's model, creates a top-level window that stands for the form, creates the control in
 * it and attaches two callbacks: the control's events go to raiseEvent, its mouse messages to
 * mouseMessage, and both raise the forms' events. In the other direction, set, setCaption,
 * sendFont and propertyChanged carry property changes to the control, and forwardMouse carries the
 * run time's own mouse input. The flags inMouseMessage_ and quietMouse_ keep the two mouse paths
 * from feeding each other. Static initialisation registers the script verb `tab`.
 */
#include "formshost/forms/custom_control.h"

#include <unistd.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "capture_script.h"
#include "formshost/ctlhost_host.h"
#include "formshost/dc_backend.h"
#include "formshost/forms/application.h"
#include "formshost/forms/form.h"
#include "formshost/forms/script.h"
#include "formshost/forms/script_input.h"
#include "formshost/forms/user_input.h"
#include "formshost/program_files.h"
#include "formshost/runtime_error.h"
#include "formshost/system_colors.h"
#include "formshost/units.h"

namespace fh {

namespace {

constexpr int kErrDllLoad = 48;

// Each library is loaded once per process, by the path it was asked for.
const MODEL* ModelOf(const std::string& library, const std::string& className) {
  // The key is the name as passed, so a bare name and a full path to the same file are two
  // entries. When loading throws, no entry is made and the next control tries again.
  static std::map<std::string, int> loaded;
  if (!loaded.count(library)) {
    // A bare name such as "libpelix.so" is looked for in the private library directory; a name
    // with a slash is used as it stands.
    const std::string path =
        library.find('/') == std::string::npos ? (PrivateLibraryDirectory() / library).string() : library;
    try {
      loaded[library] = LoadControlLibrary(path);
    } catch (const std::exception& e) {
      throw RuntimeError(kErrDllLoad, "'" + library + "' を読み込めません。");
    }
  }
  const MODEL* model = FindModel(className);
  // The comparison is exact: a model whose name differs from the wanted one, if only in case,
  // counts as not found.
  if (!model || className != model->npszClassName)
    throw RuntimeError(kErrDllLoad, "'" + className + "' は '" + library + "' にありません。");
  return model;
}

// Errors escaping the control library's events go to the forms' message box.
void RouteHostErrors() {
  // The error is thrown again inside Dispatch so that it takes the way of an error thrown by an
  // event handler.
  SetErrorReporter([](const RuntimeError& e) { Dispatch([&] { throw e; }); });
}

// Runs the model's events for a call from inside the control library. Their
// run-time errors are reported by the events themselves (fh::Dispatch); what
// may still come out is the program's End inside a nested event, which stops
// here as at the end of a user action: nothing unwinds through the library.
template <class F>
void Contained(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

// At least 1, so that a control of no width or height still gets a window of a valid size. 9135
// twips give 609 pixels.
int Pixels(int twips) { return std::max(1, TwipsToPixels(twips)); }

// What the host window standing for the form answers: the control's colours
// in its paint DC (WM_CTLCOLOR).
constexpr std::uint16_t kStdClick = 0xFFFF, kStdDblClick = 0xFFFE, kStdDragDrop = 0xFFFD, kStdDragOver = 0xFFFC;

}  // namespace

CustomControl::CustomControl(Object* parent, std::string name, std::string library, std::string className, int index)
    : Control(parent, std::move(name), index), library_(std::move(library)), className_(std::move(className)) {
  const MODEL* model = ModelOf(library_, className_);
  model_ = model;
  RouteHostErrors();
  form_ = CreateTopWindow(Pixels(widthTwips()), Pixels(heightTwips()));
  SetMessageHandler(static_cast<HWND>(form_), [this](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
    if (msg != WM_CTLCOLOR) return 0;
    SetTextColor(static_cast<HDC>(wp), ResolveColor(foreColor()));
    Color back = ResolveColor(backColor());
    // The brush is kept between paints and made again when the back colour has changed. It stays
    // owned by this object: the control merely paints with the returned handle, so it must not be
    // deleted before it is replaced here or the control is gone.
    if (!brush_ || brushColor_ != back) {
      if (brush_) DeleteObject(static_cast<HGDIOBJ>(brush_));
      brush_ = CreateSolidBrush(back);
      brushColor_ = back;
    }
    return brush_;
  });
  hctl_ = CreateControl(model, static_cast<HWND>(form_), Pixels(widthTwips()), Pixels(heightTwips()));
  // Both callbacks hold `this`, so the control must not outlive this object; the destructor
  // destroys it first. They are attached after CreateControl, so they hear nothing of the creation
  // itself.
  SetEventHandler(hctl_, [this](std::uint16_t i) { Contained([&] { raiseEvent(i); }); });
  SetDefaultMouseHandler(hctl_,
                         [this](UINT msg, WPARAM wp, LPARAM lp) { Contained([&] { mouseMessage(msg, wp, lp); }); });
  sendFont();
}

// The control goes before the window it lives in, and the font and brush go last because the
// control may use them until it is destroyed.
CustomControl::~CustomControl() {
  DestroyControl(hctl_);
  DestroyWindow(static_cast<HWND>(form_));
  if (font_) DeleteObject(static_cast<HGDIOBJ>(font_));
  if (brush_) DeleteObject(static_cast<HGDIOBJ>(brush_));
}

std::string CustomControl::caption() const { return fh::Caption(hctl_); }

void CustomControl::setCaption(std::string text) {
  if (text == caption()) return;
  fh::SetCaption(hctl_, text);
  changed(prop::Caption);
}

// Returns the position in the model's zero-terminated property list, the index that GetProperty
// and SetProperty take, or -1. Standard entries are passed over but still counted. Case is
// ignored, so "tabwidth" finds TabWidth. The sizes are compared first because std::equal reads as
// many characters of `name` as `own` has.
int CustomControl::propertyIndexOf(std::string_view name) const {
  auto* model = static_cast<const MODEL*>(model_);
  for (int i = 0; model->npproplist && model->npproplist[i] != 0; ++i) {
    PROPLISTENTRY e = model->npproplist[i];
    if (!FH_IS_STD_ENTRY(e)) {
      std::string_view own = reinterpret_cast<const PROPINFO*>(e)->npszName;
      if (own.size() == name.size() && std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          }))
        return i;
    }
  }
  return -1;
}

std::int32_t CustomControl::get(std::string_view name) const {
  int i = propertyIndexOf(name);
  if (i < 0) throw RuntimeError(kErrNotSupported);
  return fh::GetProperty(hctl_, i);
}

void CustomControl::set(std::string_view name, std::int32_t value) {
  int i = propertyIndexOf(name);
  if (i < 0) throw RuntimeError(kErrNotSupported);
  auto* p = reinterpret_cast<const PROPINFO*>(static_cast<const MODEL*>(model_)->npproplist[i]);
  // A property that cannot be read at run time has no earlier value to compare, so each accepted
  // write to it counts as a change. For the others the value is read back after the write: setting
  // CurrTab to 3 when it is 3 already notifies nobody.
  std::int32_t before = (p->fl & PF_fNoRuntimeR) ? 0 : fh::GetProperty(hctl_, i);
  fh::SetProperty(hctl_, i, value);  // 380 when refused
  if ((p->fl & PF_fNoRuntimeR) || fh::GetProperty(hctl_, i) != before) changed(prop::CustomProperty);
}

// Puts back saved values without throwing for names the model lacks: these come first in the
// result, followed by the properties the control refused. It goes through RestoreProperties
// instead of set, so it can also give FirstTab, which cannot be written at run time. One change
// notice covers the whole batch.
std::vector<std::string> CustomControl::restore(const std::vector<std::pair<std::string, std::int32_t>>& saved) {
  std::vector<SavedProperty> values;
  std::vector<std::string> refused;
  auto* model = static_cast<const MODEL*>(model_);
  for (const auto& [name, v] : saved) {
    int i = propertyIndexOf(name);
    if (i < 0) {
      refused.push_back(name);
      continue;
    }
    values.push_back({i, v});
  }
  for (int i : RestoreProperties(hctl_, values))
    refused.push_back(reinterpret_cast<const PROPINFO*>(model->npproplist[i])->npszName);
  changed(prop::CustomProperty);
  return refused;
}

std::vector<std::string> CustomControl::customProperties() const {
  std::vector<std::string> out;
  auto* model = static_cast<const MODEL*>(model_);
  for (int i = 0; model->npproplist && model->npproplist[i] != 0; ++i) {
    PROPLISTENTRY e = model->npproplist[i];
    if (FH_IS_STD_ENTRY(e)) continue;
    auto* p = reinterpret_cast<const PROPINFO*>(e);
    // Properties that cannot be read at run time are left out, so the names returned here can be
    // passed to get.
    if (!(p->fl & PF_fNoRuntimeR)) out.push_back(p->npszName);
  }
  return out;
}

bool CustomControl::getSpecialProperty(std::string_view name, Value& out) const {
  int i = propertyIndexOf(name);
  if (i < 0) return false;
  auto* p = reinterpret_cast<const PROPINFO*>(static_cast<const MODEL*>(model_)->npproplist[i]);
  std::int32_t v = fh::GetProperty(hctl_, i);
  // The low byte of the flags holds the data type; the bits above it are options such as
  // PF_fNoRuntimeR. The type decides how the raw 32-bit number is shown: FrontTabColor becomes a
  // colour printed as &H00C0C0C0, and Style3D, stored as -1, becomes True.
  switch (p->fl & 0xFF) {
    case DT_BOOL:
      out = Value(v != 0);
      break;
    case DT_COLOR:
      out = Value::color(static_cast<Color>(v));
      break;
    default:
      out = Value(static_cast<int>(v));
  }
  return true;
}

bool CustomControl::setSpecialProperty(std::string_view name, const Value& value) {
  // An unknown name gives false here, whereas set would throw for it. A known name with a bad
  // value still throws from set.
  if (propertyIndexOf(name) < 0) return false;
  // True is stored as -1 and False as 0, the Basic convention; other values are converted to an
  // integer.
  std::int32_t v = value == Value(true) ? -1 : value == Value(false) ? 0 : static_cast<std::int32_t>(value.toInteger());
  set(name, v);
  return true;
}

void CustomControl::sendFont() {
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading. Points become pixels
  // at 96 dpi: 12 points give 12 * 96 / 72 = 16, so -16; 9 points give -12.
  lf.lfHeight = static_cast<int16_t>(-std::lround(font().size * 96 / 72));
  lf.lfWeight = font().bold ? 700 : 400;
  lf.lfItalic = font().italic;
  lf.lfUnderline = font().underline;
  lf.lfStrikeOut = font().strikethru;
  lf.lfCharSet = 128;  // Shift-JIS character set, as the programs' fonts are
  SetFaceName(lf, font().name);
  // The old font is deleted after the control has received the new one, so the control never holds
  // a deleted handle.
  HFONT old = static_cast<HFONT>(font_);
  font_ = CreateFontIndirect(&lf);
  fh::SetFont(hctl_, static_cast<HFONT>(font_));
  if (old) DeleteObject(old);
  InvalidateRect(ControlWindow(hctl_), nullptr, 1);
}

void CustomControl::propertyChanged(PropertyId property) {
  // Until the control is created there is nothing to pass on; the constructor then reads the size
  // and sends the font itself.
  if (!hctl_) return;
  if (property == prop::Font) {
    sendFont();
  } else if (property == prop::Width || property == prop::Height) {
    // The standing-in form window and the control's window must keep the same size, so both are
    // set.
    SetClientSize(static_cast<HWND>(form_), Pixels(widthTwips()), Pixels(heightTwips()));
    SetClientSize(ControlWindow(hctl_), Pixels(widthTwips()), Pixels(heightTwips()));
    InvalidateRect(ControlWindow(hctl_), nullptr, 1);
  } else if (property == prop::BackColor || property == prop::ForeColor) {
    // Colours are not sent. The repaint makes the control ask for them with WM_CTLCOLOR, which the
    // constructor's handler answers from the current properties.
    InvalidateRect(ControlWindow(hctl_), nullptr, 1);
  }
}

void CustomControl::raiseEvent(std::uint16_t index) {
  auto* model = static_cast<const MODEL*>(model_);
  if (!model->npeventlist) return;
  // The list ends with a zero entry and carries no length, so it is walked up to `index` before
  // that entry is read. An index at or past the end raises nothing.
  for (int i = 0; i <= index; ++i)
    if (model->npeventlist[i] == 0) return;
  EVENTLISTENTRY e = model->npeventlist[index];
  if (FH_IS_STD_ENTRY(e)) {
    if (e == kStdClick) Click.raise();
    if (e == kStdDblClick) DblClick.raise();
    (void)kStdDragDrop;
    (void)kStdDragOver;
    return;
  }
  // The library's own events are matched by exact name; those without a counterpart here are
  // dropped.
  std::string_view name = reinterpret_cast<const EVENTINFO*>(e)->npszName;
  if (name == "Change") Change.raise();
  if (name == "TopChange") TopChange.raise();
}

// Turns a mouse message from the control into forms events. While quietMouse_ is set the message
// came from forwardMouse, and the run time raises the events itself, so nothing is raised here.
void CustomControl::mouseMessage(unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
  if (quietMouse_) return;
  // The flag tells forwardMouse that the input started in the control. Restore puts back the
  // earlier value on every way out, an exception included, so the end of a nested message does not
  // clear the flag for the outer one.
  bool outer = std::exchange(inMouseMessage_, true);
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{inMouseMessage_, outer};
  // x is the low word and y the high word, both signed: 0xFFFF means -1, one pixel left of the
  // control, as can happen while the mouse is captured.
  double x = TwipsToScale(container(), PixelsToTwips(static_cast<int16_t>(lp & 0xFFFF)));
  double y = TwipsToScale(container(), PixelsToTwips(static_cast<int16_t>((lp >> 16) & 0xFFFF)));
  // The bits are the MK_ flags of the message: wp = 5 is the left button with Shift held.
  int buttons = ((wp & 1) ? vbLeftButton : 0) | ((wp & 2) ? vbRightButton : 0) | ((wp & 0x10) ? vbMiddleButton : 0);
  int shift = ((wp & 4) ? vbShiftMask : 0) | ((wp & 8) ? vbCtrlMask : 0);
  switch (msg) {
    case WM_MOUSEMOVE:
      input::MouseMove(*this, buttons, shift, x, y);
      return;
    case WM_LBUTTONDOWN:
      afterDblClk_ = false;
      pressed_ = true;
      input::MouseDown(*this, vbLeftButton, shift, x, y);
      return;
    case WM_RBUTTONDOWN:
      input::MouseDown(*this, vbRightButton, shift, x, y);
      return;
    case WM_LBUTTONUP: {
      // Click needs a press that this control saw and no double-click in between. Down, up,
      // double-click, up therefore gives MouseDown, MouseUp, Click, DblClick, MouseUp: the
      // double-click message clears pressed_, so the last release raises no second Click.
      bool click = pressed_ && !afterDblClk_;
      pressed_ = false;
      afterDblClk_ = false;
      input::MouseUp(*this, vbLeftButton, shift, x, y);
      // The MouseUp handler may have unloaded the form, in which case Click is not raised.
      if (click && form().isLoaded()) Click.raise();
      return;
    }
    case WM_RBUTTONUP:
      input::MouseUp(*this, vbRightButton, shift, x, y);
      return;
    case WM_LBUTTONDBLCLK:
      afterDblClk_ = true;
      pressed_ = false;
      DblClick.raise();
      return;
    default:
      return;
  }
}

bool CustomControl::canFocus() const { return (static_cast<const MODEL*>(model_)->fl & 0x02) != 0; }

// The run time's own mouse input (a script's click, press or release) reaches
// the control as the window's would, before MouseDown and MouseUp: a press on
// a tab raises Change first. A message the control passed on itself is not
// sent back to it.
void CustomControl::forwardMouse(unsigned msg, std::uintptr_t wp, double x, double y) {
  if (inMouseMessage_) return;
  int px = TwipsToPixels(ScaleToTwips(container(), x)), py = TwipsToPixels(ScaleToTwips(container(), y));
  RunPendingPaints();  // the hit tests use the layout of the last paint
  // Silences mouseMessage during the send, or MouseDown and MouseUp would be raised twice. The
  // control's own events, such as Change, still come through raiseEvent.
  bool quiet = std::exchange(quietMouse_, true);
  SendToControl(hctl_, msg, wp, MAKELONG(px, py));
  quietMouse_ = quiet;
}

void CustomControl::userPress(int button, double x, double y) {
  if (button == vbLeftButton) forwardMouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  if (button == vbRightButton) forwardMouse(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
}

// The button flag is 0 here because the button is already up when a release is reported. As with
// userPress, buttons other than left and right send nothing.
void CustomControl::userRelease(int button, double x, double y) {
  if (button == vbLeftButton) forwardMouse(WM_LBUTTONUP, 0, x, y);
  if (button == vbRightButton) forwardMouse(WM_RBUTTONUP, 0, x, y);
}

// Takes pixels within the control. Unlike forwardMouse it leaves quietMouse_ alone, so
// mouseMessage raises the whole sequence, for instance Change, MouseDown, MouseUp, Click. The
// second press of a double-click is sent as WM_LBUTTONDBLCLK in place of a button-down.
void CustomControl::userClickAt(int x, int y, bool twice) {
  RunPendingPaints();  // the hit tests use the layout of the last paint
  HWND w = ControlWindow(hctl_);
  SendMessage(w, WM_LBUTTONDOWN, 1, MAKELONG(x, y));
  SendMessage(w, WM_LBUTTONUP, 0, MAKELONG(x, y));
  if (!twice) return;
  SendMessage(w, WM_LBUTTONDBLCLK, 1, MAKELONG(x, y));
  SendMessage(w, WM_LBUTTONUP, 0, MAKELONG(x, y));
}

// Finds the middle of a tab in control pixels, or returns false when that point is not on show.
// With TabWidth 1100 (73 pixels), TabHeight 360 (24 pixels) and FirstTab 1, tab 2 lies 73 + 36 =
// 109 along the row and 12 across it.
bool CustomControl::tabPoint(int tab, int& x, int& y) const {
  int first = get("FirstTab"), tabs = get("Tabs"), position = get("Position");
  int w = TwipsToPixels(get("TabWidth")), h = TwipsToPixels(get("TabHeight"));
  if (tab < first || tab > tabs || w < 1 || h < 1) return false;
  int along = (tab - first) * w + w / 2, across = h / 2;
  int cw = Pixels(widthTwips()), ch = Pixels(heightTwips());
  // In positions 2 and 3 the tabs run down a side, so the row is as long as the control is high.
  int length = position >= 2 ? ch : cw;
  // Once tabs are scrolled off or do not fit, 38 pixels at the end of the row belong to the scroll
  // buttons. With 8 tabs of 73 pixels in a 200-pixel row the limit is 162: tab 2 at 109 is found,
  // tab 8 at 547 is not.
  if (along >= length - (first > 1 || tabs * w > length ? 38 : 0)) return false;
  switch (position) {
    case 1:
      x = along, y = ch - 1 - across;
      break;
    case 2:
      x = across, y = along;
      break;
    case 3:
      x = cw - 1 - across, y = along;
      break;
    default:
      x = along, y = across;
  }
  return true;
}

// Adds Caption to the table of Control. The library's own properties depend on the loaded model,
// so they are not listed here but found by getSpecialProperty and setSpecialProperty.
const PropertyTable& CustomControl::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(),
                                   {
                                       Member<&CustomControl::caption, &CustomControl::setCaption>(prop::Caption),
                                   }};
  return table;
}

namespace {

CustomControl& CustomOf(Object& target) {
  auto* c = dynamic_cast<CustomControl*>(&target);
  if (!c) throw std::invalid_argument(target.name() + " is no custom control");
  return *c;
}

// The whole word must be a number: for "3x" stoi stops after one character and the word is
// refused. Its exceptions for no number and for overflow are both logic_error, so they end in the
// same message.
int TabNumber(const std::string& word) {
  try {
    std::size_t used = 0;
    int v = std::stoi(word, &used);
    if (used == word.size()) return v;
  } catch (const std::logic_error&) {
  }
  throw std::invalid_argument("\"" + word + "\" is not a number");
}

// Scripts: `tab Form.Pelix1 N` clicks tab N as the user would.
const bool kTabVerb = [] {
  RegisterCaptureScriptCommand();
  RegisterScriptVerb("tab", 1, [](Object& target, const std::vector<std::string>& words) {
    CustomControl& c = CustomOf(target);
    int n = TabNumber(words[0]), x = 0, y = 0;
    // The point is worked out before any input is made, so a tab out of view ends in an error
    // without a click.
    if (!c.tabPoint(n, x, y)) throw std::invalid_argument("tab " + words[0] + " of " + c.name() + " is not shown");
    ScriptInputInUse().clickPixel(c, x, y, [&c, x, y] {
      input::Focus(c);
      c.userClickAt(x, y);
    });
  });
  return true;
}();

}  // namespace

}  // namespace fh
