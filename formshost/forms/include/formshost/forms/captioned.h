// The caption of the kinds that show one (a form's title, a label's text, a
// button's, a frame's, a menu item's), declared once over their base:
//
//   class Label : public Captioned<Control> { ... };
//   class Form : public Captioned<Visual>, ... { ... };
#pragma once

#include <string>
#include <utility>

#include "formshost/forms/properties.h"

namespace fh {

template <class Base>
class Captioned : public Base {
 public:
  const std::string& caption() const { return caption_; }
  void setCaption(std::string c) {
    if (this->update(caption_, std::move(c), prop::Caption)) captionChanged();
  }

  static const PropertyTable& propertyTable() {
    static const PropertyTable table{&Base::propertyTable(),
                                     {
                                         Member<&Captioned::caption, &Captioned::setCaption>(prop::Caption),
                                     }};
    return table;
  }
  const PropertyTable& properties() const override { return propertyTable(); }

 protected:
  using Base::Base;
  // After the caption changed and the front end heard of it (a label raises Change).
  virtual void captionChanged() {}

 private:
  std::string caption_;
};

}  // namespace fh
