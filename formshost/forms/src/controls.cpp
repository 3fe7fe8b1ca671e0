// The simple standard controls: label, picture box, image, check box, option
// button, command button, frame, scroll bars, line, shape, timer, menu.
#include "formshost/forms/controls.h"

#include <algorithm>

#include "formshost/forms/form.h"
#include "formshost/forms/user_input.h"
#include "formshost/units.h"
#include "runtime.h"

namespace fh {

namespace {

constexpr Color kButtonFace = 0x8000000F, kButtonText = 0x80000012;
constexpr Color kWindow = 0x80000005, kWindowText = 0x80000008;

// Both ends are allowed. Setters call this before storing, so a refused value leaves the property
// as it was.
void CheckRange(int v, int lo, int hi) {
  if (v < lo || v > hi) ThrowFormsError(380);
}

}  // namespace

// ---- Label --------------------------------------------------------------------

Label::Label(Object* parent, std::string name, int index)
    : Captioned(parent, std::move(name), index, kButtonFace, kWindowText) {}

void Label::setAlignment(int a) {
  CheckRange(a, 0, 2);
  update(alignment_, a, prop::Alignment);
}
// No fitting call is needed here, because propertyChanged reacts to the AutoSize id.
void Label::setAutoSize(bool b) { update(autoSize_, b, prop::AutoSize); }

// AutoSize: the label takes the size of its caption in its font, measured as
// the windows measure it (with WordWrap the width stays and the height grows).
void Label::propertyChanged(PropertyId property) {
  // Setting the width and height below reports changes that lead back here; fitting_ stops that,
  // which matters with WordWrap, where a new width would start another fit.
  if (!autoSize_ || fitting_) return;
  // Only properties that alter the text's extent matter. Width counts just with WordWrap, because
  // it then decides where lines break.
  if (property != prop::Caption && property != prop::Font && property != prop::AutoSize && property != prop::WordWrap &&
      !(wordWrap_ && property == prop::Width))
    return;
  std::string shown;  // the caption without its access-key marks ("&&" shows "&")
  for (std::size_t i = 0; i < caption().size(); ++i) {
    if (caption()[i] == '&' && i + 1 < caption().size()) ++i;
    shown += caption()[i];
  }
  const Font& f = font();
  TextExtent size = ScreenTextMetrics().labelSize(f, shown, wordWrap_, TwipsToPixels(widthTwips()));
  // One pixel on each side: a text of 40 by 13 pixels needs a bordered label of 42 by 15.
  int border = borderStyle_ == 1 ? 2 : 0;
  fitting_ = true;
  // setWidth takes the container's units, so the pixels go through twips first. For a container
  // that counts in twips, at 15 twips to the pixel, 42 pixels become 630.
  setWidth(static_cast<int>(TwipsToScale(container(), PixelsToTwips(size.width + border))));
  setHeight(static_cast<int>(TwipsToScale(container(), PixelsToTwips(size.height + border))));
  fitting_ = false;
}
void Label::setBorderStyle(int b) {
  CheckRange(b, 0, 1);
  update(borderStyle_, b, prop::BorderStyle);
}
void Label::setBackStyle(int b) {
  CheckRange(b, 0, 1);
  update(backStyle_, b, prop::BackStyle);
}
void Label::setWordWrap(bool b) { update(wordWrap_, b, prop::WordWrap); }

const PropertyTable& Label::propertyTable() {
  static const PropertyTable table{&Captioned::propertyTable(),
                                   {
                                       Member<&Label::alignment, &Label::setAlignment>(prop::Alignment),
                                       Member<&Label::autoSize, &Label::setAutoSize>(prop::AutoSize),
                                       Member<&Label::borderStyle, &Label::setBorderStyle>(prop::BorderStyle),
                                       Member<&Label::backStyle, &Label::setBackStyle>(prop::BackStyle),
                                       Member<&Label::wordWrap, &Label::setWordWrap>(prop::WordWrap),
                                   }};
  return table;
}

// ---- PictureBox ---------------------------------------------------------------

PictureBox::PictureBox(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}

void PictureBox::setPicture(const Picture& p) {
  // The base class has to store the picture first, since fitPicture reads the stored one.
  DrawingArea::setPicture(p);
  fitPicture();
}
void PictureBox::setAutoSize(bool b) {
  // The flag must be stored before fitPicture tests it. Turning AutoSize off leaves the box at its
  // present size.
  update(autoSize_, b, prop::AutoSize);
  fitPicture();
}
void PictureBox::setBorderStyle(int b) {
  CheckRange(b, 0, 1);
  update(borderStyle_, b, prop::BorderStyle);
}
void PictureBox::cls() {
  DrawingArea::cls();
  // Clearing changes only the drawing, so the front end is asked to show it again.
  refresh();
}

// With AutoSize the box takes the picture's size (and its border).
void PictureBox::fitPicture() {
  const Picture& p = picture();
  // With no picture there is no size to take, and the box keeps its own.
  if (!autoSize_ || p.empty()) return;
  int border = borderStyle_ == 1 ? 2 : 0;
  // The position is passed back unchanged and only the size differs. A 100 by 50 pixel picture
  // makes a bordered box 102 by 52 pixels.
  Control::move(left(), top(), static_cast<int>(TwipsToScale(container(), PixelsToTwips(p.width() + border))),
                static_cast<int>(TwipsToScale(container(), PixelsToTwips(p.height() + border))));
}

// The inner area: the box without its one-pixel border.
DrawingArea::AreaState PictureBox::areaState() const {
  // The reverse of fitPicture: a bordered box 102 pixels wide leaves 100 for drawing, exactly the
  // picture that was fitted.
  int border = borderStyle_ == 1 ? 2 : 0;
  return AreaState{TwipsToPixels(widthTwips()) - border, TwipsToPixels(heightTwips()) - border, backColor(),
                   foreColor(), font()};
}

const PropertyTable& PictureBox::propertyTable() {
  // The drawing properties are placed on top of Control's table. ScaleWidth and ScaleHeight are
  // computed from the canvas and have no setter in this table.
  static const PropertyTable table{
      &DrawingProperties<PictureBox>(&Control::propertyTable()),
      {
          Member<&PictureBox::autoSize, &PictureBox::setAutoSize>(prop::AutoSize),
          Member<&PictureBox::borderStyle, &PictureBox::setBorderStyle>(prop::BorderStyle),
          {prop::ScaleWidth,
           [](const Object& o) { return Value(static_cast<const PictureBox&>(o).canvasScaleWidth()); }},
          {prop::ScaleHeight,
           [](const Object& o) { return Value(static_cast<const PictureBox&>(o).canvasScaleHeight()); }},
      }};
  return table;
}

// ---- Image --------------------------------------------------------------------

Image::Image(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}

bool Image::userEnter() {
  // Returning false tells the caller that Enter was not used here; only an image acting as a
  // button takes it.
  if (!pictureButton()) return false;
  userClick();
  return true;
}

void Image::userKey(int code, int ch) {
  (void)code;
  // The space is recognised by its character; the key code is not needed.
  if (pictureButton() && ch == ' ') userClick();
}

void Image::setPicture(const Picture& p) {
  // The second test catches an empty and a non-empty picture that compare as equal. An unchanged
  // picture is not reported, yet the fit below still runs and brings a resized image back to its
  // picture's size.
  if (!(picture_ == p) || picture_.empty() != p.empty()) {
    picture_ = p;
    changed(prop::Picture);
  }
  fitPicture();
}
void Image::setStretch(bool b) {
  update(stretch_, b, prop::Stretch);
  fitPicture();
}
void Image::setBorderStyle(int b) {
  CheckRange(b, 0, 1);
  update(borderStyle_, b, prop::BorderStyle);
}

// Without Stretch an image is as large as its picture.
void Image::fitPicture() {
  // A stretched image keeps its size and an empty picture has none to give.
  if (stretch_ || picture_.empty()) return;
  Control::move(left(), top(), static_cast<int>(TwipsToScale(container(), PixelsToTwips(picture_.width()))),
                static_cast<int>(TwipsToScale(container(), PixelsToTwips(picture_.height()))));
}

const PropertyTable& Image::propertyTable() {
  // Picture travels as text in this table: reading gives a description, while writing takes the
  // text as the argument of LoadPicture.
  static const PropertyTable table{
      &Control::propertyTable(),
      {
          {prop::Picture,
           [](const Object& o) { return Value(DescribePicture(static_cast<const Image&>(o).picture())); },
           [](Object& o, const Value& v) { static_cast<Image&>(o).setPicture(LoadPicture(v.toString())); }},
          Member<&Image::stretch, &Image::setStretch>(prop::Stretch),
          Member<&Image::borderStyle, &Image::setBorderStyle>(prop::BorderStyle),
      }};
  return table;
}

// ---- CheckBox -----------------------------------------------------------------

CheckBox::CheckBox(Object* parent, std::string name, int index)
    : Captioned(parent, std::move(name), index, kButtonFace, kWindowText) {}

void CheckBox::setValue(int v) {
  CheckRange(v, 0, 2);
  // Click is raised for assignments from code as well as for the user's click, but not when the
  // value stays the same.
  if (!update(value_, v, prop::Value)) return;
  Click.raise();
}
void CheckBox::setAlignment(int a) {
  CheckRange(a, 0, 1);
  update(alignment_, a, prop::Alignment);
}

// A user's click only switches between checked and unchecked; from the third state, 2, it goes to
// checked.
void CheckBox::userClick() { setValue(value_ == vbChecked ? vbUnchecked : vbChecked); }
void CheckBox::userKey(int, int ch) {
  if (ch == vbKeySpace) userClick();
}

const PropertyTable& CheckBox::propertyTable() {
  static const PropertyTable table{&Captioned::propertyTable(),
                                   {
                                       Member<&CheckBox::value, &CheckBox::setValue>(prop::Value),
                                       Member<&CheckBox::alignment, &CheckBox::setAlignment>(prop::Alignment),
                                   }};
  return table;
}

// ---- OptionButton -------------------------------------------------------------

OptionButton::OptionButton(Object* parent, std::string name, int index)
    : Captioned(parent, std::move(name), index, kButtonFace, kWindowText) {}

void OptionButton::setValue(bool v) {
  // Clearing a button raises no Click and does not select another one, so a group may have none
  // selected.
  if (!v) {
    update(value_, false, prop::Value);
    return;
  }
  // The buttons of one container form a group. The others are cleared before this one is set, so a
  // Click handler finds exactly the new choice selected.
  for (Control* c : form().controls()) {
    if (c == this || c->kind() != Kind::OptionButton || &c->container() != &container()) continue;
    auto* o = static_cast<OptionButton*>(c);
    if (o->value_) {
      o->value_ = false;
      // The cleared button reports its new value, but its Click is not raised.
      o->changed(prop::Value);
    }
  }
  // Choosing the button that is already selected raises nothing.
  if (!update(value_, true, prop::Value)) return;
  Click.raise();
}
void OptionButton::setAlignment(int a) {
  CheckRange(a, 0, 1);
  update(alignment_, a, prop::Alignment);
}

void OptionButton::userClick() { setValue(true); }
void OptionButton::userKey(int, int ch) {
  if (ch == vbKeySpace) userClick();
}

const PropertyTable& OptionButton::propertyTable() {
  static const PropertyTable table{&Captioned::propertyTable(),
                                   {
                                       Member<&OptionButton::value, &OptionButton::setValue>(prop::Value),
                                       Member<&OptionButton::alignment, &OptionButton::setAlignment>(prop::Alignment),
                                   }};
  return table;
}

// ---- CommandButton ------------------------------------------------------------

CommandButton::CommandButton(Object* parent, std::string name, int index)
    : Captioned(parent, std::move(name), index, kButtonFace, kButtonText) {}

void CommandButton::setDefault(bool b) {
  // At most one button of the form is the default. The call for the others passes false, which
  // skips this block, so the recursion ends after one level.
  if (b) {
    for (Control* c : form().controls())
      if (c != this && c->kind() == Kind::CommandButton) static_cast<CommandButton*>(c)->setDefault(false);
  }
  update(default_, b, prop::Default);
}

void CommandButton::setCancel(bool b) {
  // Works like setDefault but on its own flag, so one button can hold both roles.
  if (b) {
    for (Control* c : form().controls())
      if (c != this && c->kind() == Kind::CommandButton) static_cast<CommandButton*>(c)->setCancel(false);
  }
  update(cancel_, b, prop::Cancel);
}

void CommandButton::setValue(bool v) {
  // Setting Value to True presses the button from code. Nothing is stored, so each assignment
  // raises Click again, and False does nothing.
  if (v) Click.raise();
}

// A focused command button is the one Enter and Space press.
bool CommandButton::userEnter() {
  Click.raise();
  // The key is used up in every case, so the caller need not look for a default button.
  return true;
}
void CommandButton::userKey(int, int ch) {
  if (ch == vbKeySpace) Click.raise();
}

const PropertyTable& CommandButton::propertyTable() {
  static const PropertyTable table{&Captioned::propertyTable(),
                                   {
                                       Member<&CommandButton::isDefault, &CommandButton::setDefault>(prop::Default),
                                       Member<&CommandButton::isCancel, &CommandButton::setCancel>(prop::Cancel),
                                       Member<&CommandButton::value, &CommandButton::setValue>(prop::Value),
                                   }};
  return table;
}

// ---- Frame --------------------------------------------------------------------

Frame::Frame(Object* parent, std::string name, int index)
    : Captioned(parent, std::move(name), index, kButtonFace, kWindowText) {}

// ---- Scroll bars --------------------------------------------------------------

ScrollBar::ScrollBar(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}
HScrollBar::HScrollBar(Object* parent, std::string name, int index) : ScrollBar(parent, std::move(name), index) {}
VScrollBar::VScrollBar(Object* parent, std::string name, int index) : ScrollBar(parent, std::move(name), index) {}

void ScrollBar::setMin(int v) {
  // Min may be larger than Max, so only the 16-bit range is checked and not the order of the two.
  CheckRange(v, -32768, 32767);
  if (!update(min_, v, prop::Min)) return;
  // std::clamp requires its low bound to be no greater than the high one, hence the min and max of
  // the pair. With range 0 to 100 and value 10, raising Min to 20 moves the value to 20.
  int clamped = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  update(value_, clamped, prop::Value);
}
void ScrollBar::setMax(int v) {
  CheckRange(v, -32768, 32767);
  if (!update(max_, v, prop::Max)) return;
  int clamped = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  // The value is brought into range without raising Change: at value 80, a new Max of 50 gives 50
  // and reports only the property.
  update(value_, clamped, prop::Value);
}
void ScrollBar::setValue(int v) {
  // A value out of range is an error here, unlike in the key and thumb paths, which clamp first.
  CheckRange(v, std::min(min_, max_), std::max(min_, max_));
  if (!update(value_, v, prop::Value)) return;
  Change.raise();
}
void ScrollBar::setSmallChange(int v) {
  // At least 1, which userKey relies on: a step of 0 there means the key is not a stepping key.
  CheckRange(v, 1, 32767);
  update(smallChange_, v, prop::SmallChange);
}
void ScrollBar::setLargeChange(int v) {
  CheckRange(v, 1, 32767);
  update(largeChange_, v, prop::LargeChange);
}

// Called for each movement of the thumb and once more at its release. Moves raise Scroll; the
// release raises Change if the value ended elsewhere than it began. Dragging from 10 to 30 and
// letting go there raises Change, while returning to 10 first does not.
void ScrollBar::userThumb(int v, bool released) {
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  // Remembers the start only on the first call of a drag, and must do so before the value is
  // overwritten. A release without earlier moves is measured from the value before it.
  if (!dragging_) dragFrom_ = value_;
  dragging_ = !released;
  update(value_, v, prop::Value);
  if (!released)
    Scroll.raise();
  else if (value_ != dragFrom_)
    Change.raise();
}

// Arrows step by SmallChange, page keys by LargeChange, towards Max for
// Right, Down and Page Down, whichever way Min and Max lie.
void ScrollBar::userKey(int code, int ch) {
  // Characters are ignored; only keys that produce none can move the bar.
  if (ch != 0 || code == vbKeyDelete) return;
  int step = 0;
  if (code == vbKeyLeft || code == vbKeyUp)
    step = -smallChange_;
  else if (code == vbKeyRight || code == vbKeyDown)
    step = smallChange_;
  else if (code == vbKeyPageUp)
    step = -largeChange_;
  else if (code == vbKeyPageDown)
    step = largeChange_;
  int v = code == vbKeyHome ? min_ : code == vbKeyEnd ? max_ : value_;
  if (step != 0) {
    // With Min 100, Max 0, value 50 and SmallChange 5, Right turns the step into -5 and gives 45,
    // which is nearer to Max.
    if (min_ > max_) step = -step;
    // Clamping keeps setValue from throwing at the ends. At the end itself the value does not
    // change, and so no Change is raised.
    v = std::clamp(value_ + step, std::min(min_, max_), std::max(min_, max_));
  } else if (code != vbKeyHome && code != vbKeyEnd) {
    // Any other key leaves the bar alone.
    return;
  }
  setValue(v);
}

const PropertyTable& ScrollBar::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(),
                                   {
                                       Member<&ScrollBar::min, &ScrollBar::setMin>(prop::Min),
                                       Member<&ScrollBar::max, &ScrollBar::setMax>(prop::Max),
                                       Member<&ScrollBar::value, &ScrollBar::setValue>(prop::Value),
                                       Member<&ScrollBar::smallChange, &ScrollBar::setSmallChange>(prop::SmallChange),
                                       Member<&ScrollBar::largeChange, &ScrollBar::setLargeChange>(prop::LargeChange),
                                   }};
  return table;
}

