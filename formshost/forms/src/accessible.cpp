/*
 * Works out what a screen reader is told about a control: its role and its name. The role follows
 * from the control's kind, except that controls outside their form have none and images with an
 * accessible name count as buttons. The name comes from the first source that is not empty: the
 * accessible name, the caption, the tool tip, and last the text of a nearby label. That last step
 * compares positions in twips among the labels of the same container.
 */
#include "formshost/forms/accessible.h"

#include <limits>
#include <optional>

#include "formshost/forms/form.h"
#include "formshost/forms/properties.h"

namespace fh {

namespace {

std::string CaptionOf(const Control& c) {
  // Not every kind has a Caption, so the table is asked before the property is read.
  if (!c.properties().find(c, "Caption")) return "";
  std::string caption = c.property("Caption").toString();
  // "&&" is a literal "&"; a lone "&" marks the access key.
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Skips the mark and keeps what follows: "&File" gives "File" and "A && B" gives "A & B". A
    // "&" at the very end has nothing to mark and stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// Ranges that merely touch do not overlap: 0 to 100 and 100 to 200 give false.
bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

// How far `label` stands before `c` (left of it on its rows, or above it on
// its columns); nothing when it stands elsewhere.
std::optional<int> DistanceBefore(const Control& label, const Control& c) {
  const int l0 = label.leftTwips(), l1 = l0 + label.widthTwips(), t0 = label.topTwips(), t1 = t0 + label.heightTwips();
  const int c0 = c.leftTwips(), c1 = c0 + c.widthTwips(), u0 = c.topTwips(), u1 = u0 + c.heightTwips();
  // Comparing the label's middle, not its right edge, lets a label reach a little into the
  // control. A label from 0 to 1000 before a control at 900 counts, with distance -100. Left is
  // tried before above.
  if ((l0 + l1) / 2 < c0 && Overlap(t0, t1, u0, u1)) return c0 - l1;
  if ((t0 + t1) / 2 < u0 && Overlap(l0, l1, c0, c1)) return u0 - t1;
  return std::nullopt;
}

std::string LabelBefore(const Control& c) {
  const Control* best = nullptr;
  int best_distance = std::numeric_limits<int>::max();
  for (const Control* other : const_cast<Control&>(c).form().controls()) {
    // Coordinates are relative to the container, so only labels in the same container can be
    // compared.
    if (other == &c || other->kind() != Kind::Label || !other->visible() || &other->container() != &c.container())
      continue;
    const std::optional<int> d = DistanceBefore(*other, c);
    if (!d || CaptionOf(*other).empty()) continue;
    // The smaller distance wins; at equal distance the label placed higher does.
    if (*d < best_distance || (*d == best_distance && best && other->topTwips() < best->topTwips())) {
      best = other;
      best_distance = *d;
    }
  }
  return best ? CaptionOf(*best) : "";
}

// A control placed wholly outside its form (a work buffer) is not seen.
bool OutsideItsContainer(const Control& c) {
  // Only direct children of a form are tested; a control inside a frame or picture box is never
  // reported as outside here.
  if (c.container().kind() != Kind::Form) return false;
  const Form& f = static_cast<const Form&>(c.container());
  return c.leftTwips() >= f.width() || c.topTwips() >= f.height() || c.leftTwips() + c.widthTwips() <= 0 ||
         c.topTwips() + c.heightTwips() <= 0;
}

}  // namespace

AccessibleRole RoleOf(const Control& c) {
  if (OutsideItsContainer(c)) return AccessibleRole::kNone;
  // Must come before the switch, which would report the image as a picture.
  if (c.kind() == Kind::Image && !c.accessibleName().empty()) return AccessibleRole::kButton;
  switch (c.kind()) {
    case Kind::Label:
      return AccessibleRole::kLabel;
    case Kind::TextBox:
      return AccessibleRole::kText;
    case Kind::PictureBox:
    case Kind::Image:
      return AccessibleRole::kPicture;
    case Kind::ListBox:
      return AccessibleRole::kList;
    case Kind::ComboBox:
      return AccessibleRole::kComboBox;
    case Kind::CheckBox:
      return AccessibleRole::kCheckBox;
    case Kind::OptionButton:
      return AccessibleRole::kRadioButton;
    case Kind::CommandButton:
      return AccessibleRole::kButton;
    case Kind::Frame:
      return AccessibleRole::kGrouping;
    case Kind::HScrollBar:
    case Kind::VScrollBar:
      return AccessibleRole::kScrollBar;
    case Kind::Line:
    case Kind::Shape:
      return AccessibleRole::kSeparator;
    case Kind::Timer:
    case Kind::Menu:
    case Kind::Form:
      return AccessibleRole::kNone;
    case Kind::SSCommand:
    case Kind::SSRibbon:
      return AccessibleRole::kButton;
    case Kind::SSCheck:
      return AccessibleRole::kCheckBox;
    case Kind::SSPanel:
    case Kind::MMControl:
      return AccessibleRole::kGrouping;
    case Kind::Grid:
      return AccessibleRole::kTable;
    case Kind::CustomControl:
      return AccessibleRole::kPageTabList;
    case Kind::CommonDialog:
    case Kind::DragAndDrop:
    case Kind::Custom:
      break;
  }
  return AccessibleRole::kNone;
}

// An empty source passes the question on, so a text box without caption or tool tip ends up with
// the label beside or above it.
std::string AccessibleName(const Control& c) {
  if (!c.accessibleName().empty()) return c.accessibleName();
  if (std::string caption = CaptionOf(c); !caption.empty()) return caption;
  if (!c.toolTipText().empty()) return c.toolTipText();
  return LabelBefore(c);
}

}  // namespace fh
