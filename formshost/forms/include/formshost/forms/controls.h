// The standard controls. Each is constructed as a member of its form:
//   fh::Label Label29{this, "Label29"};
//   fh::TextBox Text1{this, "Text1"};
// and set up (position, caption, colours) in the form's constructor.
// Setters change the model, tell the front end and raise the events the old run
// time raised for a change made by program code (noted at each setter). Each
// class's properties by name are the rows of its table (propertyTable(), in its
// source file); what the user's clicks and keys do is in its user* overrides.
#pragma once

#include <string>
#include <vector>

#include "formshost/forms/captioned.h"
#include "formshost/forms/control.h"
#include "formshost/forms/frontend.h"
#include "formshost/forms/graphics.h"
#include "formshost/pictures/text_metrics.h"

namespace fh {

inline constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;
inline constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

class Label : public Captioned<Control> {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  Label(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::Label; }
  int alignment() const { return alignment_; }
  void setAlignment(int a);  // 0 left, 1 right, 2 centre
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool b);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int b);  // 0 none, 1 fixed single
  int backStyle() const { return backStyle_; }
  void setBackStyle(int b);  // 0 transparent, 1 opaque
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool b);

 protected:
  void captionChanged() override { Change.raise(); }  // Change when the caption changes
  void propertyChanged(PropertyId property) override;

 private:
  int alignment_ = 0, borderStyle_ = 0, backStyle_ = 1;
  bool autoSize_ = false, wordWrap_ = false, fitting_ = false;
};

// The text, caret and selection of an edit field: a text box, the edit part of
// a combo box. Positions count characters. The owner tells the front end and
// raises Change; the setters say whether the text changed.
class EditText {
 public:
  const std::string& text() const { return text_; }
  int selStart() const { return selStart_; }
  int selLength() const { return selLength_; }
  std::string selText() const;
  // False when the text is the same (the selection is then kept); otherwise
  // the caret goes to 0 unless `keepSelection`.
  bool setText(std::string t, bool keepSelection = false);
  void setSelStart(int s);   // clamped to the text; selection length 0; negative: 380
  void setSelLength(int n);  // clamped to the rest of the text; negative: 380
  // Replaces the selection, caret after it; false when the text stays the same.
  bool replaceSelection(const std::string& t);

 private:
  std::string text_;
  int selStart_ = 0, selLength_ = 0;
};

// Text box. Positions in the text (SelStart, SelLength) count characters;
// a multi-line box keeps line breaks as CR LF.
class TextBox : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  TextBox(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::TextBox; }
  bool canFocus() const override { return true; }
  bool userEnter() override;
  void userKey(int code, int ch) override;
  void userEdit(std::string text) override;
  const EditText* editField() const override { return &edit_; }
  void userSelect(int start, int length) override;
  const std::string& text() const { return edit_.text(); }
  void setText(std::string t);  // raises Change only when the text changes; caret to 0
  int selStart() const { return edit_.selStart(); }
  void setSelStart(int s);  // clamped to the text; selection length 0
  int selLength() const { return edit_.selLength(); }
  void setSelLength(int n);  // clamped to the rest of the text
  std::string selText() const { return edit_.selText(); }
  void setSelText(const std::string& t);  // replaces the selection; Change; caret after it
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool b);
  int scrollBars() const { return scrollBars_; }
  void setScrollBars(int s);  // 0 none, 1 horizontal, 2 vertical, 3 both
  // The most characters the user can type or paste (0: no limit); program
  // assignments of Text are not cut.
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n);
  bool locked() const { return locked_; }
  void setLocked(bool b);
  int alignment() const { return alignment_; }
  void setAlignment(int a);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int b);
  std::string passwordChar() const { return passwordChar_; }
  void setPasswordChar(std::string c);

 private:
  EditText edit_;
  int scrollBars_ = 0, maxLength_ = 0, alignment_ = 0, borderStyle_ = 1;
  bool multiLine_ = false, locked_ = false;
  std::string passwordChar_;
};

// Picture box: a container with a picture and a drawing (see graphics.h).
class PictureBox : public Control, public DrawingArea {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  PictureBox(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::PictureBox; }
  bool canFocus() const override { return true; }
  // The persistent picture; with AutoSize the box takes its size.
  void setPicture(const Picture& p);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool b);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int b);
  int scaleMode() const override { return DrawingArea::scaleMode(); }
  void cls();  // clears the drawing to BackColor and the picture; Paint unless AutoRedraw

 protected:
  AreaState areaState() const override;
  void areaChanged(PropertyId property) override { changed(property); }

 private:
  void fitPicture();
  bool autoSize_ = false;
  int borderStyle_ = 1;
};