// ---- Line ---------------------------------------------------------------------

LineControl::LineControl(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kWindowText) {}

void LineControl::setPoints(int x1, int y1, int x2, int y2) {
  // Each coordinate is stored and reported on its own, so an observer can see the line with only
  // some of its points moved.
  setX1(x1);
  setY1(y1);
  setX2(x2);
  setY2(y2);
}
// Coordinates arrive in the container's units and are kept in twips.
void LineControl::setX1(int v) { update(x1_, ScaleToTwips(container(), v), prop::X1); }
void LineControl::setY1(int v) { update(y1_, ScaleToTwips(container(), v), prop::Y1); }
void LineControl::setX2(int v) { update(x2_, ScaleToTwips(container(), v), prop::X2); }
void LineControl::setY2(int v) { update(y2_, ScaleToTwips(container(), v), prop::Y2); }
void LineControl::setBorderColor(Color c) { update(borderColor_, c, prop::BorderColor); }
void LineControl::setBorderWidth(int w) {
  CheckRange(w, 1, 8192);
  update(borderWidth_, w, prop::BorderWidth);
}
void LineControl::setBorderStyle(int s) {
  CheckRange(s, 0, 6);
  update(borderStyle_, s, prop::BorderStyle);
}

const PropertyTable& LineControl::propertyTable() {
  static const PropertyTable table{
      &Control::propertyTable(),
      {
          Member<&LineControl::x1, &LineControl::setX1>(prop::X1),
          Member<&LineControl::y1, &LineControl::setY1>(prop::Y1),
          Member<&LineControl::x2, &LineControl::setX2>(prop::X2),
          Member<&LineControl::y2, &LineControl::setY2>(prop::Y2),
          Member<&LineControl::borderColor, &LineControl::setBorderColor>(prop::BorderColor),
          Member<&LineControl::borderWidth, &LineControl::setBorderWidth>(prop::BorderWidth),
          Member<&LineControl::borderStyle, &LineControl::setBorderStyle>(prop::BorderStyle),
      }};
  return table;
}

