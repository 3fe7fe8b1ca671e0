// The common ground of forms and controls: name, index, properties by name,
// change notification to the front end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "formshost/forms/properties.h"
#include "formshost/forms/value.h"

namespace fh {

class Form;

// What an object is, so that a front end knows which widget to make.
enum class Kind {
  Form,
  Label,
  TextBox,
  PictureBox,
  Image,
  ListBox,
  ComboBox,
  CheckBox,
  OptionButton,
  CommandButton,
  Frame,
  HScrollBar,
  VScrollBar,
  Line,
  Shape,
  Timer,
  Menu,
  Grid,
  SSCommand,
  SSRibbon,
  SSCheck,
  SSPanel,
  CommonDialog,
  DragAndDrop,
  MMControl,
  CustomControl,  // a control of a loaded control library (the tab control)
  Custom,         // a kind of the program's own, without a window of the host's
};

// The kind's name ("Label", "SSCommand", ...): what scripts and messages call it.
std::string_view KindName(Kind kind);

// What a front end hangs on an object (its widget); deleted with the object.
struct Peer {
  virtual ~Peer() = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual Kind kind() const = 0;
  std::string_view kindName() const { return KindName(kind()); }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // element of a control array, else -1
  virtual Form& form() = 0;             // the form it belongs to (a form: itself)
  // The scale of the positions of contained controls: 1 twips, 3 pixels.
  virtual int scaleMode() const { return 1; }

  // Properties by their names ("Caption", "BackColor", "ListCount", ...), as
  // scripts print them, through the class's property table. Unknown names
  // throw RuntimeError 438; bad values 380; read-only ones 383.
  Value property(std::string_view name) const;
  void setProperty(std::string_view name, const Value& value);
  // The class's property table (each class answers its own, based on its base's).
  virtual const PropertyTable& properties() const { return propertyTable(); }
  static const PropertyTable& propertyTable();

  std::string tag() const { return tag_; }
  void setTag(std::string t) {
    tag_ = std::move(t);
    changed(prop::Tag);
  }

  // The front end's widget for this object (set by the front end).
  std::unique_ptr<Peer> peer;

 protected:
  Object(std::string name, int index) : name_(std::move(name)), index_(index) {}
  // Names outside the table (the properties a control library lists for its
  // custom control); false when unknown.
  virtual bool getSpecialProperty(std::string_view name, Value& out) const;
  // Writing such a name; false when unknown.
  virtual bool setSpecialProperty(std::string_view name, const Value& value);
  // What a kind does itself after one of its properties changed, before the
  // front end hears of it (an AutoSize label fits its caption again, a custom
  // control mirrors the value into its record).
  virtual void propertyChanged(PropertyId property) { (void)property; }
  // Tells the front end that a property changed (called by every setter).
  void changed(PropertyId property);
  // Stores `v` in `field` and tells the front end when it differs; true then.
  template <class T, class U>
  bool update(T& field, U&& v, PropertyId property) {
    if (field == v) return false;
    field = std::forward<U>(v);
    changed(property);
    return true;
  }

 private:
  std::string name_;
  int index_;
  std::string tag_;
};

}  // namespace fh
