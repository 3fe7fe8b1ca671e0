// What a screen reader is told of a control: its name and its role. Front
// ends hand these to the desktop's accessibility interface.
#pragma once

#include <string>

#include "formshost/forms/control.h"

namespace fh {

enum class AccessibleRole {
  kNone,  // nothing the user sees (timers, invisible helpers)
  kButton,
  kCheckBox,
  kRadioButton,
  kLabel,
  kText,
  kList,
  kComboBox,
  kPicture,
  kGrouping,  // frames and panels that hold other controls
  kScrollBar,
  kTable,
  kPageTabList,
  kSeparator,  // lines and shapes
};

// The role of the control's kind; an image with an accessible name of its own
// is a button (a picture button); a control placed wholly outside its form has
// none.
AccessibleRole RoleOf(const Control& c);

// The accessible name the program gave, else the caption (without the access-key "&"), else the tip, else the caption
// of the label placed before the control: left of it on its rows, or above it on its columns, the nearest one (the top
// one of equally near labels).
std::string AccessibleName(const Control& c);

}  // namespace fh