// ---- Shape --------------------------------------------------------------------

Shape::Shape(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kWindow, kWindowText) {}

void Shape::setShape(int s) {
  // Like the other numbered choices of this control, the shape is checked against its range before
  // it is stored; a number outside raises error 380.
  CheckRange(s, 0, 5);
  update(shape_, s, prop::Shape);
}
void Shape::setBorderColor(Color c) { update(borderColor_, c, prop::BorderColor); }
void Shape::setBorderWidth(int w) {
  CheckRange(w, 1, 8192);
  update(borderWidth_, w, prop::BorderWidth);
}
void Shape::setBorderStyle(int s) {
  CheckRange(s, 0, 6);
  update(borderStyle_, s, prop::BorderStyle);
}
void Shape::setFillColor(Color c) { update(fillColor_, c, prop::FillColor); }
void Shape::setFillStyle(int s) {
  CheckRange(s, 0, 7);
  update(fillStyle_, s, prop::FillStyle);
}
void Shape::setBackStyle(int s) {
  CheckRange(s, 0, 1);
  update(backStyle_, s, prop::BackStyle);
}

const PropertyTable& Shape::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(),
                                   {
                                       Member<&Shape::shape, &Shape::setShape>(prop::Shape),
                                       Member<&Shape::borderColor, &Shape::setBorderColor>(prop::BorderColor),
                                       Member<&Shape::borderWidth, &Shape::setBorderWidth>(prop::BorderWidth),
                                       Member<&Shape::borderStyle, &Shape::setBorderStyle>(prop::BorderStyle),
                                       Member<&Shape::fillColor, &Shape::setFillColor>(prop::FillColor),
                                       Member<&Shape::fillStyle, &Shape::setFillStyle>(prop::FillStyle),
                                       Member<&Shape::backStyle, &Shape::setBackStyle>(prop::BackStyle),
                                   }};
  return table;
}

