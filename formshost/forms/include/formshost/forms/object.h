// The common ground of forms and controls: name, index, properties by name,
// change notification to the front end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "formshost/forms/value.h"

namespace fh {

class Form;

// What an object is, so that a front end knows which widget to make.
enum class Kind {
  Form, Label, TextBox, PictureBox, Image, ListBox, ComboBox, CheckBox, OptionButton,
  CommandButton, Frame, HScrollBar, VScrollBar, Line, Shape, Timer, Menu,
  Custom,  // further kinds (grid, 3-D buttons, tab control, ...) report Custom and a kindName()
};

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
  virtual std::string_view kindName() const;  // "Label", "TextBox", ...
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // element of a control array, else -1
  virtual Form& form() = 0;             // the form it belongs to (a form: itself)

  // Properties by their names ("Caption", "BackColor", "ListCount", ...), as
  // scripts print them. Unknown names throw RuntimeError 438; bad values 380;
  // read-only ones 383.
  Value property(std::string_view name) const;
  void setProperty(std::string_view name, const Value& value);

  std::string tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); changed("Tag"); }

  // The front end's widget for this object (set by the front end).
  std::unique_ptr<Peer> peer;

 protected:
  Object(std::string name, int index) : name_(std::move(name)), index_(index) {}
  // Each kind answers its own names and passes the rest to its base.
  virtual bool getProperty(std::string_view name, Value& out) const;
  virtual bool putProperty(std::string_view name, const Value& value);
  // Tells the front end that a property changed (called by every setter).
  void changed(std::string_view property);

 private:
  std::string name_;
  int index_;
  std::string tag_;
};

}  // namespace fh
