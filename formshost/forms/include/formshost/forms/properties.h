// Properties declared once: a typed id per property name and a table per
// class from which access by name (scripts, `print`), change notices to the
// front end and the front end's tests of what changed all follow.
//
// Every id is fh::prop::Name. The common ones are below; a kind declares its
// own beside its class the same way,
//
//   namespace prop {
//   FH_PROPERTY(BevelWidth)
//   }  // namespace prop
//
// and one table in its source file:
//
//   const PropertyTable& Label::properties() const {
//     static const PropertyTable table{&Control::propertyTable(), {
//         Member<&Label::caption, &Label::setCaption>(prop::Caption),
//         Member<&Label::alignment, &Label::setAlignment>(prop::Alignment),
//     }};
//     return table;
//   }
//
// Its setters store the value and call changed(prop::Caption).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "formshost/forms/value.h"

namespace fh {

class Object;

// The name behind a property id. Each exists once (an inline constant), so
// ids compare by identity.
struct PropertyKey {
  std::string_view name;
};

// A property's typed id; the empty id stands for "every property".
class PropertyId {
 public:
  constexpr PropertyId() = default;
  constexpr PropertyId(const PropertyKey& key) : key_(&key) {}  // NOLINT: ids are written as prop::Caption
  constexpr std::string_view name() const { return key_ ? key_->name : std::string_view(); }
  constexpr bool empty() const { return key_ == nullptr; }
  friend constexpr bool operator==(PropertyId a, PropertyId b) { return a.key_ == b.key_; }

 private:
  const PropertyKey* key_ = nullptr;
};

// The property ids the standard forms and controls share.
#define FH_PROPERTY(id) inline constexpr PropertyKey id{#id};
namespace prop {
FH_PROPERTY(Name)
FH_PROPERTY(Index)
FH_PROPERTY(Tag)
FH_PROPERTY(Left)
FH_PROPERTY(Top)
FH_PROPERTY(Width)
FH_PROPERTY(Height)
FH_PROPERTY(Visible)
FH_PROPERTY(Enabled)
FH_PROPERTY(ForeColor)
FH_PROPERTY(BackColor)
FH_PROPERTY(Font)  // any of the font's parts (FontName, FontSize, ...)
FH_PROPERTY(FontName)
FH_PROPERTY(FontSize)
FH_PROPERTY(FontBold)
FH_PROPERTY(FontItalic)
FH_PROPERTY(FontUnderline)
FH_PROPERTY(FontStrikethru)
FH_PROPERTY(TabIndex)
FH_PROPERTY(TabStop)
FH_PROPERTY(MousePointer)
FH_PROPERTY(ToolTipText)
FH_PROPERTY(Container)
FH_PROPERTY(Caption)
FH_PROPERTY(Text)
FH_PROPERTY(Alignment)
FH_PROPERTY(AutoSize)
FH_PROPERTY(BorderStyle)
FH_PROPERTY(BackStyle)
FH_PROPERTY(WordWrap)
FH_PROPERTY(SelStart)  // also any change of the selection
FH_PROPERTY(SelLength)
FH_PROPERTY(SelText)
FH_PROPERTY(MultiLine)
FH_PROPERTY(ScrollBars)
FH_PROPERTY(MaxLength)
FH_PROPERTY(Locked)
FH_PROPERTY(PasswordChar)
FH_PROPERTY(Picture)
FH_PROPERTY(AutoRedraw)
FH_PROPERTY(ScaleMode)
FH_PROPERTY(ScaleWidth)
FH_PROPERTY(ScaleHeight)
FH_PROPERTY(Stretch)
FH_PROPERTY(List)  // any change of a list's items
FH_PROPERTY(ListCount)
FH_PROPERTY(ListIndex)
FH_PROPERTY(NewIndex)
FH_PROPERTY(TopIndex)
FH_PROPERTY(Sorted)
FH_PROPERTY(Style)
FH_PROPERTY(Value)
FH_PROPERTY(Default)
FH_PROPERTY(Cancel)
FH_PROPERTY(Min)
FH_PROPERTY(Max)
FH_PROPERTY(SmallChange)
FH_PROPERTY(LargeChange)
FH_PROPERTY(X1)
FH_PROPERTY(Y1)
FH_PROPERTY(X2)
FH_PROPERTY(Y2)
FH_PROPERTY(BorderColor)
FH_PROPERTY(BorderWidth)
FH_PROPERTY(Shape)
FH_PROPERTY(FillColor)
FH_PROPERTY(FillStyle)
FH_PROPERTY(Interval)
FH_PROPERTY(Checked)
FH_PROPERTY(Shortcut)
FH_PROPERTY(WindowState)
FH_PROPERTY(Icon)
FH_PROPERTY(ControlBox)
FH_PROPERTY(MinButton)
FH_PROPERTY(MaxButton)
FH_PROPERTY(KeyPreview)
FH_PROPERTY(ActiveControl)
FH_PROPERTY(PrevInstance)
FH_PROPERTY(DragMode)
FH_PROPERTY(DragIcon)
FH_PROPERTY(ZOrder)  // the control or form moved to the front or back
}  // namespace prop

// One row of a property table: how to read it and (unless read-only) write it
// by name; `has` hides it from kinds it does not fit (nullptr: all).
struct PropertyEntry {
  PropertyId id;
  Value (*get)(const Object&) = nullptr;
  void (*set)(Object&, const Value&) = nullptr;
  bool (*has)(const Object&) = nullptr;
};

// A row read with numbers in brackets after its name: "List(2)",
// "Cell(1, 0)", "Point(10.5, 20)". Read-only; `count` numbers exactly.
struct IndexedEntry {
  PropertyId id;
  int count = 1;
  Value (*get)(const Object&, std::span<const double> indexes) = nullptr;
};

// The properties of a class, after those of its base.
class PropertyTable {
 public:
  PropertyTable(const PropertyTable* base, std::initializer_list<PropertyEntry> entries,
                std::initializer_list<IndexedEntry> indexed = {})
      : base_(base), entries_(entries), indexed_(indexed) {}
  // The entry for `name` (without regard to case) that fits `object`; nullptr when none.
  const PropertyEntry* find(const Object& object, std::string_view name) const;
  // The indexed entry `text` names ("List(2)") with its numbers in `indexes`;
  // nullptr when it names none or the numbers do not fit it.
  const IndexedEntry* findIndexed(std::string_view text, std::vector<double>& indexes) const;
  // Every property `object` has, base classes first (indexed ones aside).
  std::vector<const PropertyEntry*> all(const Object& object) const;