// Image: a picture; without Stretch the control takes the picture's size.
class Image : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  Image(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::Image; }
  // An image with an accessible name is a picture button: it takes the focus
  // in the tab order, and Space or Enter on it is a click.
  bool pictureButton() const { return !accessibleName().empty(); }
  bool hasTabIndex() const override { return pictureButton(); }
  bool canFocus() const override { return pictureButton(); }
  bool userEnter() override;
  void userKey(int code, int ch) override;
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  bool stretch() const { return stretch_; }
  void setStretch(bool b);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int b);

 private:
  void fitPicture();
  Picture picture_;
  bool stretch_ = false;
  int borderStyle_ = 0;
};

// The item list shared by list and combo boxes.
class ListControl : public Control {
 public:
  void userClick() override {}  // Click comes with a change of item
  void userKey(int code, int ch) override;
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  bool canFocus() const override { return true; }
  void addItem(std::string item, int index = -1);  // sorted lists place it by order
  void removeItem(int index);                      // out of range: 5
  void clear();                                    // ListIndex becomes -1 (no event)
  int listCount() const { return static_cast<int>(items_.size()); }
  const std::string& list(int index) const;  // out of range gives ""
  void setList(int index, std::string item);
  long itemData(int index) const;
  void setItemData(int index, long data);
  int listIndex() const { return listIndex_; }
  void setListIndex(int i);  // -1..count-1, else 380; raises Click when it changes
  int newIndex() const { return newIndex_; }
  int topIndex() const { return topIndex_; }
  void setTopIndex(int i);
  bool sorted() const { return sorted_; }
  void setSorted(bool b);  // design time

 protected:
  ListControl(Object* parent, std::string name, int index);
  virtual void listIndexChanged() {}
  void itemsChanged(const ListChange& change);  // tells the front end
  const std::vector<std::string>& items() const { return items_; }

 private:
  std::vector<std::string> items_;
  std::vector<long> data_;
  int listIndex_ = -1, newIndex_ = -1, topIndex_ = 0;
  bool sorted_ = false;
};

class ListBox : public ListControl {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  ListBox(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::ListBox; }
  std::string text() const;  // the selected item, "" when none

 protected:
};

class ComboBox : public ListControl {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  ComboBox(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::ComboBox; }
  void userKey(int code, int ch) override;
  void userEdit(std::string text) override;
  const EditText* editField() const override { return style_ == 2 ? nullptr : &edit_; }
  void userSelect(int start, int length) override;
  int style() const { return style_; }
  void setStyle(int s);  // 0 drop-down combo, 1 simple, 2 drop-down list
  const std::string& text() const { return edit_.text(); }
  void setText(std::string t);  // raises Change when it changes (style 2: must be an item)
  int selStart() const { return edit_.selStart(); }
  void setSelStart(int s);
  int selLength() const { return edit_.selLength(); }
  void setSelLength(int n);
  std::string selText() const { return edit_.selText(); }
  void setSelText(const std::string& t);  // as a text box's (style 2: 383)

 protected:
  void listIndexChanged() override;

 private:
  int style_ = 0;
  EditText edit_;
};

class CheckBox : public Captioned<Control> {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  CheckBox(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::CheckBox; }
  bool canFocus() const override { return true; }
  void userClick() override;  // toggles Value (which raises Click)
  void userKey(int code, int ch) override;
  int value() const { return value_; }
  void setValue(int v);  // 0, 1, 2 (else 380); raises Click when it changes
  int alignment() const { return alignment_; }
  void setAlignment(int a);

 private:
  int value_ = 0, alignment_ = 0;
};

// Option buttons of one container are exclusive.
class OptionButton : public Captioned<Control> {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  OptionButton(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::OptionButton; }
  bool canFocus() const override { return true; }
  void userClick() override;  // sets Value (which raises Click)
  void userKey(int code, int ch) override;
  bool value() const { return value_; }
  // True clears the other option buttons of the container (they raise nothing)
  // and raises Click when it was not set before.
  void setValue(bool v);
  int alignment() const { return alignment_; }
  void setAlignment(int a);

 private:
  bool value_ = false;
  int alignment_ = 0;
};

class CommandButton : public Captioned<Control> {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  CommandButton(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::CommandButton; }
  bool canFocus() const override { return true; }
  bool userEnter() override;
  void userKey(int code, int ch) override;
  bool isDefault() const { return default_; }
  void setDefault(bool b);  // Enter in the form clicks it (one per form)
  bool isCancel() const { return cancel_; }
  void setCancel(bool b);  // Esc in the form clicks it (one per form)
  void setValue(bool v);   // True raises Click
  bool value() const { return false; }

 private:
  bool default_ = false, cancel_ = false;
};

// A frame: a captioned container (keeps its option buttons apart from others).
class Frame : public Captioned<Control> {
 public:
  Frame(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::Frame; }
};

