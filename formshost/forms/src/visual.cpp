/*
 * Holds the place, size, colours, font and mouse pointer of a visual object and publishes them as
 * named properties. Lengths are kept in twips and converted on each read and write by the current
 * placementScaleMode(). Setters check their range first and then store through update(), whose
 * result decides for the sizes whether resized() runs. The property table goes through the same
 * getters and setters, so a value set by name meets the same checks.
 */
#include "formshost/forms/visual.h"

#include "runtime.h"

namespace fh {

Visual::Visual(std::string name, int index, const Look& look)
    : Object(std::move(name), index),
      width_(look.width),
      height_(look.height),
      visible_(look.visible),
      foreColor_(look.foreColor),
      backColor_(look.backColor) {}

// The cast cuts any fraction of the converted length, and a change of scale mode changes what is
// read while left_ stays the same.
int Visual::left() const { return static_cast<int>(TwipsToScale(placementScaleMode(), left_)); }
int Visual::top() const { return static_cast<int>(TwipsToScale(placementScaleMode(), top_)); }
int Visual::width() const { return static_cast<int>(TwipsToScale(placementScaleMode(), width_)); }
int Visual::height() const { return static_cast<int>(TwipsToScale(placementScaleMode(), height_)); }

void Visual::setLeft(int v) { update(left_, ScaleToTwips(placementScaleMode(), v), prop::Left); }
void Visual::setTop(int v) { update(top_, ScaleToTwips(placementScaleMode(), v), prop::Top); }

// Stores the width without calling resized(), so that the four-argument move() can change both
// sides and call it once. Returns whether the width changed.
bool Visual::storeWidth(int v) {
  if (v < 0) ThrowFormsError(380);
  return update(width_, ScaleToTwips(placementScaleMode(), v), prop::Width);
}
bool Visual::storeHeight(int v) {
  if (v < 0) ThrowFormsError(380);
  return update(height_, ScaleToTwips(placementScaleMode(), v), prop::Height);
}

void Visual::setWidth(int v) {
  if (storeWidth(v)) resized();
}
void Visual::setHeight(int v) {
  if (storeHeight(v)) resized();
}

void Visual::move(int left, int top) {
  setLeft(left);
  setTop(top);
}

void Visual::move(int left, int top, int width, int height) {
  // Checked before anything is stored: move(10, 10, 100, -1) raises error 380 with the old place
  // and width intact, where storeHeight() alone would notice too late.
  if (width < 0 || height < 0) ThrowFormsError(380);
  setLeft(left);
  setTop(top);
  // Two separate statements, because storeWidth() || storeHeight() would skip the height whenever
  // the width changed.
  bool widthChanged = storeWidth(width);
  bool heightChanged = storeHeight(height);
  if (widthChanged || heightChanged) resized();
}

void Visual::setVisible(bool v) { update(visible_, v, prop::Visible); }
void Visual::setEnabled(bool v) { update(enabled_, v, prop::Enabled); }
void Visual::setForeColor(Color c) { update(foreColor_, c, prop::ForeColor); }
void Visual::setBackColor(Color c) { update(backColor_, c, prop::BackColor); }

// The setters for single font parts copy font_, change one part and come here, so each is one
// update of the whole font under prop::Font.
void Visual::setFont(const Font& f) { update(font_, f, prop::Font); }
void Visual::setFontName(std::string n) {
  Font f = font_;
  f.name = std::move(n);
  setFont(f);
}
void Visual::setFontSize(double s) {
  if (s <= 0 || s > 2048) ThrowFormsError(380);
  Font f = font_;
  f.size = s;
  setFont(f);
}
void Visual::setFontBold(bool b) {
  Font f = font_;
  f.bold = b;
  setFont(f);
}
void Visual::setFontItalic(bool b) {
  Font f = font_;
  f.italic = b;
  setFont(f);
}
void Visual::setFontUnderline(bool b) {
  Font f = font_;
  f.underline = b;
  setFont(f);
}

void Visual::setMousePointer(int p) {
  // Both ends are allowed: 0 and 12 pass, -1 and 13 raise error 380.
  if (p < 0 || p > 12) ThrowFormsError(380);
  update(mousePointer_, p, prop::MousePointer);
}

namespace {

// Field points to a member of Font, so one template serves as getter for every font part. The cast
// requires that o really is a Visual.
template <auto Field>
Value FontPart(const Object& o) {
  return Value(static_cast<const Visual&>(o).font().*Field);
}

}  // namespace

const PropertyTable& Visual::propertyTable() {
  // Built on the first call and shared by all visuals, with Object's table as its base.
  static const PropertyTable table{
      &Object::propertyTable(),
      {
          Member<&Visual::left, &Visual::setLeft>(prop::Left),
          Member<&Visual::top, &Visual::setTop>(prop::Top),
          Member<&Visual::width, &Visual::setWidth>(prop::Width),
          Member<&Visual::height, &Visual::setHeight>(prop::Height),
          Member<&Visual::visible, &Visual::setVisible>(prop::Visible),
          Member<&Visual::enabled, &Visual::setEnabled>(prop::Enabled),
          Member<&Visual::foreColor, &Visual::setForeColor>(prop::ForeColor),
          Member<&Visual::backColor, &Visual::setBackColor>(prop::BackColor),
          {prop::FontName, FontPart<&Font::name>,
           [](Object& o, const Value& v) { static_cast<Visual&>(o).setFontName(v.toString()); }},
          {prop::FontSize, FontPart<&Font::size>,
           [](Object& o, const Value& v) { static_cast<Visual&>(o).setFontSize(v.toDouble()); }},
          {prop::FontBold, FontPart<&Font::bold>,
           [](Object& o, const Value& v) { static_cast<Visual&>(o).setFontBold(v.toBool()); }},
          {prop::FontItalic, FontPart<&Font::italic>,
           [](Object& o, const Value& v) { static_cast<Visual&>(o).setFontItalic(v.toBool()); }},
          {prop::FontUnderline, FontPart<&Font::underline>,
           [](Object& o, const Value& v) { static_cast<Visual&>(o).setFontUnderline(v.toBool()); }},
          {prop::FontStrikethru, FontPart<&Font::strikethru>},
          Member<&Visual::mousePointer, &Visual::setMousePointer>(prop::MousePointer),
      }};
  return table;
}

}  // namespace fh