 private:
  const PropertyTable* base_;
  std::vector<PropertyEntry> entries_;
  std::vector<IndexedEntry> indexed_;
};

// Value conversions of the property types.
template <class T>
T FromValue(const Value& v) {
  if constexpr (std::is_same_v<T, bool>)
    return v.toBool();
  else if constexpr (std::is_same_v<T, Color>)
    return v.toColor();
  else if constexpr (std::is_integral_v<T>)
    return static_cast<T>(v.toInteger());
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<T>(v.toDouble());
  else
    return v.toString();
}
template <class T>
Value ToValue(const T& v) {
  if constexpr (std::is_same_v<T, Color>)
    return Value::color(v);
  else
    return Value(v);
}

namespace detail {
template <class M>
struct GetterOf;
template <class C, class R>
struct GetterOf<R (C::*)() const> {
  using Class = C;
};
template <class M>
struct SetterOf;
template <class C, class A>
struct SetterOf<void (C::*)(A)> {
  using Class = C;
  using Type = std::remove_cvref_t<A>;
};
}  // namespace detail

// A row made of a class's getter and (optional) setter.
template <auto Get, auto Set = nullptr>
PropertyEntry Member(PropertyId id, bool (*has)(const Object&) = nullptr) {
  using C = typename detail::GetterOf<decltype(Get)>::Class;
  PropertyEntry e{id, [](const Object& o) {
                    using R = std::remove_cvref_t<decltype((static_cast<const C&>(o).*Get)())>;
                    return ToValue<R>((static_cast<const C&>(o).*Get)());
                  }};
  if constexpr (!std::is_same_v<decltype(Set), std::nullptr_t>) {
    using S = detail::SetterOf<decltype(Set)>;
    e.set = [](Object& o, const Value& v) {
      (static_cast<typename S::Class&>(o).*Set)(FromValue<typename S::Type>(v));
    };
  }
  e.has = has;
  return e;
}

}  // namespace fh