class ScrollBar : public Control {
 public:
  void userClick() override {}              // Change comes with a change of value
  void userKey(int code, int ch) override;  // arrows, page keys, Home, End
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  bool canFocus() const override { return true; }
  int min() const { return min_; }
  void setMin(int v);
  int max() const { return max_; }
  void setMax(int v);
  int value() const { return value_; }
  void setValue(int v);  // between Min and Max (either order), else 380; Change when it changes
  int smallChange() const { return smallChange_; }
  void setSmallChange(int v);
  int largeChange() const { return largeChange_; }
  void setLargeChange(int v);
  // The user drags the thumb: Scroll while it moves, Change when it is let go.
  void userThumb(int v, bool released);

 protected:
  ScrollBar(Object* parent, std::string name, int index);

 private:
  int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
  bool dragging_ = false;
  int dragFrom_ = 0;
};

class HScrollBar : public ScrollBar {
 public:
  HScrollBar(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::HScrollBar; }
};

class VScrollBar : public ScrollBar {
 public:
  VScrollBar(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::VScrollBar; }
};

// The line control (fh::Line is the services' text line): from (X1, Y1) to
// (X2, Y2) in the container's scale (kept in twips); Left/Top/Width/Height
// are not used.
class LineControl : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  LineControl(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::Line; }
  bool hasTabIndex() const override { return false; }
  bool takesMouse() const override { return false; }
  int x1() const { return static_cast<int>(TwipsToScale(container(), x1_)); }
  int y1() const { return static_cast<int>(TwipsToScale(container(), y1_)); }
  int x2() const { return static_cast<int>(TwipsToScale(container(), x2_)); }
  int y2() const { return static_cast<int>(TwipsToScale(container(), y2_)); }
  // The end points in twips (what front ends draw).
  int x1Twips() const { return x1_; }
  int y1Twips() const { return y1_; }
  int x2Twips() const { return x2_; }
  int y2Twips() const { return y2_; }
  void setPoints(int x1, int y1, int x2, int y2);
  void setX1(int v);
  void setY1(int v);
  void setX2(int v);
  void setY2(int v);
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color c);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w);  // 1..8192
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int s);  // 0 transparent .. 6 inside solid

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color borderColor_ = 0x80000008;
  int borderWidth_ = 1, borderStyle_ = 1;
};

class Shape : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  Shape(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::Shape; }
  bool hasTabIndex() const override { return false; }
  bool takesMouse() const override { return false; }
  int shape() const { return shape_; }
  void setShape(int s);  // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color c);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int s);
  Color fillColor() const { return fillColor_; }
  void setFillColor(Color c);
  int fillStyle() const { return fillStyle_; }
  void setFillStyle(int s);  // 0 solid, 1 transparent, 2..7 hatches
  int backStyle() const { return backStyle_; }
  void setBackStyle(int s);

 private:
  int shape_ = 0;
  Color borderColor_ = 0x80000008, fillColor_ = 0;
  int borderWidth_ = 1, borderStyle_ = 1, fillStyle_ = 1, backStyle_ = 0;
};

// The timer control (named so that its Timer event can keep its name): raises Timer every Interval milliseconds of the
// clock while it is enabled and its form is loaded. Setting Enabled or Interval starts the period anew.
class TimerControl : public Control {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  TimerControl(Object* parent, std::string name, int index = -1);
  ~TimerControl() override;  // stops it
  Kind kind() const override { return Kind::Timer; }
  bool hasTabIndex() const override { return false; }
  bool takesMouse() const override { return false; }
  int interval() const { return interval_; }
  void setInterval(int ms);  // 0..65535, else 380; 0 stops it
  bool running() const { return enabled() && interval_ > 0; }

 private:
  int interval_ = 0;
};

// The old name works as well: `fh::Timer Timer1{this, "Timer1"}; Timer1.Timer = ...`.
using Timer = TimerControl;

// A menu item: `parent` is the form (a menu-bar title) or another Menu.
// The caption marks its access key with "&"; "-" makes a separator.
// Shortcut texts: "Ctrl+X", "Shift+F3", "F3", "Del", ... ("" for none).
class Menu : public Captioned<Control> {
 public:
  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }
  Menu(Object* parent, std::string name, int index = -1);
  Kind kind() const override { return Kind::Menu; }
  bool hasTabIndex() const override { return false; }
  bool checked() const { return checked_; }
  void setChecked(bool b);
  const std::string& shortcut() const { return shortcut_; }
  void setShortcut(std::string s);
  bool isSeparator() const { return caption() == "-"; }
  Menu* parentMenu() const { return parentMenu_; }
  const std::vector<Menu*>& items() const { return items_; }  // sub-items in order
  ~Menu() override;

 private:
  std::string shortcut_;
  bool checked_ = false;
  Menu* parentMenu_ = nullptr;
  std::vector<Menu*> items_;
};

}  // namespace fh