// ---- Timer --------------------------------------------------------------------

TimerControl::TimerControl(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, kButtonFace, kButtonText) {}

// The front end is told here, while the object is still a whole TimerControl; the base destructor,
// which takes it off the form's list, runs afterwards.
TimerControl::~TimerControl() {
  if (form().isLoaded()) CurrentFrontEnd().controlRemoved(*this);
}

void TimerControl::setInterval(int ms) {
  CheckRange(ms, 0, 65535);
  // Assigned directly because update would keep quiet about an equal value. Setting 1000 again in
  // the middle of a period must still be reported.
  interval_ = ms;
  changed(prop::Interval);  // even when equal: the period starts anew
}

const PropertyTable& TimerControl::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(),
                                   {
                                       Member<&TimerControl::interval, &TimerControl::setInterval>(prop::Interval),
                                   }};
  return table;
}

// ---- Menu ---------------------------------------------------------------------

Menu::Menu(Object* parent, std::string name, int index)
    : Captioned(parent, std::move(name), index, kButtonFace, kButtonText), parentMenu_(dynamic_cast<Menu*>(parent)) {
  // A parent that is not a Menu gives null, which makes this a top-level menu. Otherwise the
  // submenus are listed in the order of their construction. The list does not own them.
  if (parentMenu_) parentMenu_->items_.push_back(this);
}

Menu::~Menu() {
  // Both directions are undone, so parent and children may be destroyed in either order: a child
  // leaves its parent's list, and a parent clears the pointer its children would otherwise follow.
  if (parentMenu_) std::erase(parentMenu_->items_, this);
  for (Menu* m : items_) m->parentMenu_ = nullptr;
}

void Menu::setChecked(bool b) { update(checked_, b, prop::Checked); }
void Menu::setShortcut(std::string s) { update(shortcut_, std::move(s), prop::Shortcut); }

const PropertyTable& Menu::propertyTable() {
  // Checked can be written through the table, whereas Shortcut has only its getter there and is
  // changed through setShortcut.
  static const PropertyTable table{&Captioned::propertyTable(),
                                   {
                                       Member<&Menu::checked, &Menu::setChecked>(prop::Checked),
                                       Member<&Menu::shortcut>(prop::Shortcut),
                                   }};
  return table;
}

}  // namespace fh
